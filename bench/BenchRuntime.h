#pragma once
// A headless runtime for benchmarks: log lines off the console (they would mix with the
// results), and its data and cache in a temporary folder of its own, removed with it.

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace engine::bench {

class BenchRuntime {
  public:
    explicit BenchRuntime(const std::string& tag = "bench") : folder_(tag) {
        Log::get().setConsoleOutput(false);
        RuntimeConfig config;
        config.app.dataFolder = folder_ / "data";
        config.app.cacheFolder = folder_ / "cache";
        runtime_ = std::make_unique<Runtime>(std::move(config));
    }
    BenchRuntime(const BenchRuntime&) = delete;
    BenchRuntime& operator=(const BenchRuntime&) = delete;

    Runtime& operator*() { return *runtime_; }
    Runtime* operator->() { return runtime_.get(); }

  private:
    test::TempFolder folder_;  // declared first: removed only after the runtime is gone
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::bench
