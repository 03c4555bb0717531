#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/window/MipChain.h"
#include "engine/render/Texture.h"

namespace app::window {

// GPU copies of textures. A texture is uploaded whole the first time it is drawn; after that
// only the region its writers marked changed since the last frame goes up (the paint texture's
// brush strokes), through the texture's own change tracking. A texture with mip maps keeps
// them in memory (MipChain) and sends up, on every level, only the texels under the changed
// region, so a stroke never costs a pass over the whole texture.
class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture with its latest changes uploaded. A texture with mip maps
    // has them brought up to date too, unless `withMipmaps` is false: then only its first
    // level is (for a draw that samples only that one), and the texels its mip maps missed
    // are remade the next time they are asked for.
    GLuint get(const std::shared_ptr<engine::Texture>& texture, bool withMipmaps = true);
    // Plain white and fully clear 1×1 textures for unset slots.
    GLuint white() const { return white_; }
    GLuint clear() const { return clear_; }
    // Frees the copies of textures nobody holds any more.
    void collect();

    // Texels sent to the GPU so far (every level), for tests and the frame statistics.
    std::uint64_t texelsUploaded() const { return texelsUploaded_; }
    // The mip levels kept for a texture with mip maps, as last sent to the GPU; nullptr for
    // one without or not drawn yet. For tests.
    const MipChain* mipChain(const engine::Texture& texture) const;

  private:
    struct Entry {
        std::weak_ptr<engine::Texture> texture;
        GLuint id = 0;
        int width = 0;
        int height = 0;
        // The mip levels, kept once the texture has changed after its first upload.
        MipChain mips;
        bool painted = false;
        // The first level's texels changed since the mip maps were last brought up to date.
        engine::Texture::Region mipsStale;
    };
    void uploadMipLevels(Entry& entry, bool whole);
    void upload(Entry& entry, engine::Texture& texture, bool whole, bool withMipmaps);

    std::unordered_map<const engine::Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint clear_ = 0;
    std::uint64_t texelsUploaded_ = 0;
};

}  // namespace app::window
