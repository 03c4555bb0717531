#pragma once
// A runtime for tests: its data folder is a fresh temporary one, input is scripted and
// frames run at a fixed 1/60 s.

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"

namespace engine::test {

inline std::filesystem::path makeTempFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("korvane-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class TestRuntime {
  public:
    explicit TestRuntime(RuntimeConfig config = {}) : folder_(makeTempFolder("rt")) {
        if (config.app.dataFolder.empty())
            config.app.dataFolder = folder_ / "data";
        if (config.app.cacheFolder.empty())
            config.app.cacheFolder = folder_ / "cache";
        auto input = std::make_unique<ScriptedInput>();
        input_ = input.get();
        if (!config.input)
            config.input = std::move(input);
        runtime_ = std::make_unique<Runtime>(std::move(config));
        driver_ = std::make_unique<HeadlessDriver>(*runtime_);
    }
    ~TestRuntime() {
        driver_.reset();
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Runtime& rt() { return *runtime_; }
    Runtime* operator->() { return runtime_.get(); }
    HeadlessDriver& driver() { return *driver_; }
    ScriptedInput& input() { return *input_; }
    const std::filesystem::path& folder() const { return folder_; }
    void frames(std::int64_t n = 1) { driver_->runFrames(n); }
    Scene& scene() { return runtime_->activeScene(); }

  private:
    std::filesystem::path folder_;
    ScriptedInput* input_ = nullptr;  // owned by the runtime when it was used
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace engine::test
