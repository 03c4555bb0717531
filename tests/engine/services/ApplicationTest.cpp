/*
 * Checks what Application decides for itself: which addresses it hands to the opener, where its
 * folders lie and when they are made, and which settings it accepts. The address tests give the
 * application a recording opener and compare what arrived there with the returned result and the
 * captured log. The folder tests steer the choice through environment variables or AppSettings,
 * then look at the disk before and after the path is asked for. The remaining tests set values,
 * some of them out of range, and expect a refused one to leave the earlier value or the default in
 * force, with a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EnvironmentGuard.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/services/RecordingUrlOpener.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::NameFromField;

// The address is a std::string and not a C string, so that a case can hold a NUL in its middle.
// Its explicit length keeps the part after the NUL.
struct UrlCase {
    const char* name;
    std::string url;
    bool accepted;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. PrintToString
// quotes the address and escapes control characters, so a tab or line break stays visible in a
// failure message.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name << ": " << ::testing::PrintToString(c.url)
        << (c.accepted ? " is opened" : " is refused");
}

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrlTest, OnlyWellFormedWebAddressesReachTheOpener) {
    auto opener = std::make_unique<RecordingUrlOpener>();
    // The pointer has to be taken before the move, which leaves opener null. The recorder then
    // belongs to the application, so it can be read only while app lives.
    RecordingUrlOpener* recorder = opener.get();
    Application app({}, std::move(opener));
    LogCapture log;

    const UrlCase& c = GetParam();
    EXPECT_EQ(app.openURL(c.url), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(recorder->urls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(log.lines().empty());
    } else {
        EXPECT_TRUE(recorder->urls().empty());
        // A refusal gives exactly one warning and does not reach the opener, so the caller's false
        // can be traced in the log.
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "refused"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrlTest,
    ::testing::Values(
        UrlCase{"Http", "http://example.com", true},
        UrlCase{"HttpsWithQueryAndFragment", "https://example.com/shop?item=7#top", true},
        UrlCase{"UpperCase", "HTTPS://EXAMPLE.COM/", true},
        UrlCase{"MixedCaseSchemeAndPort", "HtTp://example.com:8080/path", true},
        UrlCase{"StoreLink", "https://play.google.com/store/apps/details?id=com.korvane.wash",
                true},
        UrlCase{"Ipv6Host", "http://[::1]:8080/", true},
        UrlCase{"UserInfo", "https://user@example.com/", true},
        UrlCase{"PunctuationInPath", "https://example.com/a;b$(c)'d'\"e\"", true},
        UrlCase{"FtpScheme", "ftp://example.com/file", false},
        UrlCase{"JavascriptScheme", "javascript:alert(1)", false},
        UrlCase{"JavascriptSchemeWithSlashes", "JAVASCRIPT://example.com/%0Aalert(1)", false},
        UrlCase{"FileScheme", "file:///etc/passwd", false},
        UrlCase{"MailtoScheme", "mailto:someone@example.com", false},
        UrlCase{"NoScheme", "example.com", false},
        UrlCase{"SchemeRelative", "//example.com", false}, UrlCase{"Empty", "", false},
        UrlCase{"NoSlashes", "http:example.com", false}, UrlCase{"NoHost", "http://", false},
        UrlCase{"NoHostBeforePath", "http:///path", false},
        UrlCase{"NoHostBeforePort", "https://:443/", false},
        UrlCase{"NoHostAfterUser", "https://user@/", false},
        UrlCase{"UnclosedIpv6Host", "http://[::1/", false},
        UrlCase{"PortOutOfRange", "http://example.com:99999/", false},
        UrlCase{"PortNotANumber", "http://example.com:80a/", false},
        UrlCase{"SpaceInHost", "http://exa mple.com/", false},
        UrlCase{"SpaceInPath", "http://example.com/a b", false},
        UrlCase{"LeadingSpace", " http://example.com", false},
        UrlCase{"TabInPath", "http://example.com/\t", false},
        UrlCase{"LineBreakInPath", "http://example.com/\nSet-Cookie:x", false},
        UrlCase{"CarriageReturnInPath", "http://example.com/\r", false},
        UrlCase{"NulInHost", std::string("http://ex\0.com", 15), false},
        UrlCase{"DeleteInPath", "http://example.com/\x7f", false},
        UrlCase{"BackslashInHost", "http://ex\\ample.com/", false},
        UrlCase{"NonAsciiHost", "http://ex\xc3\xa4mple.com/", false}),
    NameFromField<&UrlCase::name>{});

// The address itself is valid, so false can only come from the absent opener. That is logged as an
// error, whereas a refused address is a warning.
TEST(ApplicationTest, WithoutAnOpenerNothingOpens) {
    Application app;
    LogCapture log;
    EXPECT_FALSE(app.openURL("https://example.com"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(app.urlOpener(), nullptr);
}

// A raw line break would let an address start a line of its own in the log. It must appear as the
// four characters \x0a inside the single refusal line.
TEST(ApplicationTest, RefusalLogShowsControlCharactersEscaped) {
    Application app({}, std::make_unique<RecordingUrlOpener>());
    LogCapture log;
    EXPECT_FALSE(app.openURL("http://a.com/\n"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    EXPECT_TRUE(log.contains("\\x0a"));
}

// An accepted address is not enough for true: the opener's own result is passed back to the
// caller.
TEST(ApplicationTest, FailedOpenIsReported) {
    auto opener = std::make_unique<RecordingUrlOpener>();
    opener->setResult(false);
    Application app({}, std::move(opener));
    EXPECT_FALSE(app.openURL("https://example.com"));
}

// The XDG variable comes first, then HOME with .local/share or .cache, then the system's temporary
// folder. The application's folder name is appended in each case.
TEST(ApplicationTest, DefaultFoldersFollowXdgThenHome) {
    test::EnvironmentGuard env;
    env.set("XDG_DATA_HOME", "/xdg/data");
    env.set("XDG_CACHE_HOME", "/xdg/cache");
    env.set("HOME", "/home/robin");
    EXPECT_EQ(Application::defaultDataFolder(), fs::path("/xdg/data/korvane-wash"));
    EXPECT_EQ(Application::defaultCacheFolder(), fs::path("/xdg/cache/korvane-wash"));

    env.unset("XDG_DATA_HOME");
    env.set("XDG_CACHE_HOME", "");  // empty counts as unset
    EXPECT_EQ(Application::defaultDataFolder(), fs::path("/home/robin/.local/share/korvane-wash"));
    EXPECT_EQ(Application::defaultCacheFolder(), fs::path("/home/robin/.cache/korvane-wash"));

    // A relative XDG path is not allowed and is ignored.
    env.set("XDG_DATA_HOME", "relative/data");
    // A relative path would make the place of the saves depend on the working directory, so the
    // result is the same as with the variable unset.
    EXPECT_EQ(Application::defaultDataFolder(), fs::path("/home/robin/.local/share/korvane-wash"));

    // Without any home, files still land somewhere writable.
    env.unset("XDG_DATA_HOME");
    env.unset("HOME");
    EXPECT_EQ(Application::defaultDataFolder(), fs::temp_directory_path() / "korvane-wash");
}

TEST(ApplicationTest, FoldersAreCreatedOnFirstUse) {
    test::TempFolder temp;
    test::EnvironmentGuard env;
    // Set before the application is built, so the default cache folder falls inside the test's own
    // folder and not in the user's real cache.
    env.set("XDG_CACHE_HOME", (temp / "xdg-cache").string());

    AppSettings settings;
    settings.dataFolder = temp / "saves" / "slot";
    Application app(settings);
    // Building the application must not touch the disk. Each folder appears only when its path is
    // asked for, together with any parents it lacks, as "saves" shows here.
    EXPECT_FALSE(fs::exists(temp / "saves"));
    EXPECT_FALSE(fs::exists(temp / "xdg-cache"));

    EXPECT_EQ(app.persistentDataPath(), temp / "saves" / "slot");
    EXPECT_TRUE(fs::is_directory(temp / "saves" / "slot"));
    EXPECT_EQ(app.temporaryCachePath(), temp / "xdg-cache" / "korvane-wash");
    EXPECT_TRUE(fs::is_directory(temp / "xdg-cache" / "korvane-wash"));
}

TEST(ApplicationTest, UncreatableFolderIsReportedAndRetried) {
    test::TempFolder temp;
    // A regular file stands where a parent folder is needed, so creating the data folder must
    // fail. The path is returned all the same, which means a caller cannot take it as proof that
    // the folder exists.
    std::ofstream(temp / "file") << "x";
    AppSettings settings;
    settings.dataFolder = temp / "file" / "data";
    Application app(settings);
    LogCapture log;
    EXPECT_EQ(app.persistentDataPath(), temp / "file" / "data");
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // Every service asks for the folder: the failure is said once, not at every ask.
    app.persistentDataPath();
    app.persistentDataPath();
    EXPECT_EQ(log.count(LogLevel::Error), 1u);

    // With the blocking file gone the next call succeeds, so a failure must be remembered only to
    // keep the log quiet and not to skip the attempt.
    fs::remove(temp / "file");
    app.persistentDataPath();
    EXPECT_TRUE(fs::is_directory(temp / "file" / "data"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

// Having made a folder once is no reason to skip the check later: both paths must be verified on
// each request, or writes after a cleanup would find no folder.
TEST(ApplicationTest, AFolderRemovedDuringTheRunIsMadeAgain) {
    test::TempFolder temp;
    test::EnvironmentGuard env;
    env.set("XDG_CACHE_HOME", (temp / "xdg-cache").string());
    AppSettings settings;
    settings.dataFolder = temp / "data";
    Application app(settings);
    ASSERT_TRUE(fs::is_directory(app.persistentDataPath()));
    ASSERT_TRUE(fs::is_directory(app.temporaryCachePath()));

    fs::remove_all(temp / "data");
    fs::remove_all(temp / "xdg-cache");
    EXPECT_TRUE(fs::is_directory(app.persistentDataPath()));
    EXPECT_TRUE(fs::is_directory(app.temporaryCachePath()));
}

TEST(ApplicationTest, MemorySizeUsesTheOverrideElseTheMachine) {
    AppSettings settings;
    settings.deviceMemoryMB = 2048;
    EXPECT_EQ(Application(settings).systemMemorySize(), 2048);

    const int machine = Application().systemMemorySize();
    EXPECT_GT(machine, 64);  // every machine that runs these tests has more than 64 MB

    LogCapture log;
    // Zero is not a possible memory size, so it is not taken as an override. The machine's value
    // is used and one warning is logged.
    settings.deviceMemoryMB = 0;
    EXPECT_EQ(Application(settings).systemMemorySize(), machine);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST(ApplicationTest, SettingsAndStateAreReported) {
    AppSettings settings;
    settings.bundleIdentifier = "com.example.test";
    settings.platform = PlatformKind::Android;
    settings.internetReachability = InternetReachability::ReachableViaCarrierDataNetwork;
    settings.screenWidth = 800;
    settings.screenHeight = 600;
    Application app(settings);

    EXPECT_EQ(app.bundleIdentifier(), "com.example.test");
    EXPECT_EQ(app.storeAddress(), "https://play.google.com");
    EXPECT_EQ(app.platform(), PlatformKind::Android);
    EXPECT_EQ(app.internetReachability(), InternetReachability::ReachableViaCarrierDataNetwork);
    // The setting is only the starting state. The setter replaces it while the application runs.
    app.setInternetReachability(InternetReachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), InternetReachability::NotReachable);

    EXPECT_FALSE(app.quitRequested());
    // quit() only records the request and returns; ending the run is left to whoever reads
    // quitRequested().
    app.quit();
    EXPECT_TRUE(app.quitRequested());

    EXPECT_EQ(app.screenWidth(), 800);
    EXPECT_EQ(app.screenHeight(), 600);
    app.setScreenSize(1920, 1080);
    EXPECT_EQ(app.screenWidth(), 1920);
    EXPECT_EQ(app.screenHeight(), 1080);
}

// The two named sleep constants and a positive 30 are accepted, while -7 is refused and leaves the
// 30 in place.
TEST(ApplicationTest, InvalidSleepTimeoutAndScreenSizeAreRefused) {
    Application app;
    LogCapture log;
    EXPECT_EQ(app.sleepTimeout(), Application::kSleepSystemSetting);
    app.setSleepTimeout(Application::kSleepNever);
    EXPECT_EQ(app.sleepTimeout(), Application::kSleepNever);
    app.setSleepTimeout(30);
    EXPECT_EQ(app.sleepTimeout(), 30);
    app.setSleepTimeout(-7);
    EXPECT_EQ(app.sleepTimeout(), 30);

    app.setScreenSize(0, 600);
    // The width of 800 is valid but is dropped with the bad height: a size is taken as a pair or
    // not at all, so the default 1280 by 720 stays. With the sleep timeout this makes three
    // warnings.
    app.setScreenSize(800, -1);
    EXPECT_EQ(app.screenWidth(), 1280);
    EXPECT_EQ(app.screenHeight(), 720);
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
}

}  // namespace
}  // namespace engine
