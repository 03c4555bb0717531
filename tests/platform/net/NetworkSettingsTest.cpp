/*
 * Reads network settings files from a temporary folder and checks the resulting values and whether
 * a warning was logged. A table pairs file contents with the expected members, covering a missing
 * file, good values and bad ones; a separate test covers extreme nesting. Reading gives a usable
 * result in these cases even when the file is bad, because the defaults stand in.
 */
#include "platform/net/NetworkSettings.h"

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
    // Empty means that no file is written, which differs from a file that cannot be parsed: the
    // first is normal and silent, the second warns.
    std::optional<std::string> file;
    ReachabilityOverride reachability;
    std::string address;
    int port;
    double timeout;
    bool warns;
};

TEST(NetworkSettingsTest, ReadsEachMemberWithItsDefault) {
    const std::vector<SettingsCase> cases = {
        {"no file", std::nullopt, ReachabilityOverride::System, "9.9.9.9", 53, 2.0, false},
        {"all members",
         R"({"reachability": "offline", "pingAddress": "127.0.0.1", "pingPort": 8080,
             "pingTimeoutSeconds": 0.5})",
         ReachabilityOverride::Offline, "127.0.0.1", 8080, 0.5, false},
        {"online", R"({"reachability": "online"})", ReachabilityOverride::Online, "9.9.9.9", 53,
         2.0, false},
        {"unknown reachability", R"({"reachability": "sometimes"})", ReachabilityOverride::System,
         "9.9.9.9", 53, 2.0, true},
        {"host name instead of address", R"({"pingAddress": "example.org"})",
         ReachabilityOverride::System, "9.9.9.9", 53, 2.0, true},
        {"port out of range", R"({"pingPort": 70000})", ReachabilityOverride::System, "9.9.9.9", 53,
         2.0, true},
        {"zero time-out", R"({"pingTimeoutSeconds": 0})", ReachabilityOverride::System, "9.9.9.9",
         53, 2.0, true},
        {"not JSON", R"({"pingPort": )", ReachabilityOverride::System, "9.9.9.9", 53, 2.0, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for the case, so that "no file" really finds none.
        engine::test::TempFolder folder("net-settings");
        const auto file = folder / NetworkSettings::kFileName;
        if (c.file)
            std::ofstream(file) << *c.file;
        // Must exist before the read, which is where the warnings arise.
        engine::LogCapture capture;
        const NetworkSettings s = NetworkSettings::read(file);
        EXPECT_EQ(s.reachability, c.reachability);
        EXPECT_EQ(s.pingAddress, c.address);
        EXPECT_EQ(s.pingPort, c.port);
        EXPECT_DOUBLE_EQ(s.pingTimeoutSeconds, c.timeout);
        // Compares whether there was a warning, not how many.
        EXPECT_EQ(capture.count(engine::LogLevel::Warning) > 0, c.warns);
    }
}

// A file nested far past the readers' limit is refused like any other bad file, not read
// into a stack overflow.
TEST(NetworkSettingsTest, AFileNestedTooDeepIsRefusedWithTheDefaultsKept) {
    engine::test::TempFolder folder("net-settings-deep");
    const auto file = folder / NetworkSettings::kFileName;
    // The value of pingPort is 100000 lists inside one another, closed again properly, so the
    // depth is at fault and not the syntax.
    std::ofstream(file) << R"({"pingPort": )" << std::string(100000, '[')
                        << std::string(100000, ']') << "}";
    engine::LogCapture capture;
    const NetworkSettings s = NetworkSettings::read(file);
    // Compared with a default-made object, so the test still holds if the default port changes.
    EXPECT_EQ(s.pingPort, NetworkSettings{}.pingPort);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "nested deeper than 128 levels"));
}

}  // namespace
}  // namespace platform
