/*
 * Applies one track to its target, first the transform curves and then the active window, and
 * reports when its content ends.
 */
#include "engine/anim/SequenceTrack.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void SequenceTrack::describeFields(FieldList<SequenceTrack>& fields) {
    fields.field("target", &SequenceTrack::target);
    TransformCurves::describeCurves(fields);
    fields.field("activeFrom", &SequenceTrack::activeFrom)
        .field("activeTo", &SequenceTrack::activeTo);
}

// With a window from 1 to 3 this is true at 1 and false at 3.
bool SequenceTrack::activeAt(float time) const {
    if (activeFrom && time < *activeFrom)
        return false;
    if (activeTo && time >= *activeTo)
        return false;
    return true;
}

void SequenceTrack::evaluate(float time) const {
    SceneObject* object = target.get();
    if (!object)
        return;
    apply(object->transform(), time);
    if (hasActiveWindow()) {
        const bool active = activeAt(time);
        // Calls setActive only on a change, not on every evaluated frame.
        if (object->activeSelf() != active)
            object->setActive(active);
    }
}

float SequenceTrack::endTime() const {
    float end = TransformCurves::endTime();
    // A window without activeTo has no end, so its start counts instead and the sequence lasts
    // long enough to reach it.
    if (activeTo)
        end = std::max(end, *activeTo);
    else if (activeFrom)
        end = std::max(end, *activeFrom);
    return end;
}

}  // namespace engine
