#pragma once
// The packed (zlib) form of each washable's dirt mask as it was last written, so that a save
// packs again only the masks that changed since the save before: between two saves most of a
// level's masks sit untouched, and packing them is most of what a save costs. Entries are kept
// by the washable's path and used only when the mask's bytes are exactly the ones the entry was
// packed from, so a file written through the cache is byte for byte the one packing every mask
// afresh gives. One cache belongs to one level in play (LevelResume); it is never shared.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

struct LevelSnapshot;

class MaskPackCache {
  public:
    // The packed form of `alpha`, the mask of the washable at `path`: the kept one when the
    // mask is unchanged since it was packed, else packed now and kept.
    const std::string& packed(const std::string& path, const std::vector<std::uint8_t>& alpha);
    // Brings the entries of every washable of `snapshot` that has a mask up to date, packing
    // the changed masks side by side on the workers (each mask on its own: the same bytes), so
    // that packed() then finds each of them ready.
    void packAll(const LevelSnapshot& snapshot);
    // How many masks were packed so far (the ones found unchanged are not counted).
    std::size_t packCount() const { return packs_; }

  private:
    struct Entry {
        std::vector<std::uint8_t> alpha;
        std::string packed;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::size_t packs_ = 0;
};

}  // namespace game
