#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Keyframe.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// What a curve does before its first key (pre-wrap) or after its last key (post-wrap).
enum class CurveWrapMode {
    Clamp,    // holds the first / last key's value
    Loop,     // repeats the keyed span
    PingPong  // repeats the keyed span, every other repetition backwards
};

// A float over time, shaped by keyframes. Between two keys the curve is a cubic Hermite
// spline: it passes through both values, leaving the first key with its outTangent and
// arriving at the second with its inTangent (slopes in value per second, so they are scaled
// by the segment's length). An infinite tangent on either side makes that segment a step that
// holds the first key's value. A curve with one key is that key's value everywhere; a curve
// without keys is 0.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; of several keys at the same time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1), continued flat outside them.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1): both tangents are zero.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // `value` from t0 to t1 (and, clamped, everywhere).
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t keyCount() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    // Replaces every key (sorted; first of equal times kept).
    void setKeys(std::vector<Keyframe> keys);
    // Inserts a key in time order and returns its index; -1 (curve unchanged) when a key
    // already sits at that time.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }
    bool removeKey(std::size_t index);

    // Time of the first and last key (0 for a curve without keys).
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    CurveWrapMode preWrapMode() const { return preWrap_; }
    CurveWrapMode postWrapMode() const { return postWrap_; }
    void setPreWrapMode(CurveWrapMode mode) { preWrap_ = mode; }
    void setPostWrapMode(CurveWrapMode mode) { postWrap_ = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

  private:
    // Maps a time outside the keyed span into it, as the wrap modes say.
    float wrapTime(float time) const;

    std::vector<Keyframe> keys_;
    CurveWrapMode preWrap_ = CurveWrapMode::Clamp;
    CurveWrapMode postWrap_ = CurveWrapMode::Clamp;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CurveWrapMode> {
    static constexpr std::array<std::pair<engine::CurveWrapMode, std::string_view>, 3> values{{
        {engine::CurveWrapMode::Clamp, "Clamp"},
        {engine::CurveWrapMode::Loop, "Loop"},
        {engine::CurveWrapMode::PingPong, "PingPong"},
    }};
};

// The scene-file form of a curve; here so every field of this type finds its codec.
#include "engine/anim/AnimationCurveCodec.h"
