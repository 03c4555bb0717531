#include "game/resume/MaskPackCache.h"

#include "game/resume/LevelSnapshotCodec.h"

namespace game {

const std::string& MaskPackCache::packed(const std::string& path,
                                         const std::vector<std::uint8_t>& alpha) {
    Entry& entry = entries_[path];
    if (entry.packed.empty() || entry.alpha != alpha) {
        entry.packed = LevelSnapshotCodec::packMask(alpha);
        entry.alpha = alpha;
        ++packs_;
    }
    return entry.packed;
}

}  // namespace game
