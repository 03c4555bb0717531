/*
 * Reads the runtime's ad, share and toast services each frame and draws what is showing, from back
 * to front: share panel, video, toast. render() decides which layers are on, opens the pass and
 * calls one draw method per layer. Those methods draw in two ways: shapes are gathered in shapes_
 * and sent off by fill() in one colour, and text() puts an image from the text cache on a quad.
 * Both go to the same pass_, so the order of calls sets what lies on top, and a box has to be
 * filled before its label is drawn.
 */
#include "app/window/GlOverlayRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/window/AdOverlayLayout.h"
#include "app/window/GlTextCache.h"
#include "app/window/OverlayUnit.h"
#include "app/window/SharePanelLayout.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Utf8.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdPlayback.h"
#include "platform/share/SharePanel.h"
#include "platform/share/Sharing.h"
#include "platform/toast/Toasts.h"

namespace app::window {

namespace {

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Scales the alpha rather than replacing it: kToastBox at a fade of 0.5 gets 0.88 × 0.5 = 0.44.
engine::Color withAlpha(engine::Color c, float a) {
    c.a *= a;
    return c;
}

// The video's colours: deep sea blue to violet.
const engine::Color kVideoA{0.04f, 0.30f, 0.42f, 1.0f};
const engine::Color kVideoB{0.30f, 0.10f, 0.44f, 1.0f};
const engine::Color kInk{0.11f, 0.13f, 0.17f, 1.0f};
const engine::Color kInkSoft{0.36f, 0.40f, 0.46f, 1.0f};
const engine::Color kPanel{0.96f, 0.97f, 0.98f, 1.0f};
const engine::Color kAccent{0.10f, 0.45f, 0.85f, 1.0f};
const engine::Color kQuiet{0.86f, 0.88f, 0.91f, 1.0f};
// The toast box: dark and see-through, as the phone's toasts are.
const engine::Color kToastBox{0.12f, 0.12f, 0.12f, 0.88f};

// The share's subject line, for share contents that have one (empty otherwise).
template <class Content>
std::string subjectOf(const Content& content) {
    // Decided at compile time, so a content type without a subject member still compiles.
    if constexpr (requires { content.subject; })
        return std::string(content.subject);
    else
        return {};
}

// A toast fades in over this many seconds and out over the last ones.
constexpr double kToastFadeIn = 0.15;
constexpr double kToastFadeOut = 0.3;

}  // namespace

GlOverlayRenderer::GlOverlayRenderer(GlslDialect dialect, GlTextureCache& textures,
                                     GlTextCache& texts)
    : texts_(texts), pass_(dialect, textures, "overlay") {}

void GlOverlayRenderer::render(engine::Runtime& runtime, int width, int height) {
    // Cleared before the early return, so a frame without layers reports none.
    adShown_ = closeShown_ = shareShown_ = toastShown_ = false;
    const platform::AdPlayback* video = nullptr;
    bool mediation = false;
    if (auto* ads = runtime.findSystem<platform::AdNetworks>()) {
        // The fallback network is asked only when the mediation has no playback; the flag picks
        // the label in drawAd.
        video = ads->mediation().playback();
        mediation = video != nullptr;
        if (!video)
            video = ads->fallback().playback();
        if (video && video->closed())
            video = nullptr;
    }
    auto* sharing = runtime.findSystem<platform::Sharing>();
    const bool share = sharing && sharing->panel().isOpen();
    auto* toasts = runtime.findSystem<platform::Toasts>();
    const bool toast = toasts && toasts->queue().current();
    if (!video && !share && !toast)
        return;

    pass_.begin(width, height);
    // The share panel lies under a video that starts while it is open.
    if (share)
        drawSharePanel(sharing->panel(), width, height);
    if (video)
        drawAd(*video, mediation, width, height);
    if (toast)
        drawToast(toasts->queue(), share, width, height);
    pass_.end();
}

// Draws the shapes gathered since the last fill in one colour, with texture 0 as they have no
// image.
void GlOverlayRenderer::fill(const engine::Color& color) {
    if (shapes_.empty())
        return;
    pass_.draw(shapes_.take(), 0, color);
}

engine::Vec2 GlOverlayRenderer::text(const std::string& utf8, int pixelSize, bool bold,
                                     int wrapWidth, LineAlign align, engine::Vec2 at, Pivot pivot,
                                     const engine::Color& color, float maxHeight) {
    // A zero size tells callers that nothing was drawn; line() in drawSharePanel then leaves its
    // position alone.
    if (utf8.empty() || pixelSize <= 0 || maxHeight <= 0.0f)
        return {0.0f, 0.0f};
    const GlTextCache::Image* image =
        texts_.get(engine::decodeUtf8(utf8), pixelSize, bold, std::max(wrapWidth, 0), align);
    if (!image)
        return {0.0f, 0.0f};
    const float w = static_cast<float>(image->width);
    const float fullHeight = static_cast<float>(image->height);
    // Whole rows only: an image 100 high with 40.7 of room shows 40 rows, and v1 becomes 0.4. The
    // infinite default leaves the full height.
    const float h = std::min(fullHeight, std::floor(maxHeight));
    // Whole pixels keep the glyphs sharp; a cut keeps the top of the text.
    const float x0 = std::round(at.x - pivot.x * w);
    // The pivot works on the full height, so a cut takes rows off the bottom without moving the
    // top. With pivot.y 1 the top is at.y, with 0.5 it is half the height above it.
    const float top = std::round(at.y + (1.0f - pivot.y) * fullHeight);
    const float y0 = top - h;
    const float v1 = h / fullHeight;
    quad_.clear();
    // Two triangles, each vertex x, y, u, v; v runs from 0 at the top of the image down to v1.
    quad_.insert(quad_.end(), {x0, y0, 0.0f, v1, x0,     top, 0.0f, 0.0f, x0 + w, top, 1.0f, 0.0f,
                               x0, y0, 0.0f, v1, x0 + w, top, 1.0f, 0.0f, x0 + w, y0,  1.0f, v1});
    pass_.draw(quad_, image->texture, color);
    return {w, h};
}

void GlOverlayRenderer::drawAd(const platform::AdPlayback& playback, bool mediation, int width,
                               int height) {
    adShown_ = true;
    const AdOverlayLayout layout = AdOverlayLayout::forScreen(width, height);
    const engine::Rect& screen = layout.screen;
    // The video's own time: it moves as the seconds run down and stands still at the end.
    const float t = -static_cast<float>(playback.secondsLeft());

    // Colour bands drifting across: opaque, so nothing of the game shows through.
    constexpr int kBands = 96;
    for (int i = 0; i < kBands; ++i) {
        const float x0 = screen.width * static_cast<float>(i) / kBands;
        const float x1 = screen.width * static_cast<float>(i + 1) / kBands;
        const float f = (static_cast<float>(i) + 0.5f) / kBands;
        // The product of sine and cosine lies in -1 to 1, so wave stays in 0 to 1 and mix() stays
        // between the two colours.
        const float wave =
            0.5f + 0.5f * std::sin(f * 11.0f + t * 1.3f) * std::cos(f * 3.5f - t * 0.4f);
        // Widened to whole pixels so neighbours overlap instead of leaving a gap: at a width of
        // 1000, band 0 covers 0 to 11 and band 1 covers 10 to 21.
        shapes_.rect({std::floor(x0), 0.0f, std::ceil(x1) - std::floor(x0), screen.height});
        fill(mix(kVideoA, kVideoB, wave));
    }
    // Bubbles rising through the picture.
    const float u = overlayUnit(width, height);
    for (int i = 0; i < 7; ++i) {
        const float fi = static_cast<float>(i);
        const float radius = (40.0f + 22.0f * std::fmod(fi * 1.7f, 3.0f)) * u;
        // t is negative while seconds remain and fmod keeps the sign, so a negative rise gets one
        // period added in the next step. Bubble 0 at u = 1 and height 1080: 30 seconds before the
        // end its y is -900 + 1160 - 40 = 220, a second later 250. The period includes the radius
        // twice, so a bubble jumps back only when it is fully out of the picture.
        const float rise =
            std::fmod(t * (30.0f + 9.0f * fi) * u + fi * 173.0f * u, screen.height + 2.0f * radius);
        const float y = (rise < 0.0f ? rise + screen.height + 2.0f * radius : rise) - radius;
        const float x = screen.width * (0.1f + 0.13f * fi) + std::sin(t * 0.9f + fi) * 30.0f * u;
        shapes_.disc({x, y}, radius);
        fill({1.0f, 1.0f, 1.0f, 0.10f});
        shapes_.ring({x, y}, radius - 3.0f * u, radius);
        fill({1.0f, 1.0f, 1.0f, 0.22f});
    }

    const engine::Color white = engine::Color::white();
    const engine::Color soft{0.85f, 0.90f, 0.95f, 1.0f};
    const engine::Vec2 label = layout.labelTopLeft;
    const engine::Vec2 size = text("Rewarded video", layout.labelPixels, true, 0, LineAlign::Left,
                                   label, {0.0f, 1.0f}, white);
    text(mediation ? "Ad \xC2\xB7 mediation network" : "Ad \xC2\xB7 fallback network",
         layout.networkPixels, false, 0, LineAlign::Left, {label.x, label.y - size.y - 4.0f * u},
         {0.0f, 1.0f}, soft);

    const engine::Vec2 middle = layout.countdownCenter;
    if (playback.playing()) {
        // Rounded up, so 4.2 shows as 5 and the 1 stays until the time is over. The small
        // subtraction keeps a rounding remainder above a whole second from showing the next
        // figure.
        const int seconds = static_cast<int>(std::ceil(playback.secondsLeft() - 1e-6));
        const engine::Vec2 figures =
            text(std::to_string(std::max(seconds, 0)), layout.countdownPixels, true, 0,
                 LineAlign::Center, middle, {0.5f, 0.5f}, white);
        // The figures are centred on middle, so half their height down is their lower edge, where
        // the caption's top goes.
        text(seconds == 1 ? "second left" : "seconds left", layout.captionPixels, false, 0,
             LineAlign::Center, {middle.x, middle.y - figures.y * 0.5f}, {0.5f, 1.0f}, soft);
    } else {
        const engine::Vec2 thanks = text("Thanks for watching!", layout.captionPixels * 2, true,
                                         static_cast<int>(screen.width * 0.9f), LineAlign::Center,
                                         middle, {0.5f, 0.5f}, white);
        text("Close the video to go back to the game", layout.captionPixels, false,
             static_cast<int>(screen.width * 0.9f), LineAlign::Center,
             {middle.x, middle.y - thanks.y * 0.5f - 8.0f * u}, {0.5f, 1.0f}, soft);
    }

    if (playback.closable()) {
        closeShown_ = true;
        const engine::Rect& button = layout.closeButton;
        const engine::Vec2 c = button.center();
        const float r = button.width * 0.5f;
        shapes_.disc(c, r);
        fill({0.0f, 0.0f, 0.0f, 0.6f});
        shapes_.ring(c, r - std::max(2.0f, 3.0f * u), r);
        fill(white);
        const float arm = r * 0.38f;
        const float stroke = std::max(3.0f, r * 0.14f);
        shapes_.line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, stroke);
        shapes_.line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, stroke);
        fill(white);
    }
}

