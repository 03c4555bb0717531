#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "app/play/WalkGrid.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Runtime;
class ScriptedInput;
class SceneObject;
}  // namespace engine
namespace paint {
class TexelSurfaceMap;
}
namespace game {
class Paint3D_ObjectToBeWashed;
}

namespace app {

// A scripted player for headless runs: it plays the loaded level through the input path alone,
// as a person would with mouse and keyboard. It walks ("Horizontal"/"Vertical") to each
// objective object that is not clean yet, looks ("Mouse X"/"Mouse Y") so that the jet points at
// the dirt it can still see on the object (it reads the object's dirt mask, which is what the
// screen shows), holds Mouse0 to spray until the object shines, and moves on, until the
// level-complete screen opens. It selects the jet with C when another nozzle is in hand and
// taps Tab to show the remaining dirt when it starts on an object.
//
// Call beforeFrame() before and afterFrame() after each frame. It prints one progress line per
// second of game time and the finish time.
class Autoplayer {
  public:
    Autoplayer(engine::Runtime& runtime, engine::ScriptedInput& input, std::ostream& out);
    ~Autoplayer();

    void beforeFrame();
    void afterFrame();
    // The level-complete screen is open.
    bool levelComplete() const { return complete_; }

  private:
    struct Target {
        engine::Ref<game::Paint3D_ObjectToBeWashed> object;
        std::shared_ptr<const paint::TexelSurfaceMap> map;
        int width = 0;
        int height = 0;
    };
    struct Avoid {
        engine::Vec3 point;
        double until;
    };

    void idle();
    game::Paint3D_ObjectToBeWashed* chooseObject();
    // The world point of the dirt on the target to wash next, if any is visible.
    std::optional<engine::Vec3> chooseDirt(Target& target, const engine::Vec3& near);
    void drive(const engine::Vec3& dirt, const engine::Vec3& normal);
    // The nozzle in hand, and the emitter of its water whose aim the player follows.
    engine::SceneObject* activeNozzle() const;
    engine::SceneObject* activeJet() const;
    void report();

    engine::Runtime& rt_;
    engine::ScriptedInput& input_;
    std::ostream& out_;
    std::optional<Target> target_;
    std::optional<engine::Vec3> dirt_;
    engine::Vec3 approach_{0.0f, 0.0f, -1.0f};
    engine::Vec3 lastAim_{0.0f};
    int framesOnDirt_ = 0;
    int decideIn_ = 0;
    int nozzleWait_ = 0;
    std::optional<WalkGrid> grid_;
    std::vector<engine::Vec3> way_;
    engine::Vec3 plannedGoal_{0.0f};
    int replanIn_ = 0;
    engine::Vec3 lastFeet_{0.0f};
    int stillFrames_ = 0;
    int wiggleFrames_ = 0;
    int wiggleSide_ = 1;
    std::vector<Avoid> avoid_;
    long long lastReport_ = 0;
    bool complete_ = false;
};

}  // namespace app
