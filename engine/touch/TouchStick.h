#pragma once

#include "engine/math/Math.h"

namespace engine {

// A floating move stick: its centre is where the finger landed, and dragging away from it
// gives a direction. Positions are screen pixels (origin bottom-left).
class TouchStick {
  public:
    // The stick's value for a finger `offset` pixels from the centre of a stick of `radius`
    // pixels: zero inside the dead zone (a share of the radius), then growing from 0 at the
    // dead zone's edge to 1 at the rim, in the finger's direction, never longer than 1.
    static Vec2 valueFor(Vec2 offset, float radius, float deadZone);

    void setRadius(float radius) { radius_ = radius > 0.0f ? radius : 1.0f; }
    float radius() const { return radius_; }
    void setDeadZone(float share);
    float deadZone() const { return deadZone_; }
    // How far out (a share of the radius) the finger must be for running.
    void setRunShare(float share) { runShare_ = share; }

    void begin(Vec2 at);
    void moveTo(Vec2 at);
    void end();
    bool active() const { return active_; }

    // "Horizontal"/"Vertical" in -1..1, inside the unit circle; zero when not held.
    Vec2 value() const;
    // Pushed (nearly) all the way out.
    bool running() const;
    Vec2 origin() const { return origin_; }
    // Where the knob is drawn: the finger, kept within the rim.
    Vec2 knob() const;

  private:
    float radius_ = 100.0f;
    float deadZone_ = 0.15f;
    float runShare_ = 0.95f;
    bool active_ = false;
    Vec2 origin_{0.0f, 0.0f};
    Vec2 finger_{0.0f, 0.0f};
};

}  // namespace engine
