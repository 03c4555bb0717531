#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/GuiStyle.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/SessionInstance.h"

namespace game {

// Frame-time overlay for development builds: a line along the top of the screen with the
// smoothed real frame time and the frame rate it amounts to, e.g. "16.7 ms (60 fps)". One
// overlay lives for the whole run; a later one removes its own object.
class FPSDisplay : public engine::Component {
    KORVANE_COMPONENT(FPSDisplay)

    // The living overlay.
    static inline game::SessionInstance<FPSDisplay> Instance;

    // Alignment of the text in its box.
    engine::TextAnchor fpsAnchor = engine::TextAnchor::UpperLeft;
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
    // Font size in units of 2 % of the screen height.
    int fontSize = 3;
    // Smoothed real frame time in seconds.
    float deltaTime = 0.0f;
    // Sets the application's frame-rate target to frameRate when the object wakes.
    bool SetCustomFrames = false;
    int frameRate = 60;
    // Text box: full width, 2 % of the screen height, at the top left (GUI space).
    engine::Rect rect;
    engine::GuiStyle style;
    // Last frames-per-second value.
    float fps = 0.0f;
    // {0}: frame time in ms, {1}: frames per second; ":0.0" gives one decimal, ":0." none.
    std::string format = "{0:0.0} ms ({1:0.} fps)";

    // Share of each new frame time in the smoothed one.
    static constexpr float kSmoothing = 0.1f;

    // `pattern` applied to (ms, fps): "{i}" or "{i:0.00}" (as many decimals as zeros after
    // the point) for argument i, "{{" and "}}" for braces. Rounds halves away from zero.
    static std::string FormatText(std::string_view pattern, float ms, float fps);

    static void describe(engine::ComponentTypeBuilder<FPSDisplay>& t);

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
};

}  // namespace game
