/*
 * Stores a texture's pixels as four bytes each and records which rectangle has changed. Every
 * change reaches the texture's own region and each tracker's, and taking a region empties that one
 * alone, so several readers can follow changes independently.
 */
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

// Clamping cuts the rectangle to the texture; one wholly outside becomes empty and is ignored.
void Texture::markChanged(int x0, int y0, int x1, int y1) {
    const Region region{std::clamp(x0, 0, width_), std::clamp(y0, 0, height_),
                        std::clamp(x1, 0, width_), std::clamp(y1, 0, height_)};
    if (region.empty())
        return;
    grow(changed_, region);
    for (Tracker& tracker : trackers_)
        grow(tracker.changed, region);
}

Texture::Region Texture::takeChangedRegion() {
    Region r = changed_;
    changed_ = Region{};
    return r;
}

int Texture::addChangeTracker() const {
    const int id = nextTrackerId_++;
    // A new tracker starts with the whole texture, so its first take covers pixels written
    // earlier.
    trackers_.push_back({id, Region{0, 0, width_, height_}});
    return id;
}

void Texture::removeChangeTracker(int tracker) const {
    std::erase_if(trackers_, [tracker](const Tracker& t) { return t.id == tracker; });
}

Texture::Region Texture::changedRegion(int tracker) const {
    for (const Tracker& t : trackers_) {
        if (t.id == tracker)
            return t.changed;
    }
    return Region{0, 0, width_, height_};
}

Texture::Region Texture::takeChangedRegion(int tracker) const {
    for (Tracker& t : trackers_) {
        if (t.id == tracker) {
            const Region r = t.changed;
            t.changed = Region{};
            return r;
        }
    }
    // An unknown id is answered with the whole texture.
    return Region{0, 0, width_, height_};
}

// Grows to the bounding box of both: (0,0)-(2,2) and (8,8)-(10,10) give (0,0)-(10,10), unchanged
// pixels included.
void Texture::grow(Region& region, const Region& by) {
    if (region.empty()) {
        region = by;
        return;
    }
    region.x0 = std::min(region.x0, by.x0);
    region.y0 = std::min(region.y0, by.y0);
    region.x1 = std::max(region.x1, by.x1);
    region.y1 = std::max(region.y1, by.y1);
}

}  // namespace engine
