#pragma once
// A runtime for tests: input is scripted and frames run at a fixed 1/60 s. Its data and cache
// live in a fresh temporary folder of its own, or in a folder the test owns, so that several
// runtimes in a row can play the part of the game being closed and started again.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "tests/support/TempFolder.h"

namespace engine::test {

class TestRuntime {
  public:
    // On a temporary folder that goes away with the runtime.
    explicit TestRuntime(RuntimeConfig config = {}) : ownFolder_(std::in_place, "rt") {
        start(ownFolder_->path(), std::move(config));
    }
    // On `folder`, which the test keeps: what this runtime saves is there for the next one.
    explicit TestRuntime(const std::filesystem::path& folder, RuntimeConfig config = {}) {
        start(folder, std::move(config));
    }
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    Runtime& rt() { return *runtime_; }
    Runtime* operator->() { return runtime_.get(); }
    HeadlessDriver& driver() { return *driver_; }
    ScriptedInput& input() { return *input_; }
    const std::filesystem::path& folder() const { return folder_; }
    void frames(std::int64_t n = 1) { driver_->runFrames(n); }
    Scene& scene() { return runtime_->activeScene(); }

  private:
    void start(const std::filesystem::path& folder, RuntimeConfig config) {
        folder_ = folder;
        if (config.app.dataFolder.empty())
            config.app.dataFolder = folder_ / "data";
        if (config.app.cacheFolder.empty())
            config.app.cacheFolder = folder_ / "cache";
        if (!config.input) {
            auto input = std::make_unique<ScriptedInput>();
            input_ = input.get();
            config.input = std::move(input);
        }
        runtime_ = std::make_unique<Runtime>(std::move(config));
        driver_ = std::make_unique<HeadlessDriver>(*runtime_);
    }

    // Declared first, so the folder is removed only after the runtime is gone.
    std::optional<TempFolder> ownFolder_;
    std::filesystem::path folder_;
    ScriptedInput* input_ = nullptr;  // owned by the runtime; none when the test brought its own
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace engine::test