void GlOverlayRenderer::drawSharePanel(const platform::SharePanel& panel, int width, int height) {
    shareShown_ = true;
    const SharePanelLayout layout = SharePanelLayout::forScreen(width, height);
    shapes_.rect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    fill({0.0f, 0.0f, 0.0f, 0.55f});
    shapes_.roundedRect(layout.panel, layout.cornerRadius);
    fill(kPanel);

    const platform::ShareContent& content = panel.content();
    const engine::Rect& area = layout.content;
    const int wrap = static_cast<int>(std::floor(area.width));
    // From the top of the content area down; what does not fit is cut at its bottom.
    float y = area.yMax();
    // Draws one paragraph at y and moves y below it: from 500, text 30 high with a gap of 8 leaves
    // 462. With no room left text() returns zero and y stays, so later lines draw nothing either.
    const auto line = [&](const std::string& s, int pixels, bool bold, const engine::Color& color) {
        const float room = y - area.y;
        const engine::Vec2 size =
            text(s, pixels, bold, wrap, LineAlign::Left, {area.x, y}, {0.0f, 1.0f}, color, room);
        if (size.y > 0.0f)
            y -= size.y + layout.lineGap;
        return size;
    };
    line("Share", layout.titlePixels, true, kInk);
    if (const std::string subject = subjectOf(content); !subject.empty())
        line(subject, layout.bodyPixels, true, kInk);
    if (!content.text.empty())
        line(content.text, layout.bodyPixels, false, kInk);
    if (!content.files.empty()) {
        const int small = std::max(1, layout.bodyPixels * 4 / 5);
        line(content.files.size() == 1 ? "File" : "Files", small, true, kInkSoft);
        for (const std::filesystem::path& file : content.files) {
            const float room = y - area.y;
            // Stops the list once less than a line's font size is left, so no page mark is drawn
            // without room for its name.
            if (room < static_cast<float>(layout.bodyPixels))
                break;
            // A small page mark before each name.
            const float mark = static_cast<float>(layout.bodyPixels) * 0.8f;
            shapes_.roundedRect({area.x, y - mark - 3.0f, mark * 0.8f, mark}, mark * 0.15f);
            fill(kAccent);
            const float indent = mark * 0.8f + layout.lineGap;
            const engine::Vec2 size = text(file.filename().string(), layout.bodyPixels, false,
                                           static_cast<int>(area.width - indent), LineAlign::Left,
                                           {area.x + indent, y}, {0.0f, 1.0f}, kInk, room);
            // Goes down by the taller of the two, so a name that draws nothing still leaves room
            // for its mark.
            y -= std::max(size.y, mark) + layout.lineGap * 0.5f;
        }
    }

    const bool canCopy = !panel.clipboardText().empty();
    const bool canOpen = !content.files.empty();
    const float radius = layout.copyButton.height * 0.2f;
    // The `on` flag only changes the look, paler when there is nothing to copy or open; clicks are
    // not handled here.
    const auto button = [&](const engine::Rect& r, const char* label, bool primary, bool on) {
        shapes_.roundedRect(r, radius);
        fill(withAlpha(primary ? kAccent : kQuiet, on ? 1.0f : 0.4f));
        text(label, layout.buttonPixels, true, static_cast<int>(r.width), LineAlign::Center,
             r.center(), {0.5f, 0.5f},
             withAlpha(primary ? engine::Color::white() : kInk, on ? 1.0f : 0.5f));
    };
    button(layout.copyButton, "Copy", true, canCopy);
    button(layout.openFolderButton, "Open folder", true, canOpen);
    button(layout.closeButton, "Close", false, true);
}

