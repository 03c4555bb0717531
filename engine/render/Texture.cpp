#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, RenderTextureFormat format, bool mipmaps)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      mipmaps_(mipmaps),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
    markAllChanged();
}

void Texture::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = r;
        rgba_[i + 1] = g;
        rgba_[i + 2] = b;
        rgba_[i + 3] = a;
    }
    markAllChanged();
}

void Texture::markChanged(int x0, int y0, int x1, int y1) {
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, 0, height_);
    if (x1 <= x0 || y1 <= y0)
        return;
    if (changed_.empty()) {
        changed_ = Region{x0, y0, x1, y1};
        return;
    }
    changed_.x0 = std::min(changed_.x0, x0);
    changed_.y0 = std::min(changed_.y0, y0);
    changed_.x1 = std::max(changed_.x1, x1);
    changed_.y1 = std::max(changed_.y1, y1);
}

Texture::Region Texture::takeChangedRegion() {
    Region r = changed_;
    changed_ = Region{};
    return r;
}

}  // namespace engine
