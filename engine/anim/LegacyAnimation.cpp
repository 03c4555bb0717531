/*
 * Plays one clip at a time by posing this object's transform. The shared state is the playing
 * clip's name, empty when stopped, and its unwrapped time. play sets both and poses the clip at 0,
 * onUpdate passes the frame's time to advance, and stop resets both without touching the pose.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

void LegacyAnimation::describe(ComponentTypeBuilder<LegacyAnimation>& t) {
    t.field("clips", &LegacyAnimation::clips)
        .field("clip", &LegacyAnimation::clip)
        .field("playAutomatically", &LegacyAnimation::playAutomatically)
        .operation("Play", &LegacyAnimation::playDefault)
        .operation("PlayClip", &LegacyAnimation::playClip)
        .operation("Stop", &LegacyAnimation::stopAll);
}

const AnimationClip* LegacyAnimation::findClip(const std::string& name) const {
    for (const AnimationClip& c : clips) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

bool LegacyAnimation::play() {
    return play(clip);
}

bool LegacyAnimation::play(const std::string& name) {
    const AnimationClip* found = findClip(name);
    if (!found)
        return false;
    // Missing paths are only logged; the clip plays all the same.
    for (const std::string& path : found->missingPaths(transform())) {
        Log::get().warning("LegacyAnimation on '" + object().name() + "': clip '" + name +
                           "' animates '" + path + "', which is not a child of this object");
    }
    playing_ = name;
    time_ = 0.0;
    found->sample(transform(), 0.0f);
    return true;
}

void LegacyAnimation::stop() {
    playing_.clear();
    time_ = 0.0;
}

void LegacyAnimation::stop(const std::string& name) {
    if (isPlaying(name))
        stop();
}

void LegacyAnimation::onStart() {
    // A clip that was already started before onStart is not restarted.
    if (playAutomatically && !isPlaying() && !clip.empty())
        play();
}

void LegacyAnimation::onUpdate() {
    advance(runtime().time().deltaTime());
}

void LegacyAnimation::advance(double seconds) {
    if (playing_.empty() || seconds <= 0.0)
        return;
    // Looked up by name on every step, because clips is public and a stored pointer could dangle
    // once the list changes.
    const AnimationClip* playing = findClip(playing_);
    if (!playing) {
        // The clip was removed from the list while it played.
        stop();
        return;
    }
    time_ += seconds;
    // Sampling comes before the end check, so a Once clip is still posed on the step that passes
    // its end: with duration 2, a step from 1.9 to 2.1 poses it and then stops.
    playing->sample(transform(), playing->wrappedTime(time_));
    if (playing->wrapMode == ClipWrapMode::Once && time_ >= playing->duration())
        stop();
}

}  // namespace engine
