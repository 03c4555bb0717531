/*
 * Probe appends "label:step" to one shared Journal from its lifecycle hooks, and tests compare the
 * entries to learn what ran and in which order. EarlyProbe and MidProbe inherit those hooks and
 * change only their place in the execution order. Entries pile up across tests, so a test clears
 * the journal before the part it checks.
 */
#pragma once
// Components that write what happens to them into a journal, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

using Labels = std::vector<std::string>;

struct Journal {
    std::vector<std::string> entries;
    void add(const std::string& e) { entries.push_back(e); }
    void clear() { entries.clear(); }
    // Entries for one step ("a:update"), in order, as labels.
    std::vector<std::string> of(const std::string& step) const {
        // With entries "a:update", "b:start", "b:update", asking for "update" gives "a", "b". The
        // split is at the first colon, so a label must not contain one.
        std::vector<std::string> out;
        for (const auto& e : entries) {
            const auto colon = e.find(':');
            if (e.substr(colon + 1) == step)
                out.push_back(e.substr(0, colon));
        }
        return out;
    }
};

inline Journal& journal() {
    // Being local to an inline function, this is one journal for every source file that includes
    // the header.
    static Journal j;
    return j;
}

class Probe : public Component {
    KORVANE_COMPONENT(Probe)
    std::string label = "probe";
    int updates = 0;

    static void describe(ComponentTypeBuilder<Probe>& t) {
        t.field("label", &Probe::label).operation("Ping", &Probe::ping);
    }
    void ping() { journal().add(label + ":ping"); }

  protected:
    void onCreate() override { journal().add(label + ":create"); }
    void onEnable() override { journal().add(label + ":enable"); }
    void onStart() override { journal().add(label + ":start"); }
    void onUpdate() override {
        ++updates;
        journal().add(label + ":update");
    }
    void onLateUpdate() override { journal().add(label + ":late"); }
    void onFixedUpdate() override { journal().add(label + ":fixed"); }
    void onDisable() override { journal().add(label + ":disable"); }
    void onDestroy() override { journal().add(label + ":destroy"); }
};

class EarlyProbe : public Probe {
    KORVANE_COMPONENT(EarlyProbe)
    static void describe(ComponentTypeBuilder<EarlyProbe>& t) {
        // A lower number runs sooner, so this comes ahead of MidProbe's -100.
        t.executionOrder(-2000).field("label", &Probe::label);
    }
};

class MidProbe : public Probe {
    KORVANE_COMPONENT(MidProbe)
    static void describe(ComponentTypeBuilder<MidProbe>& t) {
        t.executionOrder(-100).field("label", &Probe::label);
    }
};

}  // namespace engine::test
