#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

class Scene;

// A scene loading in the background. The scene is built while the game keeps running and
// becomes active at the start of a frame once it is loaded and activation is allowed,
// whichever comes later. Progress stops at 0.9 while activation is held, as the loading
// screens expect.
class SceneLoadOperation {
  public:
    SceneLoadOperation();
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    const std::string& sceneName() const { return sceneName_; }
    int buildIndex() const { return buildIndex_; }
    float progress() const;
    bool isDone() const { return state_ == State::Done; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    bool allowSceneActivation() const { return allowSceneActivation_; }
    void setAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  private:
    friend class Runtime;
    enum class State { Reading, Built, Done };

    std::string sceneName_;
    int buildIndex_ = -1;
    State state_ = State::Reading;
    bool allowSceneActivation_ = true;
    double readyAtRealTime_ = 0.0;  // simulated load latency ends here
    std::future<Json> document_;    // the file, read and parsed off the main thread
    std::unique_ptr<Scene> staged_;
    std::string error_;
};

}  // namespace engine
