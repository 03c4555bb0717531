#pragma once

namespace app {

// What a front end adds to the shared run loop (GameLoop): how a frame is run and presented,
// and its own work around each frame. The headless game steps a fixed 1/60 s and does nothing
// else; the window takes its events, measures real frame times and shows each frame.
class FrameHost {
  public:
    virtual ~FrameHost() = default;

    // The frame run before the first scene is loaded, when a run goes straight to a level.
    virtual void runOpeningFrame() = 0;
    // One frame of the loop.
    virtual void runFrame() = 0;

    // Whether the front end has what it came for (the benchmark has timed all its frames);
    // checked before every frame.
    virtual bool finished() const { return false; }
    // Before a frame, ahead of the input script: the window's events. A quit asked for here
    // ends the run before the frame.
    virtual void beforeFrame() {}
    // After the input script and before the scripted player's hands.
    virtual void prepareFrame() {}
    // After a frame the run goes on from (pacing to the frame-rate target).
    virtual void afterFrame() {}
    // Once the run has ended, before the runtime shuts down: the window's benchmark report and
    // screenshot. Not called when the first scene did not load.
    virtual void beforeShutdown() {}
};

}  // namespace app
