/*
 * Takes a run from the main menu through a number of levels by clicking buttons and hands each
 * level to an Autoplayer of its own. stage_ says which button to wait for; clickStageButton()
 * spreads a click over frames and reports when it has taken effect, and that moves the stage on.
 * Panels lying over the screen are answered first. beforeFrame() and afterFrame() must surround
 * each frame, as a level ends in the latter.
 */
#include "app/play/FlowPlayer.h"

#include <ostream>

#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/core/AllScenes.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"

using game::AllScenes;
using game::GameData;
using game::GamePlayHandler;
using game::SceneNameOf;
using game::UIManager;

namespace app {

namespace {
// A click that changed nothing after this many frames is made again.
constexpr int kRetryFrames = 30;
}  // namespace

// A count below 1 plays no level: the stage is then CoversOnly from the start and stays there.
FlowPlayer::FlowPlayer(engine::Runtime& runtime, engine::ScriptedInput& input, std::ostream& out,
                       int levels)
    : rt_(runtime),
      input_(input),
      out_(out),
      levels_(levels < 1 ? 0 : levels),
      stage_(levels < 1 ? Stage::CoversOnly : Stage::MainMenu) {}

FlowPlayer::~FlowPlayer() = default;

// Null while the stage's scene is not the active one or its panel is hidden, so nothing is clicked
// during a scene change.
engine::Button* FlowPlayer::stageButton() const {
    const auto inScene = [this](AllScenes scene, const char* path) -> engine::Button* {
        if (rt_.activeScene().name() != SceneNameOf(scene))
            return nullptr;
        engine::SceneObject* object = rt_.activeScene().find(path);
        return object ? object->getComponent<engine::Button>() : nullptr;
    };
    switch (stage_) {
        case Stage::MainMenu:
            return inScene(AllScenes::MainMenu, kPlayButton);
        case Stage::LevelSelection:
            return inScene(AllScenes::LevelSelection, kLevelOneButton);
        case Stage::Next: {
            UIManager* ui = UIManager::Instance.get();
            engine::SceneObject* panel = ui ? ui->LevelCompletePanel.get() : nullptr;
            if (!panel || !panel->activeInHierarchy())
                return nullptr;
            return ui->NextLevelBtn.get();
        }
        case Stage::Level:
        case Stage::Finished:
        case Stage::CoversOnly:
            break;
    }
    return nullptr;
}

// The first clickable one in the order of kCoverButtons wins.
engine::Button* FlowPlayer::coverButton() const {
    for (const char* path : kCoverButtons) {
        engine::SceneObject* object = rt_.findObject(path);
        auto* button = object ? object->getComponent<engine::Button>() : nullptr;
        engine::Vec2 centre{0.0f};
        if (button && button->object().activeInHierarchy() && clickable(*button, centre))
            return button;
    }
    return nullptr;
}

// Also true while any click is in progress and until a panel's click has been answered, so a
// caller does not go on between press and effect.
bool FlowPlayer::covered() const {
    return clickPhase_ != 0 || (clickedOnce_ && clickingCover_) || coverButton() != nullptr;
}

// centre is written before the last test, so it may be set even when the result is false.
bool FlowPlayer::clickable(engine::Button& button, engine::Vec2& centre) const {
    if (!button.canClick())
        return false;
    auto* rect = button.object().getComponent<engine::RectTransform>();
    if (!rect)
        return false;
    centre = rect->screenRect().center();
    // Nothing may cover the centre: a fade still running, say, takes the touch.
    return engine::UiEvents::of(rt_).buttonAt(centre) == &button;
}

// Runs on the frame after the release, so the events still follow the mouse while the release is
// handled.
void FlowPlayer::finishClick() {
    engine::UiEvents::of(rt_).setFollowsMouse(followedMouse_);
    clickPhase_ = 0;
    sinceClick_ = 0;
    clickedOnce_ = true;
}

// Press, release and check fall on three successive calls. True is returned once per answered
// stage click; while waiting, or after a covering panel's click, it is false.
bool FlowPlayer::clickStageButton() {
    if (clickPhase_ == 1) {
        // The mouse went down over the button last frame; let it go over the same spot.
        input_.release(engine::KeyCode::Mouse0);
        clickPhase_ = 2;
        return false;
    }
    if (clickPhase_ == 2)
        finishClick();

    engine::Vec2 centre{0.0f};
    if (clickedOnce_) {
        // The click is done once its button has gone or cannot be clicked any more (its
        // scene left, its panel hidden); a click that changed nothing is made again.
        engine::Button* clicked = clicked_.get();
        // Held by reference, so a button destroyed with its scene reads as null and counts as
        // answered.
        if (!clicked || !clickable(*clicked, centre)) {
            clickedOnce_ = false;
            clicked_ = {};
            // An answered covering panel moves no stage on.
            const bool stageDone = !clickingCover_;
            clickingCover_ = false;
            return stageDone;
        }
        // Past the wait, the choice below starts over and may land on a panel that has appeared
        // since.
        if (++sinceClick_ < kRetryFrames)
            return false;
    }
    // A covering panel comes first because the stage's button cannot be clicked beneath it.
    engine::Button* button = coverButton();
    clickingCover_ = button != nullptr;
    if (!button)
        button = stageButton();
    if (!button || !clickable(*button, centre))
        return false;
    engine::UiEvents& events = engine::UiEvents::of(rt_);
    // Remembered before it is changed, for finishClick() to put back.
    followedMouse_ = events.followsMouse();
    events.setFollowsMouse(true);
    input_.setMousePosition(centre);
    input_.press(engine::KeyCode::Mouse0);
    clickPhase_ = 1;
    // Ends the check on any earlier click, which clicked_ no longer names.
    clickedOnce_ = false;
    clicked_ = engine::refTo(button);
    out_ << "autoplay: clicking '" << button->object().name() << "' in " << rt_.activeScene().name()
         << " at " << rt_.time().time() << " s of game time\n";
    return false;
}

void FlowPlayer::beforeFrame() {
    switch (stage_) {
        case Stage::MainMenu:
            if (clickStageButton())
                stage_ = Stage::LevelSelection;
            return;
        case Stage::LevelSelection:
            if (clickStageButton())
                stage_ = Stage::Level;
            return;
        case Stage::Next:
            if (clickStageButton())
                stage_ = Stage::Level;
            return;
        case Stage::CoversOnly:
            clickStageButton();
            return;
        case Stage::Level:
            break;
        case Stage::Finished:
            return;
    }
    // A fresh Autoplayer for each level starts with no target, walk grid or given-up spots from
    // the one before.
    if (!level_) {
        // A level starts once the gameplay scene is up, and not the screen of the level
        // just completed (Next reloads the scene).
        UIManager* ui = UIManager::Instance.get();
        // previousScreen_ turns null once the old UIManager is destroyed; until then its open
        // complete panel would end the new level at once.
        if (previousScreen_ || !ui || !GamePlayHandler::Instance)
            return;
        levelScreen_ = engine::refTo(ui);
        level_.emplace(rt_, input_, out_);
    }
    level_->beforeFrame();
}

void FlowPlayer::afterFrame() {
    if (stage_ != Stage::Level || !level_)
        return;
    level_->afterFrame();
    if (!level_->levelComplete())
        return;
    level_.reset();
    previousScreen_ = levelScreen_;
    levelScreen_ = {};
    // With levels_ at 2, the first completion gives 1 and leads to Next, the second gives 2 and
    // finishes.
    stage_ = ++levelsDone_ >= levels_ ? Stage::Finished : Stage::Next;
}

std::string FlowPlayer::doing() const {
    switch (stage_) {
        case Stage::MainMenu:
            return "waiting to click Play in the main menu";
        case Stage::LevelSelection:
            return "waiting to click level 1 in the level selection";
        case Stage::Level:
            return level_ ? "playing level " + std::to_string(GameData::CURRENT_LEVEL())
                          : std::string("waiting for the gameplay scene");
        case Stage::Next:
            return "waiting to click Next on the level-complete screen";
        case Stage::CoversOnly:
            return "answering the panels over the level";
        case Stage::Finished:
            break;
    }
    return "finished";
}

}  // namespace app
