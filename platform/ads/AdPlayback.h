#pragma once
// A rewarded video on screen. It plays for its length in real time (the network advances it
// from its pump), then it is finished and closable: the window draws it as a full-screen
// overlay with the seconds left and, once closable, a close control. A video cannot be closed
// before it ends. With closeWhenFinished (headless runs, where nobody presses the control) it
// closes itself the moment it ends.

namespace platform {

class AdPlayback {
  public:
    AdPlayback(double seconds, bool closeWhenFinished)
        : left_(seconds > 0.0 ? seconds : 0.0), closeWhenFinished_(closeWhenFinished) {}

    bool playing() const { return !finished_; }
    bool finished() const { return finished_; }
    bool closable() const { return finished_ && !closed_; }
    bool closed() const { return closed_; }
    double secondsLeft() const { return left_; }
    bool closesWhenFinished() const { return closeWhenFinished_; }

    // Advances real time; true if the video ended during this step.
    bool advance(double realDeltaSeconds) {
        if (finished_)
            return false;
        if (realDeltaSeconds > 0.0)
            left_ -= realDeltaSeconds;
        if (left_ > 1e-6)  // frame times add up with rounding; a microsecond left is the end
            return false;
        left_ = 0.0;
        finished_ = true;
        return true;
    }
    // The close control; true if the video was closable and is closed now.
    bool close() {
        if (!closable())
            return false;
        closed_ = true;
        return true;
    }

  private:
    double left_;
    bool closeWhenFinished_;
    bool finished_ = false;
    bool closed_ = false;
};

}  // namespace platform
