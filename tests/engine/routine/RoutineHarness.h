#pragma once
// Drives a RoutineSet by hand the way the engine's frame loop does, and keeps a log of what the
// test routines did, each line stamped with the frame and the point of the frame it ran at
// ("f2:after", "f2:end", or "f0:update" for code run outside a pass, e.g. by start()).

#include <string>
#include <utility>
#include <vector>

#include "ErrorSinkCapture.h"
#include "LifetimeProbe.h"
#include "engine/routine/RoutineSet.h"

namespace engine::test {

class RoutineHarness {
  public:
    enum class Stage { Update, AfterUpdate, EndOfFrame };

    RoutineClock clock;
    double timeScale = 1.0;
    Stage stage = Stage::Update;
    std::vector<std::string> log;
    // Last, so it goes first: routines destroyed with it may still note into the log.
    RoutineSet set;

    // Moves the clock into the next frame; game time moves by dt times the time scale.
    void beginFrame(double dt = 0.25) {
        ++clock.frame;
        clock.gameTime += dt * timeScale;
        clock.realTime += dt;
        stage = Stage::Update;
    }
    void afterUpdate() {
        stage = Stage::AfterUpdate;
        set.resume(ResumePhase::AfterUpdate, clock);
    }
    void endOfFrame() {
        stage = Stage::EndOfFrame;
        set.resume(ResumePhase::EndOfFrame, clock);
        stage = Stage::Update;
    }
    // Both passes of the current frame, without moving the clock.
    void finishFrame() {
        afterUpdate();
        endOfFrame();
    }
    // A whole frame: the clock moves on, then both passes run.
    void frame(double dt = 0.25) {
        beginFrame(dt);
        finishFrame();
    }
    void frames(int count, double dt = 0.25) {
        for (int i = 0; i < count; ++i) {
            frame(dt);
        }
    }

    RoutineId start(Routine routine) { return set.start(std::move(routine), clock); }

    std::string stamp() const {
        const char* names[] = {"update", "after", "end"};
        // Built with append: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
        std::string text = "f";
        text.append(std::to_string(clock.frame)).append(":").append(names[static_cast<int>(stage)]);
        return text;
    }
    void note(const std::string& what) { log.push_back(what + "@" + stamp()); }
};

}  // namespace engine::test
