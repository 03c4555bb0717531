/*
 * Maps the device's memory to one of seven profiles and hands that profile out. CurrentProfile
 * asks GetRamIndex for the memory class, takes that row of SelectivePerformance and keeps a copy
 * in the State, which later calls return. The State lives in the current game session, or in a
 * function-local static when there is none.
 */
#include "game/performance/PerformanceSettings.h"

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/DeviceCapabilities.h"
#include "game/core/GameSession.h"

namespace game {

PerformanceSettings::State& PerformanceSettings::state() {
    if (game::GameSession* session = game::GameSession::current())
        return session->state<State>();
    static State withoutRuntime;
    return withoutRuntime;
}

engine::DeviceCapabilities& PerformanceSettings::device() {
    if (engine::Runtime* runtime = engine::Runtime::current())
        return runtime->app().device();
    static engine::DeviceCapabilities machine;
    return machine;
}

std::array<PerformanceData, PerformanceSettings::kProfileCount> PerformanceSettings::BuildTable(
    int refreshRate) {
    using Mode = engine::LightRenderMode;
    // Rows follow the classes 0 to 6 of RamIndexFor, least memory first; only the last two aim at
    // the screen's refresh rate.
    const engine::Vec2 size{256.0f, 256.0f};
    // TargetFPS, QualityIndex, CamFarClipPlane, WashingAccuracy, ParticleSkip,
    // ParticleSubEmitterPropability, UseMipMap, P3d_TextureSize, LightMode, ShowMaxAds
    return {{
        {-1, 0, 50.0f, 1.0f, 2, 0.0f, false, size, Mode::ForceVertex, false},
        {-1, 0, 50.0f, 1.0f, 2, 0.0f, false, size, Mode::ForceVertex, false},
        {-1, 1, 75.0f, 1.0f, 2, 0.0f, false, size, Mode::ForceVertex, true},
        {-1, 1, 100.0f, 1.0f, 1, 0.0f, true, size, Mode::ForceVertex, true},
        {60, 2, 250.0f, 1.0f, 1, 0.05f, true, size, Mode::ForcePixel, true},
        {refreshRate, 2, 500.0f, 1.0f, 1, 0.1f, true, size, Mode::ForcePixel, true},
        {refreshRate, 2, 500.0f, 1.0f, 0, 0.25f, true, size, Mode::ForcePixel, true},
    }};
}

const std::array<PerformanceData, PerformanceSettings::kProfileCount>&
PerformanceSettings::SelectivePerformance() {
    State& s = state();
    // Built once, so a refresh rate that changes later is not picked up.
    if (!s.table)
        s.table = BuildTable(device().screenRefreshRate());
    return *s.table;
}

// Upper bounds are inclusive: 4096 gives class 3 and 4097 gives 4. The result stays within 0 to 6,
// the valid rows of the table.
int PerformanceSettings::RamIndexFor(int megabytes) {
    if (megabytes <= 1024)
        return 0;
    if (megabytes <= 2048)
        return 1;
    if (megabytes <= 3072)
        return 2;
    if (megabytes <= 4096)
        return 3;
    if (megabytes <= 6144)
        return 4;
    if (megabytes <= 8192)
        return 5;
    return 6;
}

int PerformanceSettings::GetRamIndex() {
    return RamIndexFor(device().systemMemoryMB());
}

const PerformanceData& PerformanceSettings::CurrentProfile() {
    State& s = state();
    if (!s.m_Performance)
        s.m_Performance = SelectivePerformance()[static_cast<std::size_t>(GetRamIndex())];
    return *s.m_Performance;
}

void PerformanceSettings::ApplyFrameRateAndQuality(engine::Runtime& runtime) {
    const PerformanceData& profile = CurrentProfile();
    // With -1 the call is left out, so the runtime's frame-rate target stays as it was.
    if (profile.TargetFPS != -1)
        runtime.time().setTargetFrameRate(profile.TargetFPS);
    runtime.time().setQualityLevel(profile.QualityIndex);
}

}  // namespace game
