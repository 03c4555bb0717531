// Loading and saving the preference file as it grows: both are linear in the number of keys
// (BM_LoadPreferences at 40,000 and 200,000 keys; 200,000 keys load well under a second).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"

namespace {

namespace fs = std::filesystem;

// The process ID in the folder name keeps benchmarks running at the same time off each other's
// file. The folder holds nothing but this file, so callers remove it whole through parent_path().
fs::path benchFile() {
    return fs::temp_directory_path() / ("korvane-bench-prefs-" + std::to_string(::getpid())) /
           "prefs.json";
}

void writeKeys(const fs::path& file, int keys) {
    engine::Preferences prefs(file);
    // Drops whatever keys the object starts with, so the saved file holds exactly `keys` entries,
    // key.0 onwards.
    prefs.deleteAll();
    for (int i = 0; i < keys; ++i)
        prefs.setInt("key." + std::to_string(i), i);
    prefs.save();
}

void BM_LoadPreferences(benchmark::State& state) {
    engine::LogCapture quiet;
    const fs::path file = benchFile();
    const int keys = static_cast<int>(state.range(0));
    writeKeys(file, keys);
    for (auto _ : state) {
        // Constructed anew in each pass, so the load is timed every time, along with the object's
        // destruction.
        engine::Preferences prefs(file);
        benchmark::DoNotOptimize(prefs.getInt("key.0"));
    }
    state.SetItemsProcessed(state.iterations() * keys);
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadPreferences)->Arg(1000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SavePreferences(benchmark::State& state) {
    engine::LogCapture quiet;
    const fs::path file = benchFile();
    const int keys = static_cast<int>(state.range(0));
    writeKeys(file, keys);
    // Stays outside the loop, so reading the file back in is not counted as saving.
    engine::Preferences prefs(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.save());
    state.SetItemsProcessed(state.iterations() * keys);
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SavePreferences)->Arg(1000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
