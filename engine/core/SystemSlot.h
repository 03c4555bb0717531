#pragma once
// The places of the world systems in the frame. Each RuntimeSystem class names its place as
//
//   static constexpr SystemSlot kSlot = SystemSlot::Tweens;
//
// and within each hook the runtime calls its systems in the order of this list, whatever
// order they were first used in. A slot holds one system class.
//
// One frame (Runtime::runFrame), with the systems in their places:
//
//    1. advance time (scaled delta = min(dt, maximum delta) x time scale; real time += dt)
//    2. take the input snapshot
//    3. move background loads along (activating one that is loaded and allowed to), then
//       apply a pending scene switch
//    4. fixed steps that are due (fixedDeltaTime of scaled time each); after each one:
//         Physics            moved colliders reach the world
//    5. first-frame steps due
//    6. per-frame steps
//    7. resume routines waiting for the next frame, game or real time or a condition; then
//       delayed calls that are due; then:
//         Analytics          remote configuration and remote settings that have arrived
//         Tweens             tweens move, so UI input below hits buttons where they are drawn
//         UiEvents           the pointer's presses and releases become clicks
//         UiNavigation       keys and controller move the selection and click
//         Particles          particles move and report their collisions
//         AdNetworks         the ad networks' callbacks for the frame's real seconds
//         Connectivity       pings answer or time out on real time
//         SaveProblemNotice  a toast when the preferences started failing to write
//         Toasts             the shown toast counts down on real time; the next one shows
//    8. after-frame steps
//    9. render and immediate GUI (when a renderer is attached)
//   10. resume routines waiting for the end of the frame
//   11. deferred destruction; then:
//         Audio              the frame's voices go to the backend, sources move on
//         GuiLabels          labels left from outside a GUI pass are dropped
//         TexelSurfaceMaps   maps of meshes that are gone are dropped
//   12. preference autosave (when something changed and a second has passed since the last)
//
// Notifications (the reminder service and the launch data), Sharing (the clipboard) and
// GameState (the game's own state for the run, the game layer's session) take no part in
// the frame.
//
// Tweens come before the UI input on purpose: a click is tested against this frame's button
// positions, and a tween a click starts takes its start value in the next frame's step, the
// same frame whether the click came from the pointer or from the keys.

#include <concepts>
#include <cstdint>

namespace engine {

class RuntimeSystem;

enum class SystemSlot : std::uint8_t {
    Physics,
    Analytics,
    Tweens,
    UiEvents,
    UiNavigation,
    Particles,
    AdNetworks,
    Connectivity,
    SaveProblemNotice,
    Toasts,
    Audio,
    GuiLabels,
    TexelSurfaceMaps,
    Notifications,
    Sharing,
    GameState,
};

// A system class that has declared its place in the frame.
template <class T>
concept PlacedSystem = std::derived_from<T, RuntimeSystem> && requires {
    { T::kSlot } -> std::convertible_to<SystemSlot>;
};

}  // namespace engine
