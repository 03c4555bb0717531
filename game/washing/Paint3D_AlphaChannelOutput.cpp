/*
 * Puts washing progress on screen by polling: onLateUpdate advances the tick's flash each frame
 * and calls Refresh at intervals. Refresh writes the overall figure, then hands over to
 * RefreshPanel for the object aimed at, which picks either the target view or the plain one. The
 * objective comes from FindObjective, a second after start, or from a direct SetMainObjective
 * call, and the aimed object from SetObjectToBeWashed. The panel and the flash share
 * objectToBeWashed, so a change of aim affects both.
 */
#include "game/washing/Paint3D_AlphaChannelOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    // The aimed object, the objective and the timers are left out because code sets them while
    // running.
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
        .field("m_ShowTarget", &Paint3D_AlphaChannelOutput::m_ShowTarget)
        .field("targetTick", &Paint3D_AlphaChannelOutput::targetTick)
        .field("targetTickImage", &Paint3D_AlphaChannelOutput::targetTickImage)
        .field("targetText", &Paint3D_AlphaChannelOutput::targetText)
        .field("tickColor", &Paint3D_AlphaChannelOutput::tickColor)
        .field("tickFlashColor", &Paint3D_AlphaChannelOutput::tickFlashColor)
        .operation("Refresh", &Paint3D_AlphaChannelOutput::Refresh);
}

void Paint3D_AlphaChannelOutput::onStart() {
    startRoutine(FindObjective());
}

engine::Routine Paint3D_AlphaChannelOutput::FindObjective() {
    co_await engine::WaitSeconds{1.0};
    if (const auto* level = game::GameSession::of(runtime()).provider<LevelInPlay>()) {
        engine::Component* owner = nullptr;
        // PlayedObjective also fills in the owner, which must be stored with the objective. A null
        // result leaves an objective set earlier in place.
        if (Paint3D_OurMainObjective* objective = level->PlayedObjective(owner))
            SetMainObjective(objective, owner);
    }
    // Without a level only the object panel is refreshed.
    isInitialized = true;
}

void Paint3D_AlphaChannelOutput::SetMainObjective(Paint3D_OurMainObjective* objective,
                                                  engine::Component* owner) {
    // The raw pointer and the owner's reference must change together, as the reference is what
    // tells whether the pointer may still be used. A null owner therefore makes MainObjective
    // return null even for a valid objective.
    mainObjective = objective;
    mainObjectiveOwner = owner ? owner->ref() : engine::Ref<engine::Component>{};
    isInitialized = true;
}

Paint3D_OurMainObjective* Paint3D_AlphaChannelOutput::MainObjective() const {
    return mainObjectiveOwner ? mainObjective : nullptr;
}

void Paint3D_AlphaChannelOutput::onLateUpdate() {
    // Runs ahead of the isInitialized check and outside the refresh interval, so the flash is
    // smooth and also works during the first second.
    Flash(static_cast<float>(runtime().time().deltaTime()));
    if (!isInitialized)
        return;
    // The frame that refreshes does not add its own time. With a rate of 0.5 and frames of 0.25 s,
    // two frames bring the sum to 0.5 and the third refreshes, so the period is 0.75 s. A rate of
    // 0 refreshes on every frame.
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
        // The figure is read before either widget is looked up, so completion is detected even
        // when both are unset. The level's completion callback may already have run by this point.
        totalPercentage = percent;
        if (engine::Text* text = total_PercentTxt.get())
            text->text = totalText(percent);
        if (engine::Image* bar = total_PercentImg.get())
            bar->setFillAmount(percent / 100.0f);
    }
    RefreshPanel();
}

void Paint3D_AlphaChannelOutput::RefreshPanel() {
    const engine::SceneObject* panel = ObjectsStatsPanel.get();
    const Paint3D_ObjectToBeWashed* target = objectToBeWashed.get();
    // Leaving here clears nothing: the widgets keep what they last showed.
    if (!panel || !panel->activeSelf() || !target)
        return;
    if (engine::Text* name = objectName.get())
        name->text = target->ObjectName;
    // The washable finds its counter in its own onStart, so until then the panel shows the name
    // alone.
    Paint3D_AlphaChannelCounter* counter = target->alphaCounter.get();
    if (!counter)
        return;
    // Both views write the same bar and text, so the target view must return before the plain one
    // runs.
    if (m_ShowTarget) {
        ShowTarget(*target, *counter);
        return;
    }
    if (m_UseImage) {
        if (engine::Image* bar = fillingImg.get())
            bar->setFillAmount(ExtensionMethods::ToRatio(counter->GetAlphaPercentage(m_Inverse)));
    }
    if (m_UseText) {
        if (engine::Text* text = percentageText.get())
            text->text = objectText(counter->GetAlphaPercentage(m_Inverse));
    }
}

std::string Paint3D_AlphaChannelOutput::HonestText(float washedPercent, float targetPercent,
                                                   bool cleaned) {
    // The flag outranks the figures, since ResumeClean sets it without touching the counter.
    if (cleaned)
        return "Clean";
    std::string line = percentText(washedPercent) + " washed";
    // With a target of 90, 88 leaves 2 points and gets the suffix, while 87 leaves 3 and does not.
    // A washed figure already past the target also gets it until the object is flagged clean.
    if (targetPercent - washedPercent <= kAlmostCleanPoints)
        line += ", Almost clean";
    return line;
}

