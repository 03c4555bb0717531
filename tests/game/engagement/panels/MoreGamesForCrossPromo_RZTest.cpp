/*
 * Checks the rotating cross-promotion picture: its pace, its restart, its reaction to an empty
 * list and its link. makePromo() builds the promotion switched off beneath a parent object, and
 * activate() then sets the rotation going. Switching the promotion off hides that parent too, so a
 * test that wants a second rotation has to show the parent first.
 */
#include "game/engagement/panels/MoreGamesForCrossPromo_RZ.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/game/engagement/panels/PanelsFixture.h"

using namespace game;
using game::test::PanelsFixture;

namespace {

class MoreGamesForCrossPromo_RZTest : public PanelsFixture {
  protected:
    void SetUp() override {
        startRun();
        makeKit();
    }

    // The panel (parent) holding the promotion's object; the promotion is inactive until
    // activate().
    void makePromo(int images) {
        parent = &rt().activeScene().createObject("CrossPromo");
        rawImage = image("Picture");
        engine::SceneObject& holder = rt().activeScene().createObject("Promo");
        holder.transform().setParent(&parent->transform());
        // Switched off before the component is added, so that the picture and the list are in
        // place when it first becomes active; an empty list at that moment would hide the parent.
        holder.setActive(false);
        promo = holder.addComponent<MoreGamesForCrossPromo_RZ>();
        promo->rawImage = engine::refTo(rawImage);
        for (int i = 0; i < images; ++i)
            promo->moreImages.push_back(picture());
    }
    void activate() { promo->object().setActive(true); }

    // Which of moreImages is on show; -1 for none of them.
    int shown() const {
        // Compares texture pointers, not contents; picture() makes a new texture per call, so at
        // most one index matches.
        for (std::size_t i = 0; i < promo->moreImages.size(); ++i) {
            if (rawImage->sprite == promo->moreImages[i])
                return static_cast<int>(i);
        }
        return -1;
    }

    engine::SceneObject* parent = nullptr;
    engine::Image* rawImage = nullptr;
    MoreGamesForCrossPromo_RZ* promo = nullptr;
};

TEST_F(MoreGamesForCrossPromo_RZTest, ThreeImagesShowInTurnEverySecondOfRealTimeWhilePaused) {
    makePromo(3);
    rt().time().setTimeScale(0.0);
    activate();
    std::vector<int> seen{shown()};
    for (int second = 1; second <= 4; ++second) {
        // At 0.95 s the old picture must still show and at 1.00 s the new one, which pins the
        // change to the last 0.05 s of the second.
        runSeconds(0.95);
        EXPECT_EQ(shown(), seen.back()) << "before second " << second;
        runSeconds(0.05);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(MoreGamesForCrossPromo_RZTest, BecomingInactiveHidesTheParentAndTheRotationRestartsAtZero) {
    makePromo(3);
    activate();
    runSeconds(1.0);
    ASSERT_EQ(shown(), 1);
    promo->object().setActive(false);
    EXPECT_FALSE(parent->activeSelf());
    // While the parent is hidden its child cannot be active in the hierarchy, so activate() alone
    // would not restart the rotation.
    parent->setActive(true);
    activate();
    EXPECT_EQ(shown(), 0);
    runSeconds(1.0);
    EXPECT_EQ(shown(), 1);
}

TEST_F(MoreGamesForCrossPromo_RZTest, AnEmptyListLogsTheErrorAndHidesTheParent) {
    makePromo(0);
    // The error is logged during activation itself, so the capture has to exist before it.
    engine::LogCapture log;
    activate();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "More images has no texture in MoreGamesForCrossPromo_RZ"));
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_EQ(rawImage->sprite, nullptr);
}

TEST_F(MoreGamesForCrossPromo_RZTest, MoreGamesOpensTheMakersPage) {
    makePromo(1);
    promo->MoreGames();
    EXPECT_EQ(opened(), std::vector<std::string>{ids->moreGames});
}

}  // namespace