void GlOverlayRenderer::drawToast(const platform::ToastQueue& queue, bool overSharePanel, int width,
                                  int height) {
    const platform::Toast* toast = queue.current();
    if (!toast)
        return;
    const double left = queue.secondsLeft();
    const double shown = toast->seconds() - left;
    // The smaller of the two ramps wins: 0.075 s after the start gives 0.5, 0.15 s before the end
    // gives 0.5, and values above 1 in between are clamped.
    const float fade = static_cast<float>(
        std::clamp(std::min(shown / kToastFadeIn, left / kToastFadeOut), 0.0, 1.0));
    // At the very start fade is 0, and toastShown_ then stays false.
    if (fade <= 0.0f)
        return;
    toastShown_ = true;
    const float u = overlayUnit(width, height);
    const float w = static_cast<float>(width);
    const int pixels = static_cast<int>(std::lround(26.0f * u));
    const float padX = 26.0f * u;
    const float padY = 14.0f * u;
    // At w = 1920 and u = 1 this is min(1536, 900) - 52 = 848.
    const int wrap = static_cast<int>(std::min(w * 0.8f, 900.0f * u) - 2.0f * padX);
    // Fetched here to size the box; text() below must use the same size, weight, wrap and
    // alignment, or the box no longer fits.
    const GlTextCache::Image* image = texts_.get(engine::decodeUtf8(toast->text), pixels, false,
                                                 std::max(wrap, 1), LineAlign::Center);
    if (!image)
        return;
    const float boxW = static_cast<float>(image->width) + 2.0f * padX;
    const float boxH = static_cast<float>(image->height) + 2.0f * padY;
    engine::Rect box{std::round((w - boxW) * 0.5f), std::round(80.0f * u), boxW, boxH};
    if (overSharePanel) {
        // In a small window the panel reaches the toast's place: the toast goes up to just
        // above the panel's buttons, so they stay readable.
        const SharePanelLayout panel = SharePanelLayout::forScreen(width, height);
        // Moves only a box that overlaps the strip from the panel's lower edge to 12 units above
        // the Copy button.
        if (box.yMax() > panel.panel.y && box.y < panel.copyButton.yMax() + 12.0f * u)
            box.y = std::round(panel.copyButton.yMax() + 12.0f * u);
    }
    shapes_.roundedRect(box, std::min(boxH * 0.5f, 24.0f * u));
    fill(withAlpha(kToastBox, fade));
    text(toast->text, pixels, false, std::max(wrap, 1), LineAlign::Center, box.center(),
         {0.5f, 0.5f}, withAlpha(engine::Color::white(), fade));
}

}  // namespace app::window
