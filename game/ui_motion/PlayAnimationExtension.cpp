/*
 * Forwards play and stop requests to the animation player held in anim. The named operations go
 * through small wrappers to the overloads below, and each overload does nothing when anim yields
 * no player.
 */
#include "game/ui_motion/PlayAnimationExtension.h"

namespace game {

void PlayAnimationExtension::describe(engine::ComponentTypeBuilder<PlayAnimationExtension>& t) {
    // Play and Stop are overloaded, so the operations bind the wrappers, which have one signature
    // each.
    t.require<engine::LegacyAnimation>()
        .field("anim", &PlayAnimationExtension::anim)
        .operation("Play", &PlayAnimationExtension::PlayDefault)
        .operation("PlayClip", &PlayAnimationExtension::PlayClip)
        .operation("Stop", &PlayAnimationExtension::StopAll)
        .operation("StopClip", &PlayAnimationExtension::StopClip);
}

void PlayAnimationExtension::onCreate() {
    // A player set in the scene wins; only an empty reference falls back to this object's own.
    if (anim.empty())
        anim = engine::refTo(getComponent<engine::LegacyAnimation>());
}

void PlayAnimationExtension::Play() {
    if (engine::LegacyAnimation* a = anim.get())
        a->play();
}

void PlayAnimationExtension::Play(const std::string& name) {
    if (engine::LegacyAnimation* a = anim.get())
        a->play(name);
}

void PlayAnimationExtension::Stop() {
    if (engine::LegacyAnimation* a = anim.get())
        a->stop();
}

void PlayAnimationExtension::Stop(const std::string& name) {
    if (engine::LegacyAnimation* a = anim.get())
        a->stop(name);
}

}  // namespace game
