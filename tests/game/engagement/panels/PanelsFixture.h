#pragma once
// The engagement panels on the ad kit's test runtime: runs of the game on one folder (what a
// run stores is there for the next), the ad configuration, and helpers for panel objects,
// pictures and the links the game opened.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/ui/Image.h"
#include "tests/game/ads/AdsKitFixture.h"

namespace game::test {

class PanelsFixture : public AdsKitFixture {
  protected:
    // A fresh run of the game on the test's folder, with the application settings of
    // `config` (what an earlier run stored is kept).
    void startRun(engine::RuntimeConfig config = {}) {
        if (runtime)
            runtime->rt().prefs().save();
        kit = nullptr;
        ids = nullptr;
        runtime.reset();
        runtime = std::make_unique<engine::test::TestRuntime>(folder.path(), std::move(config));
        platform::Connectivity::of(rt()).setSystemOnline([this] { return online; });
        platform::AdNetworks& networks = platform::AdNetworks::of(rt());
        networks.setMediation(
            std::make_unique<platform::SimulatedMediationNetwork>(instantStart()));
        networks.setFallback(std::make_unique<platform::SimulatedFallbackNetwork>(instantStart()));
    }

    // A hidden panel object of the active scene.
    engine::SceneObject* panel(const std::string& name, bool active = false) {
        engine::SceneObject* object = &rt().activeScene().createObject(name);
        object->setActive(active);
        return object;
    }
    engine::Image* image(const std::string& name) {
        return rt().activeScene().createObject(name).addComponent<engine::Image>();
    }
    static std::shared_ptr<engine::Texture> picture() {
        return std::make_shared<engine::Texture>(2, 2);
    }
    std::vector<std::string> opened() {
        auto* urls = dynamic_cast<engine::RecordingUrlOpener*>(rt().app().urlOpener());
        return urls ? urls->urls() : std::vector<std::string>{};
    }

    engine::LogCapture quiet;
};

}  // namespace game::test
