#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Input.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneEntry.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Json.h"
#include "engine/routine/RoutineClock.h"
#include "engine/services/AppSettings.h"
#include "engine/services/GraphicsDevice.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class Application;
class FrameRenderer;
class Preferences;

// What a runtime starts with. Anything left empty gets a headless default.
struct RuntimeConfig {
    AppSettings app;
    LayerTable layers = LayerTable::standard();
    std::vector<SceneEntry> buildList;
    std::filesystem::path contentFolder;       // scene files and templates are relative to it
    std::unique_ptr<UrlOpener> urlOpener;      // default: records URLs instead of opening them
    std::unique_ptr<GraphicsDevice> graphics;  // default: a headless device
    std::unique_ptr<InputSource> input;        // default: none (nothing held)
};

// Draws a frame; the window front end implements it. Headless runs have none.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void render(Runtime& runtime) = 0;
    // The last frame drawn, when the renderer keeps it readable; empty otherwise.
    virtual ScreenImage lastFrame() { return {}; }
};

// The engine: owns the scenes and the services and runs the frame loop. The frame, step by
// step with the world systems in their places, is written out once, in SystemSlot.h.
class Runtime {
  public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game's static-style services (record store, constants) talk to: the
    // one running a frame, a focus or pause change or its own teardown right now, else the
    // most recently constructed one that is still alive.
    static Runtime* current();

    void runFrame(double unscaledDeltaSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    Application& app() { return *app_; }
    GraphicsDevice& graphics() { return *graphics_; }
    const LayerTable& layers() const { return layers_; }
    const std::filesystem::path& contentFolder() const { return contentFolder_; }
    void setInputSource(std::unique_ptr<InputSource> source) { inputSource_ = std::move(source); }
    InputSource* inputSource() const { return inputSource_.get(); }
    // Not owned: the front end outlives the frames it draws.
    void setRenderer(FrameRenderer* renderer);
    // Pictures of drawn frames; answered by the renderer, or refused when there is none.
    ScreenCapture& screenCapture() { return screenCapture_; }

    // Scenes. Loads take effect at the start of the next frame; a failed load keeps the
    // current scene and logs why.
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view sceneName) const;
    bool loadScene(std::string_view sceneName);
    bool loadScene(int buildIndex);
    bool reloadActiveScene() { return loadScene(activeScene_->buildIndex()); }
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view sceneName);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    Scene& activeScene() { return *activeScene_; }
    // Objects kept across scene loads live here.
    Scene& persistentScene() { return *persistentScene_; }
    void keepAcrossLoads(SceneObject& object);
    // Builds a template (a path in the content folder) into the active scene, as if it had
    // been in the scene's file: all or nothing, then the creation steps of its active objects
    // run at once. Its root object, or nullptr with the reason (file, object, component,
    // field) in `error`.
    SceneObject* instantiate(const std::filesystem::path& templateFile, std::string& error);
    const std::string& lastSceneError() const { return lastSceneError_; }

    // Destruction happens at the end of the frame; until then the target still works.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    // Look-ups over the loaded scenes (the active one and the kept objects), in scene order.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    // The components findObjectsOfType<T>() finds, from a per-type list the runtime keeps as
    // components are added and destroyed: no scan of the scenes, no allocation per call. In
    // creation order (not scene order). The vector is refilled at the next call for T, so read
    // it at once; the pointers are borrowed for the current frame.
    template <class T>
    const std::vector<T*>& componentsOfType() {
        return lifecycle_.componentsOfType<T>();
    }
    SceneObject* findObject(std::string_view nameOrPath) const;

    // From the front end: focus and pause changes reach live components at once.
    void setApplicationFocus(bool focused);
    void setApplicationPaused(bool paused);
    // Runs the quit sequence (once): live components' onApplicationQuit, then the preferences
    // written.
    void shutdown();

    // The runtime's instance of a system, made on first use: T needs a constructor taking
    // the Runtime& and its place in the frame (kSlot). A place holds one system class: making
    // a second class for a taken place throws std::logic_error.
    template <PlacedSystem T>
    T& system();
    template <class T>
    T* findSystem() const;

    RoutineClock routineClock() const;
    Lifecycle& lifecycle() { return lifecycle_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    std::uint64_t nextSequence() { return ++sequence_; }
    std::int64_t frameCount() const { return time_.frameCount(); }

  private:
    // Tests reach the runtime's private knobs through it (defined with the tests).
    friend struct RuntimeTestAccess;

    struct PendingLoad {
        int buildIndex = -1;
    };

    struct PlacedEntry {
        SystemSlot slot;
        std::unique_ptr<RuntimeSystem> system;
    };

    void forEachSystem(void (RuntimeSystem::*hook)(Runtime&));
    // Throws when another system class already holds the place.
    void checkSlotFree(SystemSlot slot) const;
    void addSystem(SystemSlot slot, std::unique_ptr<RuntimeSystem> system);
    void applySceneChanges();
    void advanceAsyncLoads();
    // Builds a scene (not yet running) from its build-list entry; nullptr and an error on
    // failure.
    std::unique_ptr<Scene> buildScene(int buildIndex, const Json* document, std::string& error);
    void switchTo(std::unique_ptr<Scene> scene);
    void unloadScene(Scene& scene);
    void flushDestroyed();
    std::vector<Component*> componentsOfActiveObjects(const Scene& scene) const;
    std::vector<const Scene*> loadedScenes() const;

    Time time_;
    Input input_;
    LayerTable layers_;
    std::vector<SceneEntry> buildList_;
    std::filesystem::path contentFolder_;
    std::unique_ptr<InputSource> inputSource_;
    std::unique_ptr<GraphicsDevice> graphics_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Preferences> prefs_;
    FrameRenderer* renderer_ = nullptr;
    ScreenCapture screenCapture_;

    Lifecycle lifecycle_;
    DelayedCalls delayedCalls_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::optional<PendingLoad> pendingLoad_;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
    // Background loads are held at least this long (real time), as on a slow device.
    double simulatedLoadSeconds_ = 0.0;
    std::string lastSceneError_;

    std::vector<PlacedEntry> systems_;  // by place in the frame
    std::vector<Ref<SceneObject>> objectsToDestroy_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::uint64_t sequence_ = 0;
    bool shutDown_ = false;
};

