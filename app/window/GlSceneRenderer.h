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
#include "app/window/ShadowCasterSet.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class Runtime;
}  // namespace engine

namespace app::window {

// Draws the world as each live camera sees it (by camera depth): the sky, the meshes with the
// sun, a sky/ground ambient and up to kMaxLights point and spot lights each, then the
// particles. The caller binds the target frame buffer.
//
// Light: colours are lit as linear light (an authored colour c counts as about c²) and turned
// back for the screen with a soft shoulder; emission is added on the screen's scale, as
// authored. The ambient comes from the sky above and the ground below; clean surfaces show a
// modest highlight of each per-pixel light, which the dirt layer suppresses where it remains.
// Towards the camera's far clip the surfaces fade into the sky's colour, so nothing is cut
// off at the clip.
//
// Materials: "_Color" tints, "_MainTex" with its offset and scale is the surface texture, and
// the keyword "EMISSION" (or "_EMISSION") adds "_EmissionColor". The dirt shaders
// ("Korvane/Legacy/Dirt/Solid", ".../Alpha") draw the dirt layer from "_DirtTex" (its colour,
// tinted by "_DirtColor", blended by its alpha) when "DIRT_TEX" is on, and "DIRT_EMISSION"
// limits the emission to where dirt remains, turning the surface towards the emission's hue
// there (the remaining-dirt preview). Above the lowest quality the dirt gets a tiling grain at
// the surface texture's scale, ragged edges where the mask is partly washed and a ragged rim
// where the surface ends; the mask itself is never changed by the look. Shaders ending in "/Alpha"
// or naming "Transparent" are blended, after the opaque ones, back to front.
//
// Lights: the sun is the brightest live directional light. Each point or spot light reaches
// the surfaces whose bounds come within its range; a surface takes the kMaxLights nearest.
// A light's render mode picks where it is worked out: per pixel (ForcePixel), per vertex
// (ForceVertex), or per pixel above the lowest quality level and per vertex at it (Auto).
// Shadows: at quality levels 1 and above the sun (when worked out per pixel) casts shadows from
// a depth map rendered from it (shadowMapSizeFor() texels square) over a square around the
// camera (SunShadowPlacement), which moves by whole steps, so it neither shimmers nor follows
// every turn of the camera. The map is drawn again only when its placement, the sun or its
// casters change (ShadowCasterSet: meshes that keep moving do not cast), so most frames only
// sample it; filtered over a few texels for a soft edge, with a slope-scaled depth bias and a
// normal offset against acne and light leaking.
// The lowest quality level also leaves the highlights out, samples textures from a single mip
// level (the painted dirt from its first, so its mip maps are not remade after every stroke)
// and draws every other water drop as a flat disc.
//
// Wet: a dirt-shader material whose "_WetTex" holds a wet mask (paint::WetMask, wetted where
// the water lands) is drawn darker and glossier where the mask is wet, and the renderer dries
// each mask it draws back over paint::WetMask::kDryingSeconds of game time. The lowest
// quality leaves the wet look out.
class GlSceneRenderer {
  public:
    explicit GlSceneRenderer(GlslDialect dialect);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Into the bound frame buffer, a viewport of width × height pixels.
    void render(engine::Runtime& runtime, int width, int height);

    GlTextureCache& textures() { return textures_; }
    // The CPU side of a camera's pass alone, for benchmarks: its lights and its list of draws
    // (culled, sorted, with their lights). Uploads meshes it has not drawn before. Returns
    // the number of draws.
    std::size_t buildDrawList(engine::Runtime& runtime, const engine::Camera& camera);
    // Meshes drawn in the last frame (after culling), for statistics and tests.
    int drawCalls() const { return drawCalls_; }
    // How often the sun's shadow map has been drawn.
    std::int64_t shadowMapDraws() const { return shadowRedraws_; }

