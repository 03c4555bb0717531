/*
 * Turns a scene choice or a reload into a request on the current runtime; with no runtime it logs
 * an error and returns false.
 */
#include "game/flow/SceneHandler.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace game {

namespace {

engine::Runtime* runtimeFor(const char* operation) {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime)
        engine::Log::get().error(std::string("SceneHandler.") + operation +
                                 ": no running engine to load a scene in");
    return runtime;
}

}  // namespace

bool SceneHandler::LoadNewScene(AllScenes scene) {
    engine::Runtime* runtime = runtimeFor("LoadNewScene");
    if (!runtime)
        return false;
    const std::string_view name = SceneNameOf(scene);
    // An empty name marks a value with no scene; its number is logged, since there is no name to
    // print.
    if (name.empty()) {
        engine::Log::get().error("SceneHandler.LoadNewScene: " +
                                 std::to_string(static_cast<int>(scene)) + " is not a scene");
        return false;
    }
    return runtime->loadScene(name);
}

// Without a runtime the && stops before the call and the result is false.
bool SceneHandler::ReloadActiveScene() {
    engine::Runtime* runtime = runtimeFor("ReloadActiveScene");
    return runtime && runtime->reloadActiveScene();
}

}  // namespace game
