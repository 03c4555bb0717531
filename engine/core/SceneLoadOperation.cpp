/*
 * Steps progress through 0, 0.9 and 1 by state; the destructor is defined here because
 * unique_ptr<Scene> needs the complete Scene type.
 */
#include "engine/core/SceneLoadOperation.h"

#include "engine/core/Scene.h"

namespace engine {

SceneLoadOperation::SceneLoadOperation() = default;
SceneLoadOperation::~SceneLoadOperation() = default;

float SceneLoadOperation::progress() const {
    switch (state_) {
        case State::Reading:
            return 0.0f;
        case State::Built:
            return 0.9f;
        case State::Done:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace engine
