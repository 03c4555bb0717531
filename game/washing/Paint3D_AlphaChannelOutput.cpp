#include "game/washing/Paint3D_AlphaChannelOutput.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSession.h"
#include "game/washing/ExtensionMethods.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "game/washing/Paint3D_OurMainObjective.h"
#include "game/washing/PercentText.h"

namespace game {

namespace {

// The overall text: the percentage, then the caption on its own line.
std::string totalText(float percent) {
    return percentText(percent) + "\n已清洗";
}

// The object panel's text, in the same number format: 77% Done.
std::string objectText(float percent) {
    return percentText(percent) + " Done";
}

}  // namespace

void Paint3D_AlphaChannelOutput::describe(
    engine::ComponentTypeBuilder<Paint3D_AlphaChannelOutput>& t) {
    t.field("total_PercentImg", &Paint3D_AlphaChannelOutput::total_PercentImg)
        .field("total_PercentTxt", &Paint3D_AlphaChannelOutput::total_PercentTxt)
        .field("UI_RefreshRate", &Paint3D_AlphaChannelOutput::UI_RefreshRate)
        .field("ObjectsStatsPanel", &Paint3D_AlphaChannelOutput::ObjectsStatsPanel)
        .field("objectName", &Paint3D_AlphaChannelOutput::objectName)
        .field("m_Inverse", &Paint3D_AlphaChannelOutput::m_Inverse)
        .field("m_UseImage", &Paint3D_AlphaChannelOutput::m_UseImage)
        .field("m_UseText", &Paint3D_AlphaChannelOutput::m_UseText)
        .field("fillingImg", &Paint3D_AlphaChannelOutput::fillingImg)
        .field("percentageText", &Paint3D_AlphaChannelOutput::percentageText)
        .operation("Refresh", &Paint3D_AlphaChannelOutput::Refresh);
}

void Paint3D_AlphaChannelOutput::onStart() {
    startRoutine(FindObjective());
}

engine::Routine Paint3D_AlphaChannelOutput::FindObjective() {
    co_await engine::WaitSeconds{1.0};
    if (const auto* level = game::GameSession::of(runtime()).provider<LevelInPlay>()) {
        engine::Component* owner = nullptr;
        if (Paint3D_OurMainObjective* objective = level->PlayedObjective(owner))
            SetMainObjective(objective, owner);
    }
    // Without a level only the object panel is refreshed.
    isInitialized = true;
}

void Paint3D_AlphaChannelOutput::SetMainObjective(Paint3D_OurMainObjective* objective,
                                                  engine::Component* owner) {
    mainObjective = objective;
    mainObjectiveOwner = owner ? owner->ref() : engine::Ref<engine::Component>{};
    isInitialized = true;
}

Paint3D_OurMainObjective* Paint3D_AlphaChannelOutput::MainObjective() const {
    return mainObjectiveOwner ? mainObjective : nullptr;
}

void Paint3D_AlphaChannelOutput::onLateUpdate() {
    if (!isInitialized)
        return;
    if (lastUpdated < UI_RefreshRate) {
        lastUpdated += static_cast<float>(runtime().time().deltaTime());
    } else {
        lastUpdated = 0.0f;
        Refresh();
    }
}

void Paint3D_AlphaChannelOutput::Refresh() {
    if (Paint3D_OurMainObjective* objective = MainObjective()) {
        // Reading the overall percentage is what detects the level's completion.
        const float percent = objective->Overall_Percentage();
        totalPercentage = percent;
        if (engine::Text* text = total_PercentTxt.get())
            text->text = totalText(percent);
        if (engine::Image* bar = total_PercentImg.get())
            bar->setFillAmount(percent / 100.0f);
    }

    const engine::SceneObject* panel = ObjectsStatsPanel.get();
    const Paint3D_ObjectToBeWashed* target = objectToBeWashed.get();
    if (!panel || !panel->activeSelf() || !target)
        return;
    if (engine::Text* name = objectName.get())
        name->text = target->ObjectName;
    Paint3D_AlphaChannelCounter* counter = target->alphaCounter.get();
    if (!counter)
        return;
    if (m_UseImage) {
        if (engine::Image* bar = fillingImg.get())
            bar->setFillAmount(ExtensionMethods::ToRatio(counter->GetAlphaPercentage(m_Inverse)));
    }
    if (m_UseText) {
        if (engine::Text* text = percentageText.get())
            text->text = objectText(counter->GetAlphaPercentage(m_Inverse));
    }
}

void Paint3D_AlphaChannelOutput::SetObjectToBeWashed(bool activatePanel,
                                                     Paint3D_ObjectToBeWashed* targetObj) {
    engine::SceneObject* panel = ObjectsStatsPanel.get();
    if (!panel)
        return;
    panel->setActive(activatePanel);
    objectToBeWashed = engine::refTo(targetObj);
}

}  // namespace game
