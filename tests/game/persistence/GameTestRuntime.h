#pragma once
// A headless runtime whose saved data lives in a folder the test chooses, so several runtimes
// in a row can play the part of the game being closed and started again. Frames run at a
// fixed 1/60 s.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"

namespace game::test {

class GameTestRuntime {
  public:
    explicit GameTestRuntime(const std::filesystem::path& dataFolder,
                             engine::RuntimeConfig config = {}) {
        config.app.dataFolder = dataFolder;
        config.app.cacheFolder = dataFolder / "cache";
        runtime_ = std::make_unique<engine::Runtime>(std::move(config));
        driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
    }

    engine::Runtime& rt() { return *runtime_; }
    engine::Runtime* operator->() { return runtime_.get(); }
    engine::Preferences& prefs() { return runtime_->prefs(); }
    void frames(std::int64_t n = 1) { driver_->runFrames(n); }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessDriver> driver_;  // declared last: goes first
};

}  // namespace game::test
