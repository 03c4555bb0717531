#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/math/Math.h"

namespace app::window {

// Which meshes cast into the sun's shadow map, and whether the map must be drawn again.
//
// The map is drawn once and kept while nothing in it changes: every frame the renderer offers
// each mesh that could cast, and at the end learns whether the set it would draw differs from
// the one the map holds. A mesh that moves leaves the set at once and comes back once it has
// held still for kSettleFrames frames, so a mesh that moves all the time (the washer in the
// player's hands, a turning fan) casts no shadow rather than having the map drawn every frame,
// and one that moves now and then (a door that swings) costs two redraws per movement.
class ShadowCasterSet {
  public:
    static constexpr int kSettleFrames = 30;

    // Starts a frame's offers.
    void begin();
    // Offers a mesh (`key` identifies it across frames, `mesh` what it draws) at its world
    // matrix; true when it casts this frame.
    bool offer(const void* key, const void* mesh, const engine::Mat4& model);
    // Ends the frame's offers: meshes not offered are forgotten. True when the casting set
    // differs from the one of the last frame that returned true (or of none).
    bool end();
    // The map could not be kept (new size, new placement, a new sun): the next end() is true.
    void invalidate() { drawn_ = false; }

  private:
    struct Seen {
        engine::Mat4 model{1.0f};
        const void* mesh = nullptr;
        int stillFrames = 0;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const void*, Seen> seen_;
    std::uint64_t frame_ = 0;
    std::uint64_t signature_ = 0;
    std::uint64_t drawnSignature_ = 0;
    bool drawn_ = false;
};

}  // namespace app::window