std::string Paint3D_AlphaChannelOutput::TargetCaption(float targetPercent) {
    // Whole points, as the percentages are written; a target is never a fraction of a point
    // off one in the content, and a profile-scaled one reads truncated like the rest.
    const std::string share = percentText(targetPercent);
    // Cuts the one-character percent sign off the end and adds it back after a space: "90%"
    // becomes "clean at 90 %". This relies on percentText ending in exactly that sign.
    return "clean at " + share.substr(0, share.size() - 1) + " %";
}

void Paint3D_AlphaChannelOutput::ShowTarget(const Paint3D_ObjectToBeWashed& target,
                                            Paint3D_AlphaChannelCounter& counter) {
    const float target01 = ExtensionMethods::ToRatio(counter.TargetPercentage);
    // std::clamp would let a NaN through into the anchors, so it is caught first and puts the tick
    // at the full end of the bar.
    const float share = std::isnan(target01) ? 1.0f : std::clamp(target01, 0.0f, 1.0f);
    // Until the counter has its totals the object reads as 0 washed, not as whatever the counter
    // holds.
    const float washed = counter.P3d_HasAssigned ? counter.WashedPercentage : 0.0f;
    if (m_UseImage) {
        if (engine::Image* bar = fillingImg.get())
            bar->setFillAmount(std::clamp(washed / 100.0f, 0.0f, 1.0f));
    }
    if (m_UseText) {
        if (engine::Text* text = percentageText.get())
            text->text = HonestText(washed, counter.TargetPercentage, target.isCleaned);
    }
    // Equal minimum and maximum anchors pin the tick to one point across the bar, and a zero x
    // offset puts it exactly there: a target of 90 gives 0.9 of the width. The y values keep their
    // layout.
    if (engine::RectTransform* tick = targetTick.get()) {
        tick->anchorMin = {share, tick->anchorMin.y};
        tick->anchorMax = {share, tick->anchorMax.y};
        tick->anchoredPosition = {0.0f, tick->anchoredPosition.y};
    }
    if (engine::Text* caption = targetText.get()) {
        caption->text = TargetCaption(counter.TargetPercentage);
        if (auto* place = caption->getComponent<engine::RectTransform>()) {
            place->anchorMin = {share, place->anchorMin.y};
            place->anchorMax = {share, place->anchorMax.y};
            // With the pivot at the same share, a label at 0.9 has nine tenths of its width to the
            // left of the tick, and at 1.0 it ends flush with the bar.
            place->pivot = {share, place->pivot.y};
            place->anchoredPosition = {0.0f, place->anchoredPosition.y};
        }
    }
}

void Paint3D_AlphaChannelOutput::Flash(float deltaTime) {
    if (!m_ShowTarget)
        return;
    // The object the tick marks: a new one starts unwatched, so one aimed at when already
    // clean does not flash.
    const Paint3D_ObjectToBeWashed* aimed = objectToBeWashed.get();
    // Losing the aim counts as a change too, so looking away ends a running flash, and coming back
    // to the now clean object does not restart it.
    if (aimed != flashWatched_.get()) {
        flashWatched_ = engine::refTo(const_cast<Paint3D_ObjectToBeWashed*>(aimed));
        watchedWasClean_ = aimed && aimed->isCleaned;
        flashLeft_ = 0.0f;
    } else if (aimed && aimed->isCleaned && !watchedWasClean_) {
        watchedWasClean_ = true;
        flashLeft_ = kFlashDuration;
        // The panel shows "Clean" and the full bar at once, not at the next refresh.
        RefreshPanel();
    }
    engine::Image* tick = targetTickImage.get();
    // Counted down before the image check, so TickFlashing stays right without a tick image.
    if (flashLeft_ > 0.0f)
        flashLeft_ = std::max(0.0f, flashLeft_ - deltaTime);
    if (!tick)
        return;
    // Each 0.2 s period is lit for its first half: 0.05 s into the flash is lit, 0.15 s is not,
    // 0.25 s is lit again. That makes six blinks in 1.2 s.
    const bool lit = flashLeft_ > 0.0f &&
                     std::fmod(kFlashDuration - flashLeft_, kFlashPeriod) < kFlashPeriod / 2;
    tick->color = lit ? tickFlashColor : tickColor;
}

void Paint3D_AlphaChannelOutput::SetObjectToBeWashed(bool activatePanel,
                                                     Paint3D_ObjectToBeWashed* targetObj) {
    engine::SceneObject* panel = ObjectsStatsPanel.get();
    if (!panel)
        return;
    // The last call wins, with no check of which object is shown. When the aim moves between
    // objects, the exit of the old one has to arrive before the enter of the new one, or the panel
    // ends up hidden.
    panel->setActive(activatePanel);
    objectToBeWashed = engine::refTo(targetObj);
}

}  // namespace game
