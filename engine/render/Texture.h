#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/RenderTextureFormat.h"

namespace engine {

// A texture held in memory as 8-bit RGBA texels, row by row from the bottom (v = 0) up.
// The format records what the graphics device would allocate; the texels here are always
// RGBA 8. Writers mark the region they changed so a renderer uploads only that part, and every
// other consumer with a change tracker redoes only that part.
class Texture {
  public:
    Texture(int width, int height, RenderTextureFormat format = RenderTextureFormat::ARGB32,
            bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    RenderTextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    std::string name;
    // The content-file description the texture was made from (compact JSON), so it can be
    // written back out; empty for textures made in code.
    std::string source;

    // Texel access; x in [0, width), y in [0, height).
    std::uint8_t* texel(int x, int y) { return &rgba_[index(x, y)]; }
    const std::uint8_t* texel(int x, int y) const { return &rgba_[index(x, y)]; }
    std::vector<std::uint8_t>& data() { return rgba_; }
    const std::vector<std::uint8_t>& data() const { return rgba_; }
    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    // The changed region since the renderer last took it, as [x0, x1) x [y0, y1).
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Region&) const = default;
    };
    // Grows the changed region of every tracker (the renderer's and each added one) by the
    // given rectangle, clipped to the texture. Regions stay bounding boxes.
    void markChanged(int x0, int y0, int x1, int y1);
    void markAllChanged() { markChanged(0, 0, width_, height_); }
    const Region& changedRegion() const { return changed_; }
    // Returns the changed region and starts a new one.
    Region takeChangedRegion();

    // Other consumers of the texels (a readback that keeps a shrunk copy, say) keep a tracker
    // of their own, so taking one region never hides a change from another consumer. A new
    // tracker starts with the whole texture changed, as its consumer has seen none of it.
    // Trackers are bookkeeping of the consumers, not texel content, so a consumer holding
    // the texture read-only may keep one too. Writers that change texels through data() or
    // texel() must mark what they changed, or the trackers miss it.
    int addChangeTracker() const;
    // Unknown ids are ignored.
    void removeChangeTracker(int tracker) const;
    // The tracker's changed region; an unknown tracker reports the whole texture, so a
    // consumer that lost track redoes everything rather than missing a change.
    Region changedRegion(int tracker) const;
    // Returns the tracker's changed region and starts a new one for it.
    Region takeChangedRegion(int tracker) const;
    // Trackers added and not yet removed (the renderer's own region is not counted).
    int changeTrackerCount() const { return static_cast<int>(trackers_.size()); }

  private:
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int width_;
    int height_;
    RenderTextureFormat format_;
    bool mipmaps_;
    struct Tracker {
        int id = 0;
        Region changed;
    };
    static void grow(Region& region, const Region& by);

    std::vector<std::uint8_t> rgba_;
    Region changed_;  // the renderer's
    mutable std::vector<Tracker> trackers_;
    mutable int nextTrackerId_ = 1;
};

}  // namespace engine