template <class T>
T* Runtime::findSystem() const {
    for (const auto& entry : systems_) {
        if (auto* t = dynamic_cast<T*>(entry.system.get()))
            return t;
    }
    return nullptr;
}

template <PlacedSystem T>
T& Runtime::system() {
    // The class's own place first: one look along the short list and one cast that matches,
    // where findSystem tries a cast on every system before it (this is asked many times a
    // frame).
    for (const auto& entry : systems_) {
        if (entry.slot == T::kSlot) {
            if (auto* placed = dynamic_cast<T*>(entry.system.get()))
                return *placed;
            break;
        }
    }
    if (T* existing = findSystem<T>())
        return *existing;
    checkSlotFree(T::kSlot);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    addSystem(T::kSlot, std::move(created));
    return ref;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const Scene* scene : loadedScenes()) {
        for (std::size_t i = 0; i < scene->objectCount(); ++i) {
            const SceneObject* o = scene->objectAt(i);
            if (!includeInactive && !o->activeInHierarchy())
                continue;
            for (T* c : o->getComponents<T>())
                found.push_back(c);
        }
    }
    return found;
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
    for (const Scene* scene : loadedScenes()) {
        for (std::size_t i = 0; i < scene->objectCount(); ++i) {
            const SceneObject* o = scene->objectAt(i);
            if (!includeInactive && !o->activeInHierarchy())
                continue;
            if (T* c = o->getComponent<T>())
                return c;
        }
    }
    return nullptr;
}

}  // namespace engine
