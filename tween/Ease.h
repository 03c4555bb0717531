/*
 * Names the easing kinds and supplies the table that pairs each with its text. The enumerators
 * carry no formulas: EaseFunctions::evaluate switches on them, and the kinds with a tunable shape
 * also read EaseOptions. A new kind therefore needs an enumerator, a table entry with a raised
 * table size, and a case in that switch, since a kind without a case plays as linear.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace tween {

// The standard easing functions. Each maps normalised time 0..1 to progress, 0 at the start
// and 1 at the end; elastic and back swing past the ends on the way. The flash kinds pass
// back and forth between the ends a number of times (EaseOptions::flashes).
enum class Ease {
    Linear,
    // From here to InOutCirc, In kinds start gently and speed up, Out kinds mirror that, and InOut
    // kinds join a half-length In to a half-length Out at time 0.5.
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Plain Flash runs each pass linearly; the other three shape each pass with the quadratic
    // curves.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

}  // namespace tween

template <>
struct engine::EnumNames<tween::Ease> {
    // The size is written by hand: 35 is Linear, ten families of three and four flash kinds. Too
    // few entries still compile and leave pairs of Linear with an empty name.
    static constexpr std::array<std::pair<tween::Ease, std::string_view>, 35> values{{
        {tween::Ease::Linear, "Linear"},
        {tween::Ease::InSine, "InSine"},
        {tween::Ease::OutSine, "OutSine"},
        {tween::Ease::InOutSine, "InOutSine"},
        {tween::Ease::InQuad, "InQuad"},
        {tween::Ease::OutQuad, "OutQuad"},
        {tween::Ease::InOutQuad, "InOutQuad"},
        {tween::Ease::InCubic, "InCubic"},
        {tween::Ease::OutCubic, "OutCubic"},
        {tween::Ease::InOutCubic, "InOutCubic"},
        {tween::Ease::InQuart, "InQuart"},
        {tween::Ease::OutQuart, "OutQuart"},
        {tween::Ease::InOutQuart, "InOutQuart"},
        {tween::Ease::InQuint, "InQuint"},
        {tween::Ease::OutQuint, "OutQuint"},
        {tween::Ease::InOutQuint, "InOutQuint"},
        {tween::Ease::InExpo, "InExpo"},
        {tween::Ease::OutExpo, "OutExpo"},
        {tween::Ease::InOutExpo, "InOutExpo"},
        {tween::Ease::InCirc, "InCirc"},
        {tween::Ease::OutCirc, "OutCirc"},
        {tween::Ease::InOutCirc, "InOutCirc"},
        {tween::Ease::InElastic, "InElastic"},
        {tween::Ease::OutElastic, "OutElastic"},
        {tween::Ease::InOutElastic, "InOutElastic"},
        {tween::Ease::InBack, "InBack"},
        {tween::Ease::OutBack, "OutBack"},
        {tween::Ease::InOutBack, "InOutBack"},
        {tween::Ease::InBounce, "InBounce"},
        {tween::Ease::OutBounce, "OutBounce"},
        {tween::Ease::InOutBounce, "InOutBounce"},
        {tween::Ease::Flash, "Flash"},
        {tween::Ease::InFlash, "InFlash"},
        {tween::Ease::OutFlash, "OutFlash"},
        {tween::Ease::InOutFlash, "InOutFlash"},
    }};
};
