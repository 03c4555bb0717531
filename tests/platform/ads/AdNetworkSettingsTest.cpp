/*
 * Runs the settings reader over a table of file contents and checks the values it returns and
 * whether it logs a warning. Each row gets its own temporary folder and log capture, so no file or
 * message carries over to the next.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

struct SettingsCase {
    const char* label;
    std::optional<std::string> file;  // nothing: no file
    double fillRate;
    double videoSeconds;
    int errorCode;
    unsigned seed;
    // True when reading must log at least one warning. A missing file or an absent network is
    // normal and stays silent.
    bool warns;
};

TEST(AdNetworkSettingsTest, ReadsOneNetworksMembersWithDefaultsForTheRest) {
    const AdNetworkSettings defaults;
    // A bad member falls back alone: with fillRate 2 and videoSeconds 4, the rate returns to 1.0
    // but the 4 seconds are kept.
    const std::vector<SettingsCase> cases = {
        {"no file", std::nullopt, 1.0, 15.0, 204, 1, false},
        {"other network only", R"({"fallback": {"fillRate": 0}})", 1.0, 15.0, 204, 1, false},
        {"all members",
         R"({"mediation": {"fillRate": 0.25, "videoSeconds": 5, "seed": 7,
             "loadError": {"code": 3, "message": "Timeout"}}})",
         0.25, 5.0, 3, 7, false},
        {"with comments", "// tuned\n{\"mediation\": {\"videoSeconds\": 2}}", 1.0, 2.0, 204, 1,
         false},
        {"rate out of range", R"({"mediation": {"fillRate": 2, "videoSeconds": 4}})", 1.0, 4.0, 204,
         1, true},
        {"wrong kinds", R"({"mediation": {"seed": -1, "loadError": {"code": "x"}}})", 1.0, 15.0,
         204, 1, true},
        {"network not an object", R"({"mediation": 3})", 1.0, 15.0, 204, 1, true},
        {"not JSON", R"({"mediation": )", 1.0, 15.0, 204, 1, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::test::TempFolder folder("ad-settings");
        const auto file = folder / AdNetworkSettings::kFileName;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read.
        if (c.file)
            std::ofstream(file) << *c.file;
        engine::LogCapture capture;
        const AdNetworkSettings s = AdNetworkSettings::read(file, "mediation");
        EXPECT_DOUBLE_EQ(s.fillRate, c.fillRate);
        EXPECT_DOUBLE_EQ(s.videoSeconds, c.videoSeconds);
        EXPECT_EQ(s.loadError.code, c.errorCode);
        EXPECT_EQ(s.seed, c.seed);
        // No row sets loadSeconds, so it must keep its default throughout.
        EXPECT_DOUBLE_EQ(s.loadSeconds, defaults.loadSeconds);
        EXPECT_EQ(capture.count(engine::LogLevel::Warning) > 0, c.warns);
        // The warning has to name the file, so that whoever edits it can find it.
        if (c.warns && c.file) {
            EXPECT_TRUE(capture.contains(file.string()));
        }
    }
}

}  // namespace
}  // namespace platform
