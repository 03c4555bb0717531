#pragma once

#include "game/performance/PerformanceSettings.h"

namespace game {

// Lets tests set and see the current run's chosen profile.
struct PerformanceSettingsTestAccess {
    // Makes `profile` the chosen one, as if the device's class had picked it.
    static void UseProfile(const PerformanceData& profile) {
        PerformanceSettings::state().m_Performance = profile;
    }
    static bool HasChosenProfile() {
        return PerformanceSettings::state().m_Performance.has_value();
    }
};

}  // namespace game
