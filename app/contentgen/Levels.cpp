/*
 * Holds the table of levels and turns one entry into the scene JSON for that level. The result is
 * an object with a script and an adapter component, a start point as its first child and, where
 * the entry asks for it, a camera flight as its second. The parts refer to each other by ids built
 * from the level number, so an id changed in one place has to change wherever it is used.
 */
#include "app/contentgen/Levels.h"

#include <algorithm>

#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardWashables.h"

namespace app::contentgen {

using engine::Json;

// The table is built on the first call and shared by later ones. Objective ids have to match ids
// from yardWashables(): one without a match would still be listed in the level's objective, but no
// washable would be set to NeedsToBeWashed for it.
const std::vector<LevelSpec>& levels() {
    // Each level starts facing its first objective object from within the jet's reach,
    // pitched so that the first press of the spray lands on it: the water leaves the washer
    // a little below and right of the view's centre, so on flat objects the view looks a
    // little beyond their middle.
    static const std::vector<LevelSpec> all = {
        {.objective = {"doormat"},
         .start = {-2.4f, 0.0f, 2.2f},
         .heading = 0,
         .pitch = 24,
         .intro = true},
        {.objective = {"frontDoor", "mailbox"},
         .start = {-2.4f, 0.0f, 2.6f},
         .heading = 0,
         .pitch = 5},
        {.objective = {"benchSeat", "benchBack", "tableTop"},
         .start = {-4.5f, 0.0f, -4.6f},
         .heading = 0,
         .pitch = 18},
        {.objective = {"fence1", "fence2"},
         .start = {-6.0f, 0.0f, -4.75f},
         .heading = -90,
         .pitch = 12},
        {.objective = {"garageDoor", "fence3", "fence4"},
         .start = {3.2f, 0.0f, 3.0f},
         .heading = 31,
         .pitch = 6},
        {.objective = {"vanBack", "vanLeft", "vanFront", "vanRight"},
         .start = {3.0f, 0.0f, -5.0f},
         .heading = 20,
         .pitch = 10,
         .intro = true},
        {.objective = {"drive1", "drive2", "houseWall"},
         .start = {5.0f, 0.0f, 1.0f},
         .heading = 0,
         .pitch = 24,
         .vanMoved = true},
        {.objective = {"drive3", "garageDoor", "frontDoor", "doormat"},
         .start = {2.0f, 0.0f, -5.0f},
         .heading = 30,
         .pitch = 20,
         .vanMoved = true},
        {.objective = {"mailbox", "fence1", "fence2", "fence3", "fence4", "benchSeat", "tableTop",
                       "houseWall"},
         .start = {0.65f, 0.0f, -8.0f},
         .heading = 0,
         .pitch = 5,
         .vanMoved = true},
        {.objective = {"doormat", "frontDoor", "houseWall", "garageDoor", "mailbox", "fence1",
                       "fence2", "fence3", "fence4", "benchSeat", "benchBack", "tableTop", "drive1",
                       "drive2", "drive3"},
         .start = {-2.4f, 0.0f, 2.2f},
         .heading = 0,
         .pitch = 24,
         .intro = true,
         .vanMoved = true},
    };
    return all;
}

namespace {

// The flight ends at the start point's x and z with its heading and pitch, so moving a start in
// the table moves the end of its intro too. The first entry, starting at x -2.4 and z 2.2, flies
// from (-8.4, 6, -5.8) to (-2.4, 1.6, 2.2) in 4 seconds, while the pitch goes from 35 to 24 and
// the heading from 30 to 0.
Json intro(int level, const LevelSpec& spec) {
    // A short camera flight from above the street to the start point.
    const double duration = level == 10 ? 5.0 : 4.0;
    Json seq = object("level" + std::to_string(level) + "Intro", "Intro");
    Json player = component("SequencePlayer", "level" + std::to_string(level) + "Timeline");
    player["duration"] = duration;
    // The timeline doesn't start by itself; the level's script holds its id in TimeLine.
    player["playOnAwake"] = false;
    player["extrapolation"] = "None";
    // The easeInOut lists below read as time, value, time, value, so each channel has one key at 0
    // and one at the full duration.
    const double sx = spec.start[0];
    const double sz = spec.start[2];
    Json flight =
        Json{{"target", "cutCamera"},
             {"position", Json{{"x", Json{{"easeInOut", vec({0, sx - 6, duration, sx})}}},
                               {"y", Json{{"easeInOut", vec({0, 6, duration, 1.6})}}},
                               {"z", Json{{"easeInOut", vec({0, sz - 8, duration, sz})}}}}},
             {"rotation", Json{{"x", Json{{"easeInOut", vec({0, 35, duration, spec.pitch})}}},
                               {"y", Json{{"easeInOut", vec({0, 30, duration, spec.heading})}}}}}};
    Json skipButton = Json{{"target", "skipIntroBtn"}, {"activeFrom", 0}, {"activeTo", duration}};
    // The in-play buttons wait hidden while the camera flies; stopping the intro (at its end or
    // by Skip) puts them back.
    Json pauseButton = Json{{"target", "pauseBtn"}, {"activeFrom", duration}};
    Json nozzleButtons = Json{{"target", "nozzleButtons"}, {"activeFrom", duration}};
    player["tracks"] = Json::array({flight, skipButton, pauseButton, nozzleButtons});
    seq["components"] = Json::array({player});
    return seq;
}

}  // namespace

// Every washable in the yard gets a status for this level, not just the objective's, so the
// level's state doesn't depend on what an earlier one left behind. washedBefore holds plain
// washable ids, without the suffixes added below.
Json levelObject(int level, const LevelSpec& spec, const std::set<std::string>& washedBefore) {
    const std::string n = std::to_string(level);
    Json o = object("level" + n, "Level " + n);
    Json script = component("Level" + n + "Handler", "level" + n + "Script");
    script["PlayerPos"] = "level" + n + "Start";
    // The same flag decides whether the intro is added as a child further down, so this id is set
    // only when its timeline exists.
    script["TimeLine"] = spec.intro ? Json("level" + n + "Timeline") : Json(nullptr);
    Json objective = Json::array();
    for (const std::string& id : spec.objective)
        objective.push_back(id + "/washable");
    script["m_GameObjective"] = Json{{"m_WashingObjects", objective}};
    Json adapter = component("LevelAdapter", "level" + n + "Adapter");
    Json list = Json::array();
    for (const WashableSpec& w : yardWashables()) {
        const bool wanted =
            std::find(spec.objective.begin(), spec.objective.end(), w.id) != spec.objective.end();
        // The van's panels leave with the van once it has been washed.
        const bool vanPanel = w.parent == "van";
        // The objective wins over the other cases: garageDoor is wanted in the fifth entry and
        // again in the eighth, where it has to be dirty even if washedBefore contains it. In the
        // seventh entry drive1 needs washing, panels whose parent is the van are clean because
        // vanMoved is set, and drive3 remains dirty unless it was washed before.
        const char* status = wanted ? "NeedsToBeWashed"
                             : (washedBefore.count(w.id) || (vanPanel && spec.vanMoved))
                                 ? "IsClean"
                                 : "RemainsDirty";
        list.push_back(Json{{"Washable", w.id + "/switch"}, {"Status", status}});
    }
    adapter["WashablesActivation"] = list;
    o["components"] = Json::array({script, adapter});

    Json start = object("level" + n + "Start", "Player Start");
    start["position"] = vec3(spec.start);
    // The heading turns the start itself and the pitch goes on a child, so the start stays
    // upright. The fifth entry gives a turn of 31 about Y here and a tilt of 6 about X below it.
    start["rotation"] = vec({0, spec.heading, 0});
    Json pitch = object("level" + n + "StartPitch", "Camera Pitch");
    pitch["rotation"] = vec({spec.pitch, 0, 0});
    start["children"] = Json::array({pitch});
    Json children = Json::array({start});
    if (spec.intro)
        children.push_back(intro(level, spec));
    o["children"] = children;
    return o;
}

}  // namespace app::contentgen
