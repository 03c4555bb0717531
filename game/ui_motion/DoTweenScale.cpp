#include "game/ui_motion/DoTweenScale.h"

#include "tween/TransformValues.h"

void DoTweenScale::describe(engine::ComponentTypeBuilder<DoTweenScale>& t) {
    describeBase(t);
    t.field("TargetUI", &DoTweenScale::TargetUI)
        .field("CustomEase", &DoTweenScale::CustomEase)
        .field("easeType", &DoTweenScale::easeType)
        .field("StartValue", &DoTweenScale::StartValue)
        .field("EndValue", &DoTweenScale::EndValue)
        .operation("SetStartValue", &DoTweenScale::SetStartValue)
        .operation("SetEndValue", &DoTweenScale::SetEndValue)
        .operation("ResetToInitialValue", &DoTweenScale::ResetToInitialValue)
        .operation("ResetToEndValue", &DoTweenScale::ResetToEndValue);
}

engine::SceneObject* DoTweenScale::target() {
    if (TargetUI.empty())
        TargetUI = engine::refTo(getComponent<engine::RectTransform>());
    if (engine::RectTransform* rect = TargetUI.get())
        return &rect->object();
    warnNoTarget("rect transform");
    return nullptr;
}

void DoTweenScale::ExecuteTween() {
    engine::SceneObject* object = target();
    if (!object)
        return;
    tween::TransformValues::setScale(*object, StartValue);
    configure(tweens().scale(*object, EndValue, duration), CustomEase, easeType);
}

void DoTweenScale::onDisable() {
    engine::RectTransform* rect = TargetUI.get();
    tween::TweenService* service = existingTweens();
    if (!rect || !service || !service->isTweening(rect->object()))
        return;
    service->killAll(rect->object());
    tween::TransformValues::setScale(rect->object(), StartValue);
}

void DoTweenScale::SetStartValue() {
    if (engine::SceneObject* object = target())
        StartValue = tween::TransformValues::scale(*object);
}

void DoTweenScale::SetEndValue() {
    if (engine::SceneObject* object = target())
        EndValue = tween::TransformValues::scale(*object);
}

void DoTweenScale::ResetToInitialValue() {
    if (engine::SceneObject* object = target())
        tween::TransformValues::setScale(*object, StartValue);
}

void DoTweenScale::ResetToEndValue() {
    if (engine::SceneObject* object = target())
        tween::TransformValues::setScale(*object, EndValue);
}
