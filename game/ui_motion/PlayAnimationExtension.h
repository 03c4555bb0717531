#pragma once

#include <string>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Lets UI events play and stop the clips of the legacy animation player on this object. In
// scene events: "Play" and "Stop" without an argument, "PlayClip" and "StopClip" with the
// clip's name.
class PlayAnimationExtension : public engine::Component {
    KORVANE_COMPONENT(PlayAnimationExtension)

    // The animation player; the one on this object when left empty.
    engine::Ref<engine::LegacyAnimation> anim;

    // Plays the default clip.
    void Play();
    // Plays the clip called `name`.
    void Play(const std::string& name);
    // Stops all clips.
    void Stop();
    // Stops the clip called `name`.
    void Stop(const std::string& name);

    static void describe(engine::ComponentTypeBuilder<PlayAnimationExtension>& t);

  protected:
    void onCreate() override;

  private:
    // Named operations take their argument by value.
    void PlayClip(std::string name) { Play(name); }
    void StopClip(std::string name) { Stop(name); }
    void PlayDefault() { Play(); }
    void StopAll() { Stop(); }
};

}  // namespace game
