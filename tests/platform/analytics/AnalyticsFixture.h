#pragma once
// A headless runtime with its analytics, plus helpers to read back what the channels wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/services/Application.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform::test {

class AnalyticsFixture : public ::testing::Test {
  protected:
    Analytics& analytics() { return Analytics::of(rt.rt()); }
    std::filesystem::path dataFolder() { return rt->app().persistentDataPath(); }

    // Writes the remote values file the services fetch from.
    void writeRemoteValues(const std::string& text) {
        std::ofstream(dataFolder() / "remote-config.json", std::ios::binary) << text;
    }

    static std::string fileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::vector<std::string> memberNames(const engine::Json& object) {
        std::vector<std::string> names;
        for (const auto& item : object.items())
            names.push_back(item.key());
        return names;
    }

    // Frame and game time the runtime reports now, as the services stamp them.
    void expectStampedNow(const engine::Json& event) {
        EXPECT_EQ(event.at("frame").get<std::int64_t>(), rt->frameCount());
        EXPECT_DOUBLE_EQ(event.at("time").get<double>(), rt->time().time());
    }

    engine::test::TestRuntime rt;
};

}  // namespace platform::test
