/*
 * Drives one engine instance: the frame loop, scene loading and switching, world systems, deferred
 * destruction and application events. Requests made during a frame are recorded and carried out at
 * fixed points: loads wait for applySceneChanges before the frame's updates, and destroyed objects
 * wait in queues for flushDestroyed after the end-of-frame routines. Unloading and flushing both
 * retire components, which runs onDestroy, then untrack them, and then free them; in another order
 * lifecycle_ would be left pointing at freed components.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/services/Application.h"
#include "engine/services/HeadlessGraphicsDevice.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RecordingUrlOpener.h"

namespace engine {

namespace {
// Live runtimes in construction order; the last is the current one. A runtime leaves the list
// when it is destroyed, in whatever order that happens, so current() never names a dead one.
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> runtimes;
    return runtimes;
}

// Runtimes that are running code of their components right now (a frame, a focus change,
// their own teardown), innermost last: while one is, it is the current one, so its
// components reach their own runtime's services even when a newer runtime is alive.
std::vector<Runtime*>& actingRuntimes() {
    static std::vector<Runtime*> runtimes;
    return runtimes;
}

// Keeps a runtime on the acting stack for the length of a block, even when an exception leaves it.
// The destructor pops whatever is last, so scopes must be nested; a copy would pop twice.
class ActingScope {
  public:
    explicit ActingScope(Runtime& runtime) { actingRuntimes().push_back(&runtime); }
    ~ActingScope() { actingRuntimes().pop_back(); }
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;
};
}  // namespace

// The acting stack wins over age. With A built before B, code running inside A.runFrame() gets A,
// while a call made outside both gets B.
Runtime* Runtime::current() {
    if (!actingRuntimes().empty())
        return actingRuntimes().back();
    const auto& runtimes = liveRuntimes();
    return runtimes.empty() ? nullptr : runtimes.back();
}

Runtime::Runtime(RuntimeConfig config)
    : layers_(std::move(config.layers)),
      buildList_(std::move(config.buildList)),
      contentFolder_(std::move(config.contentFolder)),
      inputSource_(std::move(config.input)),
      graphics_(config.graphics ? std::move(config.graphics)
                                : std::make_unique<HeadlessGraphicsDevice>()) {
    std::unique_ptr<UrlOpener> opener =
        config.urlOpener ? std::move(config.urlOpener) : std::make_unique<RecordingUrlOpener>();
    app_ = std::make_unique<Application>(std::move(config.app), std::move(opener));
    prefs_ = std::make_unique<Preferences>(app_->persistentDataPath() / "prefs.json");
    // Position -1 means no build-list entry, so loadScene turns down a reload of this scene. It is
    // set running by hand because it does not pass through switchTo.
    activeScene_ = std::make_unique<Scene>(*this, "Untitled", -1);
    activeScene_->running_ = true;
    persistentScene_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistentScene_->running_ = true;
    // Registered once services and scenes exist: if one of those steps threw, the destructor would
    // not run and an earlier entry would stay in the list.
    liveRuntimes().push_back(this);
    RoutineSet::setErrorSink([](const std::string& message) { Log::get().error(message); });
}

Runtime::~Runtime() {
    ActingScope acting(*this);
    shutdown();
    unloadScene(*activeScene_);
    unloadScene(*persistentScene_);
    // Systems go after the scenes: components may still talk to them while being destroyed.
    systems_.clear();
    // Callers may still hold these operations, so dropping the list would not be enough to end a
    // worker; waiting makes sure the listed reads are over.
    for (auto& op : asyncLoads_) {
        if (op->document_.valid())
            op->document_.wait();
    }
    std::erase(liveRuntimes(), this);
}

void Runtime::shutdown() {
    if (shutDown_)
        return;
    // Set before the broadcast, so a component that calls shutdown() from its quit handler returns
    // at once instead of starting the sequence again.
    shutDown_ = true;
    {
        // Live components see the quit while everything is still in place.
        ActingScope acting(*this);
        lifecycle_.broadcastQuit();
    }
    prefs_->onQuit();
}

RoutineClock Runtime::routineClock() const {
    return RoutineClock{time_.frameCount(), time_.time(), time_.unscaledTime()};
}

// The screen capture's reader holds the raw pointer too, so both uses are replaced together.
// Passing nullptr clears both, which has to happen before the renderer goes away.
void Runtime::setRenderer(FrameRenderer* renderer) {
    renderer_ = renderer;
    if (renderer)
        screenCapture_.setLastFrameReader([renderer] { return renderer->lastFrame(); });
    else
        screenCapture_.setLastFrameReader({});
}

// The steps are numbered as in the frame list of SystemSlot.h.
void Runtime::runFrame(double unscaledDeltaSeconds) {
    ActingScope acting(*this);
    time_.beginFrame(unscaledDeltaSeconds);  // 1
    input_.beginFrame(inputSource_.get());   // 2
    // Runs after the clock has moved, because background loads compare their ready time with it,
    // and before the component steps, so a new scene takes part in this frame.
    applySceneChanges();                     // 3

    const int fixedSteps = time_.takeDueFixedSteps();  // 4
    for (int i = 0; i < fixedSteps; ++i) {
        time_.beginFixedStep();
        lifecycle_.runFixedStep();
        forEachSystem(&RuntimeSystem::afterFixedStep);
        time_.endFixedStep();
    }

    lifecycle_.runStarts();                                               // 5
    lifecycle_.runUpdate();                                               // 6
    lifecycle_.resumeRoutines(ResumePhase::AfterUpdate, routineClock());  // 7
    delayedCalls_.runDue(time_.time(), time_.frameCount());
    forEachSystem(&RuntimeSystem::afterUpdate);
    lifecycle_.runLateUpdate();  // 8
    screenCapture_.beginDraw();  // 9
    if (renderer_)
        renderer_->render(*this);
    screenCapture_.endDraw(renderer_ != nullptr);
    lifecycle_.resumeRoutines(ResumePhase::EndOfFrame, routineClock());  // 10
    // Comes after the end-of-frame routines, so they can still use objects destroyed earlier in
    // the frame; the systems' endOfFrame hooks then see scenes without them.
    flushDestroyed();                                                    // 11
    forEachSystem(&RuntimeSystem::endOfFrame);
    prefs_->onFrameEnd(time_.unscaledTime());  // 12
}

// Relies on systems_ being sorted by place. With places 2 and 5, if the hook at 2 makes a system
// for 3, that one is called next and then 5; one made for 1 waits for the next pass.
void Runtime::forEachSystem(void (RuntimeSystem::*hook)(Runtime&)) {
    // Place by place rather than by index: a hook may make another system, which joins at its
    // own place and takes part in this pass when that place is still ahead.
    std::optional<SystemSlot> done;
    while (true) {
        const auto next = std::find_if(systems_.begin(), systems_.end(), [&](const auto& entry) {
            return !done || entry.slot > *done;
        });
        if (next == systems_.end())
            return;
        // Noted before the call, because an insertion during the hook can move the vector's
        // storage and make `next` invalid.
        done = next->slot;
        (next->system.get()->*hook)(*this);
    }
}

void Runtime::checkSlotFree(SystemSlot slot) const {
    const bool taken = std::any_of(systems_.begin(), systems_.end(),
                                   [slot](const auto& entry) { return entry.slot == slot; });
    if (taken) {
        throw std::logic_error("two world system classes declare frame place " +
                               std::to_string(static_cast<int>(slot)) +
                               "; each place holds one (see SystemSlot.h)");
    }
}

void Runtime::addSystem(SystemSlot slot, std::unique_ptr<RuntimeSystem> system) {
    // Checked again: the new system's constructor may have made systems of its own.
    checkSlotFree(slot);
    // Inserting before the first higher place keeps the order forEachSystem depends on: adding 3
    // to 2 and 5 gives 2, 3, 5.
    const auto at = std::find_if(systems_.begin(), systems_.end(),
                                 [slot](const auto& entry) { return entry.slot > slot; });
    systems_.insert(at, PlacedEntry{slot, std::move(system)});
}

// ---- scenes -------------------------------------------------------------------------------

int Runtime::buildIndexOf(std::string_view sceneName) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == sceneName)
            return static_cast<int>(i);
    }
    return -1;
}

bool Runtime::loadScene(std::string_view sceneName) {
    const int index = buildIndexOf(sceneName);
    if (index < 0) {
        lastSceneError_ = "scene '" + std::string(sceneName) + "' is not in the build list";
        Log::get().error(lastSceneError_);
        return false;
    }
    return loadScene(index);
}

bool Runtime::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        lastSceneError_ = "no scene at build position " + std::to_string(buildIndex);
        Log::get().error(lastSceneError_);
        return false;
    }
    // One slot, not a queue: a later request replaces an earlier one still waiting. True means
    // accepted; a failed build is reported through lastSceneError_ when it happens.
    pendingLoad_ = PendingLoad{buildIndex};
    return true;
}

std::shared_ptr<SceneLoadOperation> Runtime::loadSceneAsync(std::string_view sceneName) {
    const int index = buildIndexOf(sceneName);
    if (index < 0) {
        lastSceneError_ = "scene '" + std::string(sceneName) + "' is not in the build list";
        Log::get().error(lastSceneError_);
        return nullptr;
    }
    return loadSceneAsync(index);
}

std::shared_ptr<SceneLoadOperation> Runtime::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        lastSceneError_ = "no scene at build position " + std::to_string(buildIndex);
        Log::get().error(lastSceneError_);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    op->sceneName_ = entry.name;
    op->buildIndex_ = buildIndex;
    op->readyAtRealTime_ = time_.unscaledTime() + simulatedLoadSeconds_;
    // Without a file there is no future, and advanceAsyncLoads builds the scene without a
    // document. The worker gets its own path, so it does not read buildList_ or contentFolder_.
    if (!entry.file.empty()) {
        // Reading, parsing and making the costly assets run on a worker; building the
        // objects happens on the main thread at the first frame after both the read and the
        // simulated latency are done.
        op->document_ = std::async(std::launch::async, &SceneLoader::readAndPrefetch,
                                   contentFolder_ / entry.file);
    }
    asyncLoads_.push_back(op);
    return op;
}

// Moves each load from Reading to Built to Done; one that is ready and allowed to activate passes
// through both steps in a single call. A scene whose activation is held back stays in staged_ and
// is looked at again next frame. Several that activate in one call do so in request order, each
// replacing the one before.
void Runtime::advanceAsyncLoads() {
    // Activations can start further loads; work on a copy.
    const auto loads = asyncLoads_;
    for (const auto& op : loads) {
        // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, and a load due at 1.0 still counts as ready.
        if (op->state_ == SceneLoadOperation::State::Reading &&
            time_.unscaledTime() + 1e-9 >= op->readyAtRealTime_) {
            std::string error;
            if (op->document_.valid()) {
                try {
                    // get() rethrows what the worker threw, so a failed read reaches the catch
                    // below; buildScene reports its own failures through `error`.
                    const Json document = op->document_.get();
                    op->staged_ = buildScene(op->buildIndex_, &document, error);
                } catch (const std::exception& e) {
                    error = e.what();
                }
            } else {
                op->staged_ = buildScene(op->buildIndex_, nullptr, error);
            }
            if (op->staged_) {
                op->state_ = SceneLoadOperation::State::Built;
            } else {
                op->error_ = error;
                op->state_ = SceneLoadOperation::State::Done;
                lastSceneError_ = error;
                Log::get().error(error);
            }
        }
        if (op->state_ == SceneLoadOperation::State::Built && op->allowSceneActivation_) {
            // Set before the switch, so components started by it already see this load as
            // finished.
            op->state_ = SceneLoadOperation::State::Done;
            switchTo(std::move(op->staged_));
        }
    }
    asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(),
                                     [](const auto& op) { return op->isDone(); }),
                      asyncLoads_.end());
}

// Background loads go first, so when both kinds are due in one frame, the plain load's scene is
// the one left active if it builds.
void Runtime::applySceneChanges() {
    advanceAsyncLoads();
    if (!pendingLoad_)
        return;
    const int index = pendingLoad_->buildIndex;
    // Cleared before building, so a load requested while the new scene is built or started is kept
    // for the next frame instead of being wiped.
    pendingLoad_.reset();
    std::string error;
    std::unique_ptr<Scene> scene = buildScene(index, nullptr, error);
    if (!scene) {
        lastSceneError_ = error;
        Log::get().error(error);
        return;
    }
    switchTo(std::move(scene));
}

// The content comes from a document already read, else from the entry's file, else from its build
// function; an entry with none of these gives an empty scene. The position is not checked here, so
// callers must pass a valid one.
std::unique_ptr<Scene> Runtime::buildScene(int buildIndex, const Json* document,
                                           std::string& error) {
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    auto scene = std::make_unique<Scene>(*this, entry.name, buildIndex);
    try {
        if (!entry.file.empty()) {
            const std::filesystem::path file = contentFolder_ / entry.file;
            SceneLoader loader(contentFolder_, layers_);
            if (document) {
                loader.build(*document, file, *scene);
            } else {
                loader.build(SceneLoader::readDocument(file), file, *scene);
            }
        } else if (entry.build) {
            entry.build(*scene);
        }
    } catch (const std::exception& e) {
        error = "scene '" + entry.name + "' failed to load: " + e.what();
        // Components made before the failure may already be tracked, so the half-built scene goes
        // through the full unload rather than just being dropped.
        unloadScene(*scene);
        return nullptr;
    }
    return scene;
}

// The old scene is unloaded while it is still the active one, so its onDestroy code finds itself
// there. The persistent scene is not touched, which is how kept objects survive.
void Runtime::switchTo(std::unique_ptr<Scene> scene) {
    unloadScene(*activeScene_);
    activeScene_ = std::move(scene);
    activeScene_->running_ = true;
    lifecycle_.activate(componentsOfActiveObjects(*activeScene_));
}

SceneObject* Runtime::instantiate(const std::filesystem::path& templateFile, std::string& error) {
    // Built in a scene that is not running, so no component starts before every field and
    // reference of the template is in place; then moved into the active scene and started.
    Scene scratch(*this, activeScene_->name(), activeScene_->buildIndex());
    try {
        const Json document = {
            {"objects", Json::array({{{"template", templateFile.generic_string()}}})}};
        SceneLoader(contentFolder_, layers_)
            .build(document, contentFolder_ / templateFile, scratch);
    } catch (const std::exception& e) {
        error = "template '" + templateFile.generic_string() + "' failed to load: " + e.what();
        unloadScene(scratch);
        return nullptr;
    }
    // Collected before the move, since afterwards the template's objects are mixed with those
    // already in the active scene. Activation then waits until all roots have moved, so start-up
    // code does not find its objects in scratch.
    const std::vector<Component*> components = componentsOfActiveObjects(scratch);
    const std::vector<SceneObject*> roots = scratch.rootObjects();
    for (SceneObject* root : roots)
        activeScene_->adopt(*root);
    lifecycle_.activate(components);
    return roots.empty() ? nullptr : roots.front();
}

std::vector<Component*> Runtime::componentsOfActiveObjects(const Scene& scene) const {
    std::vector<Component*> components;
    for (const auto& o : scene.objects_) {
        if (!o->activeInHierarchy())
            continue;
        for (const auto& c : o->components_)
            components.push_back(c.get());
    }
    return components;
}

// The whole scene is marked before onDestroy runs, so a destroy() call from there on one of these
// objects returns at once instead of queueing something about to be freed.
void Runtime::unloadScene(Scene& scene) {
    std::vector<Component*> components;
    for (const auto& o : scene.objects_) {
        o->destroyPending_ = true;
        for (const auto& c : o->components_) {
            c->destroyPending_ = true;
            components.push_back(c.get());
        }
    }
    lifecycle_.retire(components);
    // onDestroy may have made objects; they go with the scene.
    components.clear();
    for (const auto& o : scene.objects_) {
        for (const auto& c : o->components_)
            components.push_back(c.get());
    }
    lifecycle_.untrack(components);
    scene.running_ = false;
    auto objects = scene.releaseAll();
    objects.clear();
}

void Runtime::keepAcrossLoads(SceneObject& object) {
    // adopt moves an object with what is below it but leaves its parent link alone, so a kept
    // child would stay linked to a parent that a later load frees.
    if (object.transform().parent()) {
        Log::get().warning("keepAcrossLoads: '" + object.name() +
                           "' is not a root object; only root objects can be kept across loads");
        return;
    }
    persistentScene_->adopt(object);
}

std::vector<const Scene*> Runtime::loadedScenes() const {
    return {activeScene_.get(), persistentScene_.get()};
}

SceneObject* Runtime::findObject(std::string_view nameOrPath) const {
    for (const Scene* scene : loadedScenes()) {
        if (SceneObject* o = scene->find(nameOrPath); o && o->activeInHierarchy())
            return o;
    }
    return nullptr;
}

// ---- destruction --------------------------------------------------------------------------

void Runtime::destroy(SceneObject& object) {
    if (object.destroyPending_)
        return;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (const auto& c : o->components_)
            c->destroyPending_ = true;
        for (std::size_t i = 0; i < o->transform().childCount(); ++i)
            stack.push_back(&o->transform().child(i)->object());
    }
    // Just the top object is queued; flushDestroyed walks the subtree again. The scene may be
    // unloaded before then, so the flush skips references that no longer lead to an object.
    objectsToDestroy_.push_back(object.ref());
}

void Runtime::destroy(Component& component) {
    if (component.destroyPending_)
        return;
    component.destroyPending_ = true;
    componentsToDestroy_.push_back(component.ref());
}

void Runtime::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is left.
    while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
        // Taking the queues out gives each pass a fixed batch; whatever onDestroy destroys lands
        // in the emptied members and is handled by the next pass.
        const auto objectRefs = std::move(objectsToDestroy_);
        const auto componentRefs = std::move(componentsToDestroy_);
        objectsToDestroy_.clear();
        componentsToDestroy_.clear();

        std::vector<SceneObject*> roots;
        std::vector<SceneObject*> deadObjects;
        std::unordered_set<SceneObject*> deadSet;
        for (const auto& ref : objectRefs) {
            SceneObject* root = ref.get();
            if (!root || deadSet.count(root))
                continue;
            roots.push_back(root);
            std::vector<SceneObject*> stack{root};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                // Destroying a child and then its parent queues both. The child enters deadSet
                // first and the walk from the parent skips it, so its components are retired once.
                if (!deadSet.insert(o).second)
                    continue;
                deadObjects.push_back(o);
                for (std::size_t i = 0; i < o->transform().childCount(); ++i)
                    stack.push_back(&o->transform().child(i)->object());
            }
        }
        std::vector<Component*> dying;
        for (SceneObject* o : deadObjects) {
            for (const auto& c : o->components_)
                dying.push_back(c.get());
        }
        std::vector<Component*> single;
        for (const auto& ref : componentRefs) {
            Component* c = ref.get();
            if (c && !deadSet.count(&c->object()))
                single.push_back(c);
        }
        dying.insert(dying.end(), single.begin(), single.end());

        // onDestroy runs while objects, links and components are all still in place; untracking
        // must follow before the steps below free them.
        lifecycle_.retire(dying);
        lifecycle_.untrack(dying);

        for (Component* c : single) {
            auto& list = c->object_->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        // A root under a surviving parent is unlinked, or that parent would keep a pointer to
        // freed memory. If the parent dies too, the link can stay, since both go together.
        for (SceneObject* root : roots) {
            if (Transform* parent = root->transform().parent();
                parent && !deadSet.count(&parent->object())) {
                root->transform().detachFromParent();
            }
        }
        // Free every dead object at once, so no transform link points at a freed object.
        std::vector<std::shared_ptr<SceneObject>> freed;
        for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
            auto& objects = scene->objects_;
            for (auto& p : objects) {
                if (deadSet.count(p.get()))
                    freed.push_back(std::move(p));
            }
            objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
        }
        // Released after both scene lists are whole again, so object destructors do not meet the
        // null entries left by the moves.
        freed.clear();
    }
}

// ---- application --------------------------------------------------------------------------

void Runtime::setApplicationFocus(bool focused) {
    // Focus changes can arrive outside a frame, when the newest runtime would otherwise count as
    // current.
    ActingScope acting(*this);
    lifecycle_.broadcastFocus(focused);
}

void Runtime::setApplicationPaused(bool paused) {
    ActingScope acting(*this);
    lifecycle_.broadcastPause(paused);
}

}  // namespace engine
