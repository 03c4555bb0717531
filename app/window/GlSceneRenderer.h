#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/GlMeshCache.h"
#include "app/window/GlProgram.h"
#include "app/window/GlTextureCache.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class Runtime;
}  // namespace engine

namespace app::window {

// Draws the world as each live camera sees it (by camera depth): the sky, the meshes with the
// sun and ambient light, then the particles. The caller binds the target frame buffer.
//
// Materials: "_Color" tints, "_MainTex" with its offset and scale is the surface texture, and
// the keyword "EMISSION" (or "_EMISSION") adds "_EmissionColor". The dirt shaders
// ("Korvane/Legacy/Dirt/Solid", ".../Alpha") draw the dirt layer from "_DirtTex" (its colour,
// tinted by "_DirtColor", blended by its alpha) when "DIRT_TEX" is on, and "DIRT_EMISSION"
// limits the emission to where dirt remains. Shaders ending in "/Alpha" or naming
// "Transparent" are blended, after the opaque ones, back to front. The sun is the brightest
// live directional light; its render mode picks per-vertex (ForceVertex) or per-pixel
// lighting.
class GlSceneRenderer {
  public:
    explicit GlSceneRenderer(GlslDialect dialect);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Into the bound frame buffer, a viewport of width × height pixels.
    void render(engine::Runtime& runtime, int width, int height);

    GlTextureCache& textures() { return textures_; }
    // Meshes drawn in the last frame (after culling), for statistics and tests.
    int drawCalls() const { return drawCalls_; }

    // Program variant bits.
    enum Variant : unsigned {
        kDirtShader = 1u << 0,
        kDirtTex = 1u << 1,
        kEmission = 1u << 2,
        kDirtEmission = 1u << 3,
        kAlpha = 1u << 4,
        kVertexLighting = 1u << 5,
    };
    // Builds every variant now; false with the first compiler message in `error`.
    bool buildAllVariants(std::string& error);
    // The variant a material needs.
    static unsigned variantOf(const engine::Material& material, bool vertexLighting);

  private:
    struct Lighting {
        engine::Vec3 sunDir{0.3f, 0.8f, 0.5f};
        engine::Vec3 sunColor{0.0f};
        engine::Vec3 skyAmbient{0.0f};
        engine::Vec3 groundAmbient{0.0f};
        engine::Vec3 zenith{0.0f};
        engine::Vec3 horizon{0.0f};
        engine::Vec3 ground{0.0f};
        bool vertexLighting = false;
    };
    struct Draw {
        const GlMeshCache::Entry* mesh = nullptr;
        const engine::Material* material = nullptr;
        engine::Mat4 model{1.0f};
        unsigned variant = 0;
        float distance = 0.0f;  // to the camera, for sorting the blended ones
    };

    GlProgram* program(unsigned variant);
    Lighting lighting(engine::Runtime& runtime, const engine::Camera& camera) const;
    void drawCamera(engine::Runtime& runtime, engine::Camera& camera, bool first, int width,
                    int height);
    void drawSky(const engine::Mat4& viewProj, const engine::Vec3& eye, const Lighting& light);
    void drawSurface(const Draw& draw, const engine::Mat4& viewProj, const engine::Vec3& eye,
                     float farClip, const Lighting& light);
    void drawParticles(engine::Runtime& runtime, const engine::Camera& camera,
                       const engine::Mat4& viewProj, const Lighting& light);

    GlslDialect dialect_;
    std::unordered_map<unsigned, std::unique_ptr<GlProgram>> programs_;
    // The camera pass each program last had its per-pass uniforms for.
    std::unordered_map<const GlProgram*, std::uint64_t> programPass_;
    std::uint64_t pass_ = 0;
    GlProgram sky_;
    GlProgram particles_;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0;
    GLuint particleVbo_ = 0;
    std::size_t particleCapacity_ = 0;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::vector<Draw> opaque_;
    std::vector<Draw> blended_;
    std::vector<float> particleData_;
    int drawCalls_ = 0;
    std::int64_t framesSinceCollect_ = 0;
};

}  // namespace app::window
