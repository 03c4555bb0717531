/*
 * Assembles the gameplay scene as one JSON list of objects and turns it into the text of the scene
 * file. Parts refer to each other by id strings, often before the object named has been added, so
 * an id changed in one place must be changed wherever it is used. gamePlayScene() fixes the order
 * of the objects, and gamePlaySceneText() puts a header above the laid-out result.
 */
#include "app/contentgen/GamePlaySceneGenerator.h"

#include <set>
#include <sstream>
#include <string>

#include "app/contentgen/GameplayUi.h"
#include "app/contentgen/JsonLayout.h"
#include "app/contentgen/Levels.h"
#include "app/contentgen/PlayerRig.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/VanModel.h"
#include "app/contentgen/YardScenery.h"
#include "app/contentgen/YardWashables.h"

namespace app::contentgen {

using engine::Json;

Json gamePlayScene() {
    Json objects = Json::array();

    // Shared references first: they register before the gameplay handler.
    Json refs = object("levelReferences", "Level References");
    Json references = component("LevelReferences", "references");
    references["WashableVan"] = "van";
    references["NewPosAfterClean"] = "vanParking";
    refs["components"] = Json::array({references});
    objects.push_back(refs);

    Json handler = object("gameplay", "GamePlay");
    Json h = component("GamePlayHandler", "handler");
    h["Preview_RemainingAlpha"] = "preview";
    h["MachineSpray"] = "spray";
    h["Player"] = "player";
    h["CutCam"] = "cutCam";
    Json all = Json::array();
    // Entry 0 is level1Script, entry 1 level2Script and so on; the numbers must agree with those
    // passed to levelObject() below.
    for (std::size_t i = 0; i < levels().size(); ++i)
        all.push_back("level" + std::to_string(i + 1) + "Script");
    h["AllLevels"] = all;
    Json preview = component("Paint3D_PreviewRemainingAlpha", "preview");
    preview["previewAuto"] = false;
    preview["previewDelay"] = 5;
    handler["components"] = Json::array({h, preview});
    objects.push_back(handler);

    Json audio = object("audio", "Audio");
    audio["components"] = Json::array({component("AudioManager", "audioManager")});
    objects.push_back(audio);

    objects.push_back(yardScenery());
    objects.push_back(van());
    // Only a position and a rotation: a marker that NewPosAfterClean names as the van's place
    // after the wash.
    Json parking = object("vanParking", "Van After Wash");
    parking["position"] = vec({-3, 0, -9.5});
    parking["rotation"] = vec({0, 90, 0});
    objects.push_back(parking);
    for (const WashableSpec& w : yardWashables())
        objects.push_back(washableObject(w));

    // The rig is built from the first level, so the level list must not be empty.
    objects.push_back(playerRig(levels().front()));
    Json cut = object("cutCamera", "Intro Camera");
    cut["active"] = false;
    cut["position"] = vec({0, 6, -12});
    // The handler's CutCam names this component's id, not the id of the object holding it.
    Json cutCam = component("Camera", "cutCam");
    cutCam["fieldOfView"] = 55;
    cutCam["backgroundColor"] = vec({0.52, 0.7, 0.92, 1});
    cut["components"] = Json::array({cutCam});
    objects.push_back(cut);
    objects.push_back(gameplayUi());

    // Collects the objectives of the levels already written; a set, so an object washed in several
    // levels is held once.
    std::set<std::string> washed;
    for (std::size_t i = 0; i < levels().size(); ++i) {
        const LevelSpec& level = levels()[i];
        // Written before the level's own objectives are added: level 1 gets an empty set and level
        // 3 the objectives of levels 1 and 2. Adding them first would make a level's own targets
        // look washed already.
        objects.push_back(levelObject(static_cast<int>(i + 1), level, washed));
        washed.insert(level.objective.begin(), level.objective.end());
    }
    return Json{{"objects", objects}};
}

std::string gamePlaySceneText() {
    std::ostringstream out;
    // These comment lines are not standard JSON, so whatever reads the file must accept them. The
    // word "ten" is fixed text and does not follow the level list.
    out << "// The gameplay scene: the yard, the player with the pressure washer, the gameplay UI\n"
           "// and the ten levels. Written by korvane-contentgen (app/contentgen); edit the\n"
           "// generator and run it again rather than editing this file.\n";
    out << layoutJson(gamePlayScene()) << "\n";
    return out.str();
}

}  // namespace app::contentgen
