#pragma once
// The engine's remote settings: values by key that the servers can change without a new
// build. A fetch reads the "settings" section of the remote values file (see
// RemoteValuesFile) at once; like a network answer, the new values take effect at the next
// frame's poll(), and `updated` is raised right then, once per fetch that delivered settings.
// A fetch that finds no file, or an unusable one, changes nothing and raises nothing: the last
// fetched values (at the start, none: every read gives its default) stay in effect.
//
// While no settings have arrived, poll() fetches again by itself whenever the file has
// changed since the last read (see RemoteValuesWatch): an updater that writes the file later
// is seen without anyone asking.
//
// Reads never fail: a missing key gives the default, and so does a value of the wrong kind
// (with a warning naming the key).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/reflect/Json.h"
#include "platform/analytics/EventStamp.h"
#include "platform/analytics/RemoteValuesWatch.h"

namespace platform {

class RemoteSettings {
  public:
    RemoteSettings(std::filesystem::path remoteValuesFile, EventClock clock);

    // Asks for the current values. A fetch asked for while one is pending replaces it.
    void fetch();
    bool fetchPending() const { return pending_; }
    // Delivers a pending fetch once a frame has passed since it was asked for; while nothing
    // has arrived and nothing is pending, fetches again if the file has changed.
    void poll();

    // True once a fetch has delivered settings.
    bool hasValues() const { return values_.has_value(); }
    bool hasKey(const std::string& key) const;

    // An integer in int range (a whole-numbered float counts); otherwise the default.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool getBool(const std::string& key, bool fallback = false) const;

    // Raised after a fetch has delivered settings (at the next frame).
    engine::SceneEvent updated;

  private:
    const engine::Json* lookUp(const std::string& key, const char* wanted,
                               bool (*fits)(const engine::Json&)) const;

    RemoteValuesWatch watch_;
    EventClock clock_;
    bool pending_ = false;
    std::int64_t fetchFrame_ = 0;
    std::optional<engine::Json> fetched_;
    std::optional<engine::Json> values_;
};

}  // namespace platform
