#pragma once

#include <string_view>

#include "engine/anim/SequencePlayer.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/LevelAdapter.h"
#include "game/washing/Paint3D_OurMainObjective.h"

namespace game {

class Paint3D_PreviewRemainingAlpha;

// Base of the level scripts. A level object carries one script and a LevelAdapter; the
// gameplay handler calls the selected level's script as the level starts.
class LevelBase : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelBase";

    // The player's start point: position and heading; its first child's local rotation is the
    // camera's start pitch.
    engine::Ref<engine::SceneObject> PlayerPos;
    // The level's intro sequence; none means the player gets control at once.
    engine::Ref<engine::SequencePlayer> TimeLine;
    // The washables whose combined cleanliness completes the level, and what completion does.
    Paint3D_OurMainObjective m_GameObjective;

    // As the level loads: switches the level's washables into their start states.
    virtual void OnSceneLoad();
    // When the player gets control: shows the remaining dirt once.
    virtual void OnPlayerActivate();
    // Opens the level-complete screen at once (for scene bindings).
    virtual void CompleteLevel();

    // The fields and operations every level script shares; each script's describe() calls it.
    template <class B>
    static void describeBase(B& t) {
        t.template require<LevelAdapter>()
            .field("PlayerPos", &LevelBase::PlayerPos)
            .field("TimeLine", &LevelBase::TimeLine)
            .field("m_GameObjective", &LevelBase::m_GameObjective)
            .operation("CompleteLevel", &LevelBase::CompleteLevel);
    }

  protected:
    // The completion rule of the ten levels: the level-complete screen opens 1.5 s of game
    // time after the objective completes.
    void InstallCompletionRule();
    // Levels that start after the vehicle was washed place it at its after-wash spot.
    static void PlaceVehicleAfterWash();

  private:
    // Asks the preview for its player-activation run once it has started.
    engine::Routine PreviewOnceStarted(engine::Ref<Paint3D_PreviewRemainingAlpha> preview);
};

}  // namespace game
