#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// The old-style animation player: a list of clips that pose this object and its children,
// one clip playing at a time, advancing in game time (stands still at time scale 0).
//
//   {"class": "LegacyAnimation", "clip": "Idle", "playAutomatically": true,
//    "clips": [{"name": "Idle", "length": 2, "wrapMode": "Loop",
//               "curves": [{"position": {"y": {"keys": [[0, 0], [1, 0.1], [2, 0]]}}}]}]}
class LegacyAnimation : public Component {
    KORVANE_COMPONENT(LegacyAnimation)

    std::vector<AnimationClip> clips;
    // The clip play() plays.
    std::string clip;
    // Plays the default clip before the first frame step (onStart).
    bool playAutomatically = true;

    static void describe(ComponentTypeBuilder<LegacyAnimation>& t);

    // Plays the default clip from its start; false when there is no clip by that name.
    bool play();
    // Plays the named clip from its start, stopping any other; false (nothing changes) for an
    // unknown name.
    bool play(const std::string& name);
    // Stops whatever plays and rewinds it; the pose stays where it was.
    void stop();
    // Stops the named clip if it is the one playing.
    void stop(const std::string& name);
    bool isPlaying() const { return !playing_.empty(); }
    bool isPlaying(const std::string& name) const { return !playing_.empty() && playing_ == name; }
    // Seconds the playing clip has played (before wrapping); 0 when none plays.
    double time() const { return time_; }

    const AnimationClip* findClip(const std::string& name) const;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    // Named operations take at most one argument and return nothing.
    void playDefault() { play(); }
    void playClip(std::string name) { play(name); }
    void stopAll() { stop(); }
    void advance(double seconds);

    std::string playing_;
    double time_ = 0.0;
};

}  // namespace engine
