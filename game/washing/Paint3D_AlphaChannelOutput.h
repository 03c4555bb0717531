#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace game {

class Paint3D_ObjectToBeWashed;
class Paint3D_OurMainObjective;

// The cleaning progress display of the gameplay UI: the level's overall percentage as a text
// and a bar, and, while the player aims at a washable, a panel with its name and progress.
// It is also what reads the level objective, and with it detects completion: a second after
// start it takes the current level's objective, then refreshes every UI_RefreshRate seconds of
// game time (never while paused).
class Paint3D_AlphaChannelOutput : public engine::Component {
    KORVANE_COMPONENT(Paint3D_AlphaChannelOutput)

    engine::Ref<Paint3D_ObjectToBeWashed> objectToBeWashed;
    // Borrowed from the level script that owns it (mainObjectiveOwner); used only while that
    // owner lives.
    Paint3D_OurMainObjective* mainObjective = nullptr;
    engine::Ref<engine::Component> mainObjectiveOwner;
    engine::Ref<engine::Image> total_PercentImg;
    engine::Ref<engine::Text> total_PercentTxt;
    float UI_RefreshRate = 0.5f;
    engine::Ref<engine::SceneObject> ObjectsStatsPanel;
    engine::Ref<engine::Text> objectName;
    bool m_Inverse = false;
    bool m_UseImage = false;
    bool m_UseText = false;
    engine::Ref<engine::Image> fillingImg;
    engine::Ref<engine::Text> percentageText;
    float totalPercentage = 0.0f;
    float lastUpdated = 0.0f;
    bool isInitialized = false;

    // Shows (or hides) the object panel and sets the object it describes; nothing without a
    // panel. Its contents change at the next refresh.
    void SetObjectToBeWashed(bool activatePanel, Paint3D_ObjectToBeWashed* targetObj);
    // Takes the objective held by `owner` (a level script) and starts refreshing.
    void SetMainObjective(Paint3D_OurMainObjective* objective, engine::Component* owner);
    // The objective, while the level script that holds it lives.
    Paint3D_OurMainObjective* MainObjective() const;
    void Refresh();

    static void describe(engine::ComponentTypeBuilder<Paint3D_AlphaChannelOutput>& t);

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    engine::Routine FindObjective();
};

}  // namespace game
