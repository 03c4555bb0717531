#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Puts the frame-time overlay (FPSDisplay) on an object of its own in the active scene; the
// overlay keeps itself across scene loads from its first frame on. For --fps: call it once
// the first scene is running.
void addFpsOverlay(engine::Runtime& runtime);

}  // namespace app
