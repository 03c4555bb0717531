/*
 * Spares a save from packing unchanged masks again. packAll() collects the outdated entries on the
 * calling thread and packs them on the workers; packed() then finds them current, or packs a mask
 * itself if not.
 */
#include "game/resume/MaskPackCache.h"

#include <algorithm>

#include "engine/services/WorkerPool.h"
#include "game/resume/LevelSnapshot.h"
#include "game/resume/LevelSnapshotCodec.h"

namespace game {

// The reference points into the cache, so a later call for the same path with a different mask
// changes the text behind it.
const std::string& MaskPackCache::packed(const std::string& path,
                                         const std::vector<std::uint8_t>& alpha) {
    Entry& entry = entries_[path];
    if (entry.packed.empty() || entry.alpha != alpha) {
        // Packed before the alpha is stored: if packing throws, the old text is not left paired
        // with the new mask.
        entry.packed = LevelSnapshotCodec::packMask(alpha);
        entry.alpha = alpha;
        ++packs_;
    }
    return entry.packed;
}

void MaskPackCache::packAll(const LevelSnapshot& snapshot) {
    std::vector<const WashableSnapshot*> stale;
    std::vector<Entry*> entries;
    for (const WashableSnapshot& washable : snapshot.washables) {
        if (!washable.hasMask())
            continue;
        Entry& entry = entries_[washable.path];
        if (!entry.packed.empty() && entry.alpha == washable.maskAlpha)
            continue;
        // A path listed twice is packed once, from its last mask (as packed() would leave it).
        if (const auto at = std::find(entries.begin(), entries.end(), &entry);
            at != entries.end()) {
            stale[static_cast<std::size_t>(at - entries.begin())] = &washable;
            continue;
        }
        stale.push_back(&washable);
        // Pointers to unordered_map values survive rehashing, so entries added later in the loop
        // do not invalidate these.
        entries.push_back(&entry);
    }
    // Each job writes only its own entry and the map itself is not touched, so no lock is needed.
    engine::WorkerPool::shared().runAll(stale.size(), [&](std::size_t i) {
        entries[i]->packed = LevelSnapshotCodec::packMask(stale[i]->maskAlpha);
        entries[i]->alpha = stale[i]->maskAlpha;
    });
    packs_ += stale.size();
}

}  // namespace game
