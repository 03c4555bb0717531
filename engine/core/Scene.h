#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;
class Transform;

// A set of scene objects, owned here in creation order. A scene is "running" once it has been
// made active (or is the runtime's scene of objects kept across loads); the objects of a
// scene that is still being loaded get no lifecycle steps until then.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isRunning() const { return running_; }
    Runtime& runtime() const { return runtime_; }

    // Makes a new, active object at the scene root or under a parent, which must belong to
    // this scene (a parent elsewhere is ignored with a warning).
    SceneObject& createObject(std::string name, Transform* parent = nullptr);

    std::size_t objectCount() const { return objects_.size(); }
    SceneObject* objectAt(std::size_t index) const;
    std::vector<SceneObject*> rootObjects() const;
    // The first object with this name in creation order, or a '/'-separated path from a root.
    SceneObject* find(std::string_view nameOrPath) const;

  private:
    friend class Runtime;
    friend class Lifecycle;
    friend class SceneObject;

    // Moves an object and its subtree into this scene.
    void adopt(SceneObject& object);
    std::vector<std::shared_ptr<SceneObject>> releaseAll();

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    bool running_ = false;
    std::vector<std::shared_ptr<SceneObject>> objects_;
};

}  // namespace engine
