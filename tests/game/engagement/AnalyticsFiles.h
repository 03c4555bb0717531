#pragma once
// A runtime whose analytics are read back from the files they write, as a dashboard would see
// them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/services/LogCapture.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/engine/core/TestRuntime.h"

namespace game::test {

class AnalyticsFiles : public ::testing::Test {
  protected:
    platform::Analytics& analytics() { return platform::Analytics::of(runtime->rt()); }
    void initialize() { analytics().design().initialize("test-game", "test-secret"); }

    std::vector<engine::Json> design() {
        return platform::AnalyticsLog::read(analytics().designLogFile()).events();
    }
    std::vector<engine::Json> parameters() {
        return platform::AnalyticsLog::read(analytics().parameterLogFile()).events();
    }
    std::vector<engine::Json> engineEvents() {
        return platform::AnalyticsLog::read(analytics().engineLogFile()).events();
    }
    // The ids of the design events (not the initialisation line), in order.
    std::vector<std::string> designIds() {
        std::vector<std::string> ids;
        for (const engine::Json& line : design()) {
            if (line.value("kind", "") == "design")
                ids.push_back(line.at("id").get<std::string>());
        }
        return ids;
    }

    engine::LogCapture quiet;
    std::unique_ptr<engine::test::TestRuntime> runtime =
        std::make_unique<engine::test::TestRuntime>();
};

}  // namespace game::test
