/*
 * Checks the analytics system as a whole: one instance per runtime, which hands out the design,
 * parameter and engine channels and lets each be replaced. The first test uses the built-in
 * services and reads their files back. The others put in a fake service or null and look at where
 * the calls go afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "tests/platform/analytics/AnalyticsFixture.h"

namespace platform::test {
namespace {

// Stands in for a network client: remembers what it was asked.
class FakeDesignService final : public DesignEventService {
  public:
    // The system takes ownership of the fake, so the calls are recorded in a vector that the test
    // keeps and can read directly.
    explicit FakeDesignService(std::vector<std::string>& calls) : calls_(calls) {}
    void initialize(const std::string&, const std::string&) override { calls_.push_back("init"); }
    bool isInitialized() const override { return false; }
    void addDesignEvent(const std::string& id) override { calls_.push_back(id); }
    void addDesignEvent(const std::string& id, float) override { calls_.push_back(id); }
    void addAdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
    bool isRemoteConfigsReady() const override { return false; }
    std::string getRemoteConfigsValueAsString(const std::string&,
                                              const std::string& fallback) const override {
        return fallback;
    }
    void poll() override { calls_.push_back("poll"); }

  private:
    std::vector<std::string>& calls_;
};

using AnalyticsSystemTest = AnalyticsFixture;

TEST_F(AnalyticsSystemTest, OneInstancePerRuntimeWritingUnderTheDataFolder) {
    Analytics& first = Analytics::of(rt.rt());
    // Asking again must return the same object, or channels replaced through one reference would
    // be missing from the next.
    EXPECT_EQ(&first, &Analytics::of(rt.rt()));
    EXPECT_EQ(rt->findSystem<Analytics>(), &first);

    // The design channel writes a line for its initialisation alone, while the other two write
    // their event without such a step. That is why each file holds exactly one line.
    first.design().initialize("g", "s");
    first.parameters().logEvent("P", {});
    first.engineAnalytics().customEvent("E", {});
    const auto folder = dataFolder() / "analytics";
    EXPECT_EQ(AnalyticsLog::read(folder / "design-events.jsonl").size(), 1u);
    EXPECT_EQ(AnalyticsLog::read(folder / "parameter-events.jsonl").size(), 1u);
    EXPECT_EQ(AnalyticsLog::read(folder / "engine-events.jsonl").size(), 1u);
    EXPECT_EQ(first.remoteValuesFile(), dataFolder() / "remote-config.json");
}

TEST_F(AnalyticsSystemTest, AReplacementServiceGetsTheCallsAndTheFramePolls) {
    std::vector<std::string> calls;
    analytics().setDesignService(std::make_unique<FakeDesignService>(calls));
    analytics().design().addDesignEvent("Game Data:Lvl_1:Start");
    // Each frame polls the installed service once, so two frames add two "poll" entries after the
    // event, which arrives with its id unchanged.
    rt.frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Game Data:Lvl_1:Start", "poll", "poll"}));
    // The built-in service was replaced before it had anything to write, so its file must not have
    // been created.
    EXPECT_FALSE(std::filesystem::exists(analytics().designLogFile()));
}

TEST_F(AnalyticsSystemTest, NullReplacementsAreRefused) {
    engine::LogCapture capture;
    analytics().setDesignService(nullptr);
    analytics().setParameterService(nullptr);
    analytics().setEngineAnalytics(nullptr);
    // One warning for each refused null. The checks after it show that the earlier services stay
    // in place and still work.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 3u);
    analytics().design().initialize("g", "s");
    EXPECT_TRUE(analytics().design().isInitialized());
    EXPECT_EQ(analytics().engineAnalytics().customEvent("E", {}), AnalyticsResult::Ok);
}

}  // namespace
}  // namespace platform::test
