/*
 * Keeps keyframes sorted by time with no two at the same time, and samples a value from them. The
 * constructor and setKeys go through sortedUnique, while addKey inserts in place; the binary
 * searches in addKey and evaluate depend on that order. evaluate settles curves with no key or one
 * key first, lets wrapTime bring an outside time into the keyed span, then blends the two
 * surrounding keys with hermite.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Sorted by time, stable, so the first of several keys at one time is the one kept.
std::vector<Keyframe> sortedUnique(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), earlier);
    // unique only drops neighbours, so the sort has to come first.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    return keys;
}

// Cubic Hermite between two keys at normalised time s in [0, 1]; tangents are per second, so
// they are scaled by the segment length.
float hermite(const Keyframe& a, const Keyframe& b, float s) {
    const float length = b.time - a.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * length * a.outTangent + h01 * b.value + h11 * length * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(sortedUnique(std::move(keys))) {}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 3) the slope is 1.5 at both keys. Equal times would divide by zero; the
    // slope is then 0 and only the first key survives, which leaves a constant v0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    keys_ = sortedUnique(std::move(keys));
}

int AnimationCurve::addKey(const Keyframe& key) {
    // The first key not earlier than the new one is both the only possible duplicate and the place
    // to insert.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    if (at != keys_.end() && at->time == key.time)
        return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

bool AnimationCurve::removeKey(std::size_t index) {
    if (index >= keys_.size())
        return false;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// Needs at least one key; evaluate checks that before calling.
float AnimationCurve::wrapTime(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    CurveWrapMode mode;
    if (time < start)
        mode = preWrap_;
    else if (time > end)
        mode = postWrap_;
    else
        return time;
    const float length = end - start;
    // The remainder of an infinite time would be NaN, so such a time is clamped to the nearer end
    // in every mode.
    if (mode == CurveWrapMode::Clamp || length <= 0.0f || !std::isfinite(time))
        return std::clamp(time, start, end);
    if (mode == CurveWrapMode::Loop) {
        // fmod keeps the sign of the time difference. With keys from 0 to 2, time -0.5 gives -0.5,
        // and adding the length gives 1.5.
        float offset = std::fmod(time - start, length);
        if (offset < 0.0f)
            offset += length;
        return start + offset;
    }
    // One cycle runs there and back, so it is twice the length. With keys from 0 to 2, time 3 has
    // offset 3, which mirrors to 4 - 3 = 1.
    float offset = std::fmod(time - start, 2.0f * length);
    if (offset < 0.0f)
        offset += 2.0f * length;
    return start + (offset <= length ? offset : 2.0f * length - offset);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    // NaN fails every comparison, so it would pass the end checks below and make upper_bound
    // return end().
    if (keys_.size() == 1 || std::isnan(time))
        return keys_.front().value;
    const float t = wrapTime(time);
    // These two returns leave t strictly between the first and last key, so both next and next - 1
    // are valid keys.
    if (t <= keys_.front().time)
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;
    // The first key later than t; the segment is the key before it and this one.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t, 0, 0, 0}, earlier);
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // An infinite tangent would turn the hermite sum into infinity or NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    return hermite(a, b, (t - a.time) / (b.time - a.time));
}

}  // namespace engine