    // Program variant bits.
    enum Variant : unsigned {
        kDirtShader = 1u << 0,
        kDirtTex = 1u << 1,
        kEmission = 1u << 2,
        kDirtEmission = 1u << 3,
        kAlpha = 1u << 4,
        kVertexLighting = 1u << 5,
        kLowQuality = 1u << 6,
        kPixelLights = 1u << 7,  // set per draw, when a per-pixel light reaches it
        kWet = 1u << 8,          // a dirt shader with a wet mask, above the lowest quality
        kShadows = 1u << 9,      // the sun's shadow map darkens the sun
    };
    static constexpr int kMaxLights = 4;
    // The sun's shadow map's width and height for a quality level (0: no shadows).
    static int shadowMapSizeFor(int qualityLevel);
    // Whether a light with this render mode is worked out per vertex at a quality level.
    static bool perVertex(engine::LightRenderMode mode, int qualityLevel);
    // Builds every variant now; false with the first compiler message in `error`.
    bool buildAllVariants(std::string& error);
    // The variant a material needs.
    static unsigned variantOf(const engine::Material& material, bool vertexLighting,
                              bool lowQuality = false);
    // Whether a variant is one a material can need (the wet mask only on the dirt shaders,
    // above the lowest quality).
    static bool isUsedVariant(unsigned variant);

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
        bool lowQuality = false;
        // The sun's shadow map this pass: world to map coordinates, metres per texel.
        bool shadows = false;
        int shadowSize = 0;
        engine::Mat4 shadowViewProj{1.0f};
        float shadowTexelMetres = 0.0f;
    };
    // What casts a shadow this pass.
    struct Caster {
        const GlMeshCache::Entry* mesh = nullptr;
        engine::Mat4 model{1.0f};
    };
    // A point or spot light of the pass, as the shaders take it.
    struct LocalLight {
        engine::Vec4 positionRange{0.0f};
        engine::Vec4 color{0.0f};
        engine::Vec4 spot{0.0f, 0.0f, 1.0f, -2.0f};  // direction, cos of half the cone
        bool perVertex = false;
    };
    struct Draw {
        const GlMeshCache::Entry* mesh = nullptr;
        const engine::Material* material = nullptr;
        engine::Mat4 model{1.0f};
        unsigned variant = 0;
        float distance = 0.0f;      // to the camera, for sorting the blended ones
        engine::Vec3 centre{0.0f};  // world bounds
        float radius = 0.0f;
        // The point and spot lights reaching it, per-pixel ones first.
        std::array<const LocalLight*, kMaxLights> lights{};
        int lightCount = 0;
        int pixelLights = 0;
    };

    GlProgram* program(unsigned variant);
    Lighting lighting(engine::Runtime& runtime, const engine::Camera& camera);
    // Picks the lights that reach the draw (the nearest kMaxLights, per-pixel ones first)
    // into the draw; false when none does.
    void chooseLocalLights(Draw& draw) const;
    void setLocalLights(GlProgram& program, const Draw& draw);
    void drawCamera(engine::Runtime& runtime, engine::Camera& camera, bool first, int width,
                    int height);
    // Fills opaque_ and blended_ (and the pass's local lights) for the camera.
    Lighting collectDraws(engine::Runtime& runtime, const engine::Camera& camera);
    // Renders casters_ into the shadow map; leaves the caller's frame buffer and viewport.
    void renderShadowMap(const Lighting& light);
    void drawSky(const engine::Mat4& viewProj, const engine::Vec3& eye, const Lighting& light);
    void drawSurface(const Draw& draw, const engine::Mat4& viewProj, const engine::Vec3& eye,
                     float farClip, const Lighting& light);
    // Dries a wet mask by the game time since it was last dried (once per frame).
    void dryWetMask(const std::shared_ptr<engine::Texture>& mask);
    void drawParticles(engine::Runtime& runtime, const engine::Camera& camera,
                       const engine::Mat4& viewProj, const Lighting& light);

    GlslDialect dialect_;
    std::unordered_map<unsigned, std::unique_ptr<GlProgram>> programs_;
    // The camera pass each program last had its per-pass uniforms for.
    std::unordered_map<const GlProgram*, std::uint64_t> programPass_;
    std::uint64_t pass_ = 0;
    GlProgram sky_;
    GlProgram particles_;
    GlProgram hardParticles_;
    GlProgram shadowDepth_;
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowTextureSize_ = 0;
    // What the map holds: its placement's cell, the sun it was drawn for and its casters.
    engine::Vec3 shadowCell_{0.0f};
    engine::Vec3 shadowSunDir_{0.0f};
    ShadowCasterSet casterSet_;
    bool shadowStale_ = false;  // the map must be drawn again this pass
    std::int64_t shadowRedraws_ = 0;
    engine::Mat4 shadowMatrix_{1.0f};  // world to the shadow map's [0, 1] coordinates
    // For the lowest quality: bilinear from one mip level; bilinear from the first level.
    GLuint cheapMipSampler_ = 0;
    GLuint firstLevelSampler_ = 0;
    GLuint detailTexture_ = 0;  // the dirt's and the foam's tiling grain
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0;
    GLuint particleVbo_ = 0;
    std::size_t particleCapacity_ = 0;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::vector<engine::Camera*> cameras_;  // of the frame being drawn
    std::vector<Draw> opaque_;
    std::vector<Draw> blended_;
    std::vector<Caster> casters_;
    std::vector<LocalLight> localLights_;  // of the camera pass being drawn
    std::vector<float> particleData_;
    int drawCalls_ = 0;
    std::int64_t framesSinceCollect_ = 0;
    // The wet masks drawn: when each was last dried, the part of a step carried over, and
    // whether it was dry with nothing wetted since.
    struct WetDrying {
        std::weak_ptr<engine::Texture> mask;
        double driedAt = 0.0;
        double carry = 0.0;
        bool dry = false;
    };
    std::unordered_map<const engine::Texture*, WetDrying> wetDrying_;
    double gameTime_ = 0.0;  // of the frame being drawn
};

}  // namespace app::window
