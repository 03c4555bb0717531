#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCodec.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Simple draws the whole rect; Filled draws the part given by the fill settings.
enum class ImageType { Simple = 0, Filled = 1 };
// How a filled image grows: from one side across (Horizontal, Vertical) or round its centre
// (Radial360).
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A rectangle of colour, or of a texture tinted by the colour, stretched over the object's
// rect. Filled images show only part of it: loading bars, progress bars, round timers.
//
// fillOrigin is the side the fill starts from:
//   Horizontal  0 left, 1 right
//   Vertical    0 bottom, 1 top
//   Radial360   0 bottom, 1 right, 2 top, 3 left (the fill sweeps round from the middle of
//               that side, clockwise when fillClockwise is set)
// Other values are taken as 0.
class Image : public Graphic {
    KORVANE_COMPONENT(Image)

    static void describe(ComponentTypeBuilder<Image>& t);

    std::shared_ptr<Texture> sprite;          // null: plain colour
    ImageType imageType = ImageType::Simple;  // "type" in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // 0..1; values set (or authored) outside that range read as the nearest end, and a value
    // that is not a number as 0.
    float fillAmount() const;
    void setFillAmount(float amount);

    // The part of the rect to draw, as a fan of points (the first is the hub) in the rect's
    // unit square: (0, 0) its bottom-left, (1, 1) its top-right. The same points are the
    // texture coordinates of the sprite. Empty when nothing is filled.
    std::vector<Vec2> filledShape() const;

    bool hasVisibleContent() const override;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ImageType> {
    static constexpr std::array<std::pair<engine::ImageType, std::string_view>, 2> values{{
        {engine::ImageType::Simple, "Simple"},
        {engine::ImageType::Filled, "Filled"},
    }};
};

template <>
struct engine::EnumNames<engine::FillMethod> {
    static constexpr std::array<std::pair<engine::FillMethod, std::string_view>, 3> values{{
        {engine::FillMethod::Horizontal, "Horizontal"},
        {engine::FillMethod::Vertical, "Vertical"},
        {engine::FillMethod::Radial360, "Radial360"},
    }};
};
