#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui_motion/DoTweenBase.h"

namespace game {

// What the position, rotation and scale tweens share: the target is a UI element's transform
// (the object's own rect transform when left empty), the ease is by kind unless CustomEase
// picks the curve, and every operation reads or writes one transform value of type V. Each
// subclass names its start and end value and says how the value is read, written and tweened.
template <class V>
class DoTweenTransform : public DoTweenBase {
  public:
    // What is animated; the object's own rect transform when left empty.
    engine::Ref<engine::RectTransform> TargetUI;
    // Eases by animBehave instead of by easeType.
    bool CustomEase = false;
    tween::Ease easeType = tween::Ease::Linear;

    void ExecuteTween() override {
        engine::SceneObject* object = target();
        if (!object)
            return;
        write(*object, startValue());
        configure(play(*object, endValue()), CustomEase, easeType);
    }

    // Authoring: copy the target's value into the start or end value, or put the target at
    // one of them.
    void SetStartValue() {
        if (engine::SceneObject* object = target())
            startValue() = read(*object);
    }
    void SetEndValue() {
        if (engine::SceneObject* object = target())
            endValue() = read(*object);
    }
    void ResetToInitialValue() {
        if (engine::SceneObject* object = target())
            write(*object, startValue());
    }
    void ResetToEndValue() {
        if (engine::SceneObject* object = target())
            write(*object, endValue());
    }

    template <class B>
    static void describeTransform(B& t) {
        describeBase(t);
        t.field("TargetUI", &DoTweenTransform::TargetUI)
            .field("CustomEase", &DoTweenTransform::CustomEase)
            .field("easeType", &DoTweenTransform::easeType)
            .operation("SetStartValue", &DoTweenTransform::SetStartValue)
            .operation("SetEndValue", &DoTweenTransform::SetEndValue)
            .operation("ResetToInitialValue", &DoTweenTransform::ResetToInitialValue)
            .operation("ResetToEndValue", &DoTweenTransform::ResetToEndValue);
    }

  protected:
    virtual V& startValue() = 0;
    virtual V& endValue() = 0;
    virtual V read(const engine::SceneObject& object) const = 0;
    virtual void write(engine::SceneObject& object, const V& value) const = 0;
    // Starts the tween of the object's value toward the end value.
    virtual tween::Tween& play(engine::SceneObject& object, const V& end) = 0;

    // Killed mid-way, the target goes back to the start value.
    void onDisable() override {
        engine::RectTransform* rect = TargetUI.get();
        tween::TweenService* service = existingTweens();
        if (!rect || !service || !service->isTweening(rect->object()))
            return;
        service->killAll(rect->object());
        write(rect->object(), startValue());
    }

  private:
    // The target's object; nullptr (with a warning) when there is none.
    engine::SceneObject* target() {
        if (TargetUI.empty())
            TargetUI = engine::refTo(getComponent<engine::RectTransform>());
        if (engine::RectTransform* rect = TargetUI.get())
            return &rect->object();
        warnNoTarget("rect transform");
        return nullptr;
    }
};

}  // namespace game
