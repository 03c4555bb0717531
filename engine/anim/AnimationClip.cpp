/*
 * Turns playing time into poses. The caller first folds elapsed seconds into clip time with
 * wrappedTime(), then hands that to sample(), which does no wrapping of its own. Paths are looked
 * up again at each sample, so changes to the hierarchy take effect at the next one.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// The transform a binding poses, or nullptr when its path names nothing.
Transform* boundTransform(Transform& root, const std::string& path) {
    // An empty path means the root itself, which is why missingPaths() passes over such bindings.
    return path.empty() ? &root : root.find(path);
}

}  // namespace

void AnimationClip::describeFields(FieldList<AnimationClip>& fields) {
    fields.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("wrapMode", &AnimationClip::wrapMode)
        .field("curves", &AnimationClip::curves);
}

float AnimationClip::duration() const {
    if (length > 0.0f)
        return length;
    float end = 0.0f;
    for (const ClipBinding& binding : curves)
        end = std::max(end, binding.endTime());
    return end;
}

float AnimationClip::wrappedTime(double elapsed) const {
    const double end = duration();
    const double t = std::max(0.0, elapsed);
    // Without a length or keys there is no duration, and fmod by zero would give NaN.
    if (end <= 0.0)
        return 0.0f;
    switch (wrapMode) {
        case ClipWrapMode::Loop:
            return static_cast<float>(std::fmod(t, end));
        case ClipWrapMode::PingPong: {
            // For a 2 s clip, 3 s elapsed gives offset 3, folded back to 4 - 3 = 1.
            const double offset = std::fmod(t, 2.0 * end);
            return static_cast<float>(offset <= end ? offset : 2.0 * end - offset);
        }
        case ClipWrapMode::Once:
        case ClipWrapMode::ClampForever:
            break;
    }
    return static_cast<float>(std::min(t, end));
}

void AnimationClip::sample(Transform& root, float time) const {
    for (const ClipBinding& binding : curves) {
        if (Transform* target = boundTransform(root, binding.path))
            binding.apply(*target, time);
    }
}

std::vector<std::string> AnimationClip::missingPaths(const Transform& root) const {
    std::vector<std::string> missing;
    for (const ClipBinding& binding : curves) {
        if (!binding.path.empty() && !root.find(binding.path))
            missing.push_back(binding.path);
    }
    return missing;
}

}  // namespace engine
