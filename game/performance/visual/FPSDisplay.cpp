#include "game/performance/visual/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/ui/GuiLabels.h"

namespace game {

namespace {

// The box is this many percent of the screen height tall.
constexpr int kBoxPercent = 2;

// `value` with `decimals` decimals, halves rounded away from zero; no decimals: a plain
// number without a point.
std::string fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded == 0.0 ? 0.0 : rounded);
    return text;
}

// The number of decimals a placeholder's pattern asks for ("0.0" one, "0." and "" none), or
// -1 for a plain "{i}" that prints the value as it is.
int decimalsOf(std::string_view spec) {
    if (spec.empty())
        return -1;
    const std::size_t point = spec.find('.');
    if (point == std::string_view::npos)
        return 0;
    int zeros = 0;
    for (char c : spec.substr(point + 1))
        if (c == '0' || c == '#')
            ++zeros;
    return zeros;
}

}  // namespace

void FPSDisplay::describe(engine::ComponentTypeBuilder<FPSDisplay>& t) {
    t.field("fpsAnchor", &FPSDisplay::fpsAnchor)
        .field("color", &FPSDisplay::color)
        .field("fontSize", &FPSDisplay::fontSize)
        .field("SetCustomFrames", &FPSDisplay::SetCustomFrames)
        .field("frameRate", &FPSDisplay::frameRate)
        .field("format", &FPSDisplay::format);
}

std::string FPSDisplay::FormatText(std::string_view pattern, float ms, float fps) {
    const double args[] = {ms, fps};
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        const std::string_view index = inside.substr(0, colon);
        if (index != "0" && index != "1") {
            out += c;  // not a placeholder of ours: kept as written
            continue;
        }
        const double value = args[index == "0" ? 0 : 1];
        const int decimals =
            decimalsOf(colon == std::string_view::npos ? "" : inside.substr(colon + 1));
        if (decimals >= 0) {
            out += fixed(value, decimals);
        } else {
            char text[64];
            std::snprintf(text, sizeof text, "%g", value);
            out += text;
        }
        i = close;
    }
    return out;
}

void FPSDisplay::onCreate() {
    engine::Runtime& rt = runtime();
    if (SetCustomFrames)
        rt.time().setTargetFrameRate(frameRate);
    const int h = rt.app().screenHeight() * kBoxPercent / 100;
    rect =
        engine::Rect{0.0f, 0.0f, static_cast<float>(rt.app().screenWidth()), static_cast<float>(h)};
    style.alignment = fpsAnchor;
    style.fontSize = fontSize * h;
    style.textColor = color;
}

void FPSDisplay::onStart() {
    if (FPSDisplay* living = Instance.get(); living && living != this) {
        runtime().destroy(object());
        return;
    }
    Instance = engine::refTo(this);
    runtime().keepAcrossLoads(object());
}

void FPSDisplay::onUpdate() {
    const float frame = static_cast<float>(runtime().time().unscaledDeltaTime());
    deltaTime += (frame - deltaTime) * kSmoothing;
}

void FPSDisplay::onGui() {
    if (object().isDestroyPending())
        return;  // a second overlay on its way out draws nothing
    // Before the first measured frame there is no rate to show.
    fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    engine::GuiLabels::of(runtime()).label(rect, FormatText(format, deltaTime * 1000.0f, fps),
                                           style);
}

}  // namespace game
