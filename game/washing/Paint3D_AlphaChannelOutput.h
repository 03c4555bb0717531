#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class SceneObject;
}  // namespace engine

namespace game {

class Paint3D_AlphaChannelCounter;
class Paint3D_ObjectToBeWashed;
class Paint3D_OurMainObjective;

// The cleaning progress display of the gameplay UI: the level's overall percentage as a text
// and a bar, and, while the player aims at a washable, a panel with its name and progress.
// It is also what reads the level objective, and with it detects completion: a second after
// start it takes the current level's objective, then refreshes every UI_RefreshRate seconds of
// game time (never while paused).
//
// With m_ShowTarget the panel's bar shows the share of the object's dirt washed off, a tick
// stands on the bar at the share the object needs to count as clean and a label under it
// says so ("clean at 90 %"); the text says "Almost clean" within kAlmostCleanPoints of the
// target and "Clean" once it is. The tick flashes for kFlashDuration seconds when the object
// it marks turns clean. Without it the bar and text show progress toward the target.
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
    bool m_ShowTarget = false;
    // Placed along the bar: anchored at the target share of the bar's own rect.
    engine::Ref<engine::RectTransform> targetTick;
    engine::Ref<engine::Image> targetTickImage;
    // Its RectTransform is anchored and pivoted at the target share, so it stays on the bar.
    engine::Ref<engine::Text> targetText;
    engine::Color tickColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Color tickFlashColor{1.0f, 1.0f, 1.0f, 1.0f};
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

    static constexpr float kAlmostCleanPoints = 2.0f;
    static constexpr float kFlashDuration = 1.2f;
    static constexpr float kFlashPeriod = 0.2f;
    // The panel's line under the bar with a target: "57% washed", "89% washed, Almost
    // clean", "Clean".
    static std::string HonestText(float washedPercent, float targetPercent, bool cleaned);
    // The tick's label: "clean at 90 %".
    static std::string TargetCaption(float targetPercent);
    // Whether the tick is flashing now.
    bool TickFlashing() const { return flashLeft_ > 0.0f; }

    static void describe(engine::ComponentTypeBuilder<Paint3D_AlphaChannelOutput>& t);

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    engine::Routine FindObjective();
    // The object panel alone (the objective's figure is read only at a refresh: reading it is
    // what completes the level).
    void RefreshPanel();
    void ShowTarget(const Paint3D_ObjectToBeWashed& target, Paint3D_AlphaChannelCounter& counter);
    void Flash(float deltaTime);

    engine::Ref<Paint3D_ObjectToBeWashed> flashWatched_;  // the object the tick marks
    bool watchedWasClean_ = false;
    float flashLeft_ = 0.0f;
};

}  // namespace game
