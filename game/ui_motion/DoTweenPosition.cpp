#include "game/ui_motion/DoTweenPosition.h"

#include "tween/TransformValues.h"

void DoTweenPosition::describe(engine::ComponentTypeBuilder<DoTweenPosition>& t) {
    describeBase(t);
    t.field("TargetUI", &DoTweenPosition::TargetUI)
        .field("Local", &DoTweenPosition::Local)
        .field("CustomEase", &DoTweenPosition::CustomEase)
        .field("easeType", &DoTweenPosition::easeType)
        .field("StartPos", &DoTweenPosition::StartPos)
        .field("EndPos", &DoTweenPosition::EndPos)
        .operation("SetStartValue", &DoTweenPosition::SetStartValue)
        .operation("SetEndValue", &DoTweenPosition::SetEndValue)
        .operation("ResetToInitialValue", &DoTweenPosition::ResetToInitialValue)
        .operation("ResetToEndValue", &DoTweenPosition::ResetToEndValue);
}

engine::SceneObject* DoTweenPosition::target() {
    if (TargetUI.empty())
        TargetUI = engine::refTo(getComponent<engine::RectTransform>());
    if (engine::RectTransform* rect = TargetUI.get())
        return &rect->object();
    warnNoTarget("rect transform");
    return nullptr;
}

void DoTweenPosition::ExecuteTween() {
    engine::SceneObject* object = target();
    if (!object)
        return;
    tween::TransformValues::setPosition(*object, StartPos, Local);
    tween::Tween& t = Local ? tweens().moveLocal(*object, EndPos, duration)
                            : tweens().move(*object, EndPos, duration);
    configure(t, CustomEase, easeType);
}

void DoTweenPosition::onDisable() {
    engine::RectTransform* rect = TargetUI.get();
    tween::TweenService* service = existingTweens();
    if (!rect || !service || !service->isTweening(rect->object()))
        return;
    service->killAll(rect->object());
    tween::TransformValues::setPosition(rect->object(), StartPos, Local);
}

void DoTweenPosition::SetStartValue() {
    if (engine::SceneObject* object = target())
        StartPos = tween::TransformValues::position(*object, Local);
}

void DoTweenPosition::SetEndValue() {
    if (engine::SceneObject* object = target())
        EndPos = tween::TransformValues::position(*object, Local);
}

void DoTweenPosition::ResetToInitialValue() {
    if (engine::SceneObject* object = target())
        tween::TransformValues::setPosition(*object, StartPos, Local);
}

void DoTweenPosition::ResetToEndValue() {
    if (engine::SceneObject* object = target())
        tween::TransformValues::setPosition(*object, EndPos, Local);
}
