#pragma once

namespace tween {

// The property a tween drives on its target. A track takes the target's value when the tween
// starts playing and from then on puts the target at
//   start + (end - start) * (loopOffset + progress)
// where progress is the eased progress of the current loop (it may swing past 0..1) and
// loopOffset counts the loops an incremental tween has already added.
class TweenTrack {
  public:
    virtual ~TweenTrack() = default;

    // The target, or nullptr once it has been destroyed. Only its identity is used.
    virtual const void* target() const = 0;
    // Takes the target's current value as the start value.
    virtual void begin() = 0;
    virtual void apply(float progress, int loopOffset) = 0;
};

}  // namespace tween
