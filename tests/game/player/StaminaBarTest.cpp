// The stamina bar of the in-play overlay: it fills and empties with the stamina and hides
// while the stamina is full.

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerStamina.h"
#include "game/player/StaminaBar.h"
#include "tests/game/player/PlayerBodyScene.h"

namespace player_test {

// The game classes under test.
using namespace game;
namespace {

using engine::KeyCode;

class StaminaBarTest : public PlayerBodyScene {
  protected:
    // The player with stamina in use (or not), and a bar watching it.
    void build(bool useStamina) {
        floor();
        body();
        stamina = player->addComponent<PlayerStamina>();
        stamina->UseStamina = useStamina;
        engine::SceneObject& hud = rt.scene().createObject("Stamina");
        hud.addComponent<engine::RectTransform>();
        plate = &rt.scene().createObject("Stamina Bar", &hud.transform());
        plate->addComponent<engine::RectTransform>();
        fill = plate->addComponent<engine::Image>();
        fill->imageType = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        bar = hud.addComponent<StaminaBar>();
        bar->Stamina = engine::refTo(stamina);
        bar->Fill = engine::refTo(fill);
        bar->Bar = engine::refTo(plate);
        activate();
        settle();
    }

    PlayerStamina* stamina = nullptr;
    engine::SceneObject* plate = nullptr;
    engine::Image* fill = nullptr;
    StaminaBar* bar = nullptr;
};

TEST_F(StaminaBarTest, ShowsWhileRunningDrainsTheStaminaAndHidesOnceItIsFullAgain) {
    build(true);
    EXPECT_FALSE(plate->activeSelf());

    rt.input().press(KeyCode::W);
    rt.input().press(KeyCode::LeftShift);
    rt.driver().runSeconds(2.0);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_LT(stamina->CurrentStamina, stamina->MaxStamina);
    // Follows the stamina to within a frame's drain.
    EXPECT_NEAR(fill->fillAmount(), stamina->CurrentStamina / stamina->MaxStamina, 0.01f);
    EXPECT_NEAR(fill->fillAmount(), 0.6f, 0.03f);

    // Run dry: empty, still shown.
    rt.driver().runUntil([&] { return !controller->canRun; }, 600);
    rt.frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_TRUE(plate->activeSelf());

    // Walk it back up: it fills, then hides when full.
    rt.input().release(KeyCode::LeftShift);
    rt.driver().runSeconds(2.5);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.03f);
    rt.driver().runSeconds(3.0);
    EXPECT_GE(stamina->CurrentStamina, stamina->MaxStamina);
    EXPECT_FALSE(plate->activeSelf());
}

TEST_F(StaminaBarTest, WithoutStaminaTheBarNeverShows) {
    build(false);
    rt.input().press(KeyCode::W);
    rt.input().press(KeyCode::LeftShift);
    rt.driver().runSeconds(2.0);
    EXPECT_TRUE(controller->IsRunning());
    EXPECT_FALSE(plate->activeSelf());
}

}  // namespace
}  // namespace player_test
