/*
 * Keeps one GL texture per engine texture and, on each request, sends up only what changed. get()
 * finds or creates the entry and calls upload(), which sends the first level and, when mip maps
 * are wanted, has MipChain redo the smaller levels for uploadMipLevels() to send. Changes whose
 * mip maps were put off gather in the entry's mipsStale. Entries hold weak references, so the
 * cache keeps no texture alive. Creating, uploading and deleting all need a current GL context.
 */
#include "app/window/GlTextureCache.h"

#include <algorithm>

namespace app::window {

namespace {

GLuint makeSolid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const std::uint8_t texel[4] = {r, g, b, a};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    white_ = makeSolid(255, 255, 255, 255);
    clear_ = makeSolid(0, 0, 0, 0);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &clear_);
}

// `whole` is for a new entry: it allocates the GL storage for every level, ignores `withMipmaps`
// and returns early. Otherwise the storage exists and the work splits in two: the changed region
// goes into level 0 at once, then the mip maps catch up if this draw wants them.
void GlTextureCache::upload(Entry& entry, engine::Texture& texture, bool whole, bool withMipmaps) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // RGBA rows are a multiple of four bytes long, so this alignment never implies padding between
    // them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const engine::Texture::Region region = texture.takeChangedRegion();
    if (whole) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.data().data());
        texelsUploaded_ += static_cast<std::uint64_t>(texture.width()) *
                           static_cast<std::uint64_t>(texture.height());
        if (texture.mipmaps()) {
            entry.mips.build(texture);
            entry.mipsStale = {};
            uploadMipLevels(entry, true);
            // Most textures never change after their first upload: their levels are not kept
            // (a third of the texture's size again), only those of one that has been painted.
            if (!entry.painted)
                entry.mips.release();
        }
        return;
    }
    if (!region.empty()) {
        // Rows of the sub-rectangle are read out of the whole texture's rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x0, region.y0, region.x1 - region.x0,
                        region.y1 - region.y0, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.texel(region.x0, region.y0));
        // Row length belongs to the context, not the texture. Left set, it would skew later
        // uploads, such as those of GlTextCache, which does not set it itself.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        texelsUploaded_ += static_cast<std::uint64_t>(region.x1 - region.x0) *
                           static_cast<std::uint64_t>(region.y1 - region.y0);
        if (texture.mipmaps()) {
            // Recorded even when the mip maps are put off, so a later call finds the work although
            // its own region is empty. Two regions merge into their bounding box: (0,0)-(8,8) and
            // (20,4)-(24,12) become (0,0)-(24,12), which may cover unchanged texels but misses
            // none.
            engine::Texture::Region& stale = entry.mipsStale;
            stale = stale.empty()
                        ? region
                        : engine::Texture::Region{
                              std::min(stale.x0, region.x0), std::min(stale.y0, region.y0),
                              std::max(stale.x1, region.x1), std::max(stale.y1, region.y1)};
        }
    }
    // A draw reading only the first level leaves the mip maps for later.
    if (!texture.mipmaps() || !withMipmaps || entry.mipsStale.empty())
        return;
    if (!entry.mips.built()) {
        // The first change since the whole upload: the levels are made from the texture (which
        // holds the change already) and kept from now on; the update below then finds the
        // regions to send.
        entry.mips.build(texture);
        entry.painted = true;
    }
    entry.mips.update(texture, entry.mipsStale);
    entry.mipsStale = {};
    uploadMipLevels(entry, false);
}

// Expects the entry's texture to be bound already, as upload() does. `whole` allocates each level;
// otherwise only the regions in updated(), which runs parallel to levels(), are sent into existing
// storage.
void GlTextureCache::uploadMipLevels(Entry& entry, bool whole) {
    const std::vector<MipChain::Level>& levels = entry.mips.levels();
    const std::vector<MipChain::Region>& updated = entry.mips.updated();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const MipChain::Level& level = levels[i];
        // The chain leaves out the full-size image, which is GL level 0, so its element 0 is GL
        // level 1.
        const GLint index = static_cast<GLint>(i + 1);
        if (whole) {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.texels.data());
            texelsUploaded_ +=
                static_cast<std::uint64_t>(level.width) * static_cast<std::uint64_t>(level.height);
            continue;
        }
        const MipChain::Region& r = updated[i];
        if (r.empty())
            continue;
        glPixelStorei(GL_UNPACK_ROW_LENGTH, level.width);
        // The pointer is the region's first texel, four bytes each: in a level 16 wide, a region
        // starting at (3, 2) begins at byte (2 * 16 + 3) * 4 = 140.
        glTexSubImage2D(
            GL_TEXTURE_2D, index, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RGBA, GL_UNSIGNED_BYTE,
            level.texels.data() +
                (static_cast<std::size_t>(r.y0) * static_cast<std::size_t>(level.width) +
                 static_cast<std::size_t>(r.x0)) *
                    4);
        texelsUploaded_ +=
            static_cast<std::uint64_t>(r.x1 - r.x0) * static_cast<std::uint64_t>(r.y1 - r.y0);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Tells GL where the chain ends: with three kept levels the last index is 3. Without it, a
    // chain that stopped short of 1×1 would make the texture incomplete for mip mapped sampling.
    if (whole)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
}

// A texture that was only uploaded whole has an entry, so the result is its released chain, not
// nullptr. The pointer lasts as long as the entry.
const MipChain* GlTextureCache::mipChain(const engine::Texture& texture) const {
    const auto it = entries_.find(&texture);
    if (it == entries_.end() || !texture.mipmaps())
        return nullptr;
    return &it->second.mips;
}

GLuint GlTextureCache::get(const std::shared_ptr<engine::Texture>& texture, bool withMipmaps) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return 0;
    auto it = entries_.find(texture.get());
    // The key is a bare address, which a new texture can get after the old one died. The weak
    // reference then no longer locks to this texture, and the stale copy is thrown away rather
    // than drawn.
    if (it != entries_.end() && it->second.texture.lock() != texture) {
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.texture = texture;
        entry.width = texture->width();
        entry.height = texture->height();
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture->mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // Stored before uploading, because upload() changes the entry's mip map state and that
        // must land in the map's copy, not in the local one.
        it = entries_.emplace(texture.get(), entry).first;
        upload(it->second, *texture, true, true);
        return it->second.id;
    }
    upload(it->second, *texture, false, withMipmaps);
    return it->second.id;
}

// Without this call a dead texture's copy stays on the GPU until another texture at the same
// address is requested or the cache is destroyed.
void GlTextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::window
