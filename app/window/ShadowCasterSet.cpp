#include "app/window/ShadowCasterSet.h"

#include <cstring>
#include <iterator>

namespace app::window {

namespace {

// FNV-1a over the bytes, folded into `hash`.
std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

void ShadowCasterSet::begin() {
    ++frame_;
    signature_ = 0;
}

bool ShadowCasterSet::offer(const void* key, const void* mesh, const engine::Mat4& model) {
    auto [it, added] = seen_.try_emplace(key);
    Seen& s = it->second;
    if (added) {
        // New to the map: it has not moved, so it casts at once.
        s.model = model;
        s.mesh = mesh;
        s.stillFrames = kSettleFrames;
    } else if (s.mesh != mesh || std::memcmp(&s.model, &model, sizeof(model)) != 0) {
        s.model = model;
        s.mesh = mesh;
        s.stillFrames = 0;
    } else if (s.stillFrames < kSettleFrames) {
        ++s.stillFrames;
    }
    s.frame = frame_;
    if (s.stillFrames < kSettleFrames)
        return false;
    // The sum of the casters' own hashes: the same set gives the same signature in whatever
    // order it is offered.
    std::uint64_t h = 14695981039346656037ull;
    h = mix(h, &key, sizeof(key));
    h = mix(h, &mesh, sizeof(mesh));
    h = mix(h, &model, sizeof(model));
    signature_ += h;
    return true;
}

bool ShadowCasterSet::end() {
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.frame != frame_)
            it = seen_.erase(it);
        else
            ++it;
    }
    if (drawn_ && signature_ == drawnSignature_)
        return false;
    drawn_ = true;
    drawnSignature_ = signature_;
    return true;
}

}  // namespace app::window
