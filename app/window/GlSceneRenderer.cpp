/*
 * Draws the world for each live camera in depth order. For one camera, collectDraws() gathers the
 * lights, culls the meshes and fills the opaque, blended and shadow caster lists; drawCamera()
 * then redraws the shadow map if it is stale, and draws opaque surfaces, sky, blended surfaces and
 * particles in that order. Surface shaders are variants picked by bit flags, built on first use
 * and cached by program(). The lists hold raw pointers into the mesh cache and localLights_, so
 * neither may change between collecting and drawing.
 */
#include "app/window/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/ShaderSources.h"
#include "app/window/SunShadowPlacement.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/Log.h"
#include "paint/WetMask.h"

namespace app::window {

namespace {

// Property names are turned into integer ids once, so that drawing a surface does not look up
// strings for each material value.
struct PropertyIds {
    int color = engine::ShaderProperty::toId("_Color");
    int mainTex = engine::ShaderProperty::toId("_MainTex");
    int dirtTex = engine::ShaderProperty::toId("_DirtTex");
    int dirtColor = engine::ShaderProperty::toId("_DirtColor");
    int emission = engine::ShaderProperty::toId("_EmissionColor");
    int glossiness = engine::ShaderProperty::toId("_Glossiness");
    int wetTex = engine::ShaderProperty::toId("_WetTex");
};

// The table is built on the first call, not during static initialisation, so it does not depend on
// the order in which other static objects come up.
const PropertyIds& ids() {
    static const PropertyIds table;
    return table;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test that
// does not scan the whole name.
bool isDirtShader(const std::string& shader) {
    return shader.rfind("Korvane/Legacy/Dirt/", 0) == 0;
}

// A shader blends if its name ends in "/Alpha" or has "Transparent" anywhere in it. This is
// independent of the dirt test: a dirt shader whose name ends in "/Alpha" is both, and gets both
// flags in variantOf().
bool isBlendedShader(const std::string& shader) {
    const auto ends = [&](std::string_view tail) {
        return shader.size() >= tail.size() &&
               shader.compare(shader.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends("/Alpha") || shader.find("Transparent") != std::string::npos;
}

engine::Vec3 rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

// The six planes of the view volume (inward normals in xyz, distance in w).
std::array<engine::Vec4, 6> frustumPlanes(const engine::Mat4& m) {
    // glm stores columns, so the transpose makes t[i] the matrix's row i. A point is inside when
    // -w <= x, y, z <= w in clip space, and each sum or difference of rows is one of those six
    // tests written as a plane.
    const engine::Mat4 t = glm::transpose(m);
    std::array<engine::Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                       t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length turns the plane's value into a distance in world units,
    // which sphereVisible() needs to compare it with a radius.
    for (auto& p : planes)
        p /= glm::length(engine::Vec3(p));
    return planes;
}

bool sphereVisible(const std::array<engine::Vec4, 6>& planes, const engine::Vec3& centre,
                   float radius) {
    for (const auto& p : planes) {
        if (glm::dot(engine::Vec3(p), centre) + p.w < -radius)
            return false;
    }
    return true;
}

// Per particle: centre and size, colour, velocity.
constexpr int kParticleFloats = 11;
// A drop is drawn over this much of its flight, so the jet reads as a stream.
constexpr float kStreakSeconds = 0.05f;
// How much wider than at the nozzle a jet's drop is drawn at the end of its life.
constexpr float kJetSpread = 1.8f;
// A new drop carries a puff of mist for this long.
constexpr float kMistSeconds = 0.06f;
// A new drop comes in over this long rather than popping up.
constexpr float kFadeInSeconds = 0.03f;

// A tiling grain for the dirt and the foam: smooth value noise that wraps at the edges, fine
// (cells of 8 texels) in red, blotchy (cells of 32) in green and a second fine grain, for the
// foam, in blue.
std::vector<std::uint8_t> detailTexels(int side) {
    // Hashes a lattice point to a value from 0 to 1 using the low 16 bits of the result. The
    // arithmetic is unsigned, so overflow wraps in a defined way and the same input gives the same
    // grain on every run. The salt gives each layer its own pattern.
    const auto lattice = [](int x, int y, int salt) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                          static_cast<std::uint32_t>(y) * 668265263u +
                          static_cast<std::uint32_t>(salt) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    // Blends the four lattice values round a texel with smoothstep weights, so that cell borders
    // show no creases. The wrap works only if the cell divides the side: with a side of 128 and
    // cells of 32 there are 4 cells, and at x = 127 the right-hand neighbour is cell 4, which
    // wraps to cell 0.
    const auto noise = [&](int x, int y, int cell, int salt) {
        const int cells = side / cell;
        const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
        const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
        const int cx = x / cell, cy = y / cell;
        const auto at = [&](int i, int j) { return lattice(i % cells, j % cells, salt); };
        const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
        const float bottom = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * sx;
        const float top = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * sx;
        return bottom + (top - bottom) * sy;
    };
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The weights of each mix add up to 1, so the result stays within 0 and 1 and its byte
            // within 0 and 255. Keep that sum when changing a weight, or the cast to a byte may
            // wrap.
            const float fine =
                noise(x, y, 4, 1) * 0.45f + noise(x, y, 8, 2) * 0.35f + noise(x, y, 32, 3) * 0.2f;
            const float blotch = noise(x, y, 16, 4) * 0.35f + noise(x, y, 32, 5) * 0.65f;
            std::uint8_t* t = &texels[(static_cast<std::size_t>(y) * side + x) * 4];
            t[0] = static_cast<std::uint8_t>(std::lround(fine * 255.0f));
            t[1] = static_cast<std::uint8_t>(std::lround(blotch * 255.0f));
            // The froth of the foam spot: a grain of its own, finer than the first.
            const float froth =
                noise(x, y, 2, 6) * 0.5f + noise(x, y, 4, 7) * 0.35f + noise(x, y, 16, 8) * 0.15f;
            t[2] = static_cast<std::uint8_t>(std::lround(froth * 255.0f));
            t[3] = 255;
        }
    }
    return texels;
}

// The first three columns are the images of the local axes, so their lengths are the scales along
// them. Taking the largest keeps a bounding sphere big enough under uneven scaling: scales of 1, 3
// and 2 multiply the radius by 3.
float maxScale(const engine::Mat4& m) {
    return std::max({glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])),
                     glm::length(engine::Vec3(m[2]))});
}

}  // namespace

// These shader failures throw before any raw GL name is generated here. The destructor does not
// run for a constructor that throws, so names made earlier would be lost. A surface variant that
// fails further down is only logged by program().
GlSceneRenderer::GlSceneRenderer(GlslDialect dialect) : dialect_(dialect) {
    std::string error;
    if (!sky_.build(dialect_, shaders::kSkyVertex, shaders::kSkyFragment, "", error))
        throw std::runtime_error("sky shader: " + error);
    if (!particles_.build(dialect_, shaders::kParticleVertex, shaders::kParticleFragment, "",
                          error) ||
        !hardParticles_.build(dialect_, shaders::kParticleVertex, shaders::kParticleFragment,
                              "HARD_EDGES", error))
        throw std::runtime_error("particle shader: " + error);
    if (!shadowDepth_.build(dialect_, shaders::kShadowVertex, shaders::kShadowFragment, "", error))
        throw std::runtime_error("shadow shader: " + error);
    // A sampler bound to a texture unit overrides the filter and wrap settings of whichever
    // texture is there. The two samplers let the lowest quality read textures more cheaply without
    // changing the textures themselves.
    glGenSamplers(1, &cheapMipSampler_);
    glSamplerParameteri(cheapMipSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(cheapMipSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(cheapMipSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(cheapMipSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenSamplers(1, &firstLevelSampler_);
    glSamplerParameteri(firstLevelSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(firstLevelSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(firstLevelSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(firstLevelSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    constexpr int kDetailSide = 128;
    const std::vector<std::uint8_t> detail = detailTexels(kDetailSide);
    glGenTextures(1, &detailTexture_);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDetailSide, kDetailSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 detail.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level per sample: the grain is noise, so no seam between levels shows, and it
    // halves the reads of a texture sampled on most of the screen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    // One particle takes 11 floats, or 44 bytes: position and size at byte 0, colour at 16 and
    // velocity at 32. This layout must match the order in which drawParticles() writes its values.
    const GLsizei stride = kParticleFloats * sizeof(float);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex, so the
    // four corners of a particle share one record.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(8 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    // Build the usual variants now, so the first frames do not stall on the compiler.
    const unsigned common[] = {0u,
                               kDirtShader | kDirtTex,
                               kDirtShader | kDirtTex | kVertexLighting,
                               kVertexLighting,
                               kLowQuality,
                               kDirtShader | kDirtTex | kLowQuality,
                               kVertexLighting | kLowQuality,
                               kDirtShader | kDirtTex | kVertexLighting | kLowQuality,
                               kDirtShader | kDirtTex | kWet,
                               kDirtShader | kDirtTex | kVertexLighting | kWet,
                               kShadows,
                               kDirtShader | kDirtTex | kShadows,
                               kDirtShader | kDirtTex | kWet | kShadows};
    // The result is not needed here: program() keeps what it built, and a failure is kept as null
    // and logged.
    for (unsigned v : common)
        program(v);
}

GlSceneRenderer::~GlSceneRenderer() {
    glDeleteSamplers(1, &cheapMipSampler_);
    glDeleteSamplers(1, &firstLevelSampler_);
    glDeleteTextures(1, &detailTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    if (shadowFbo_)
        glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_)
        glDeleteTextures(1, &shadowTexture_);
}

// A size of 0 means no shadow map at this level; lighting() then turns shadows off.
int GlSceneRenderer::shadowMapSizeFor(int qualityLevel) {
    if (qualityLevel <= 0)
        return 0;
    return qualityLevel == 1 ? 1024 : 2048;
}

// ForceVertex holds at any level, while Auto falls back to vertex lighting at the lowest level
// only. Other modes stay per pixel even there.
bool GlSceneRenderer::perVertex(engine::LightRenderMode mode, int qualityLevel) {
    return mode == engine::LightRenderMode::ForceVertex ||
           (mode == engine::LightRenderMode::Auto && qualityLevel <= 0);
}

// Gives the flags that follow from the material, the sun and the quality level. kShadows and
// kPixelLights depend on the frame's lights and are added later by collectDraws(). A rule changed
// here must also hold in isUsedVariant(), or buildAllVariants() no longer covers what is drawn.
unsigned GlSceneRenderer::variantOf(const engine::Material& material, bool vertexLighting,
                                    bool lowQuality) {
    unsigned v = vertexLighting ? kVertexLighting : 0u;
    if (lowQuality)
        v |= kLowQuality;
    if (material.isKeywordEnabled("EMISSION") || material.isKeywordEnabled("_EMISSION"))
        v |= kEmission;
    if (isBlendedShader(material.shader()))
        v |= kAlpha;
    if (isDirtShader(material.shader())) {
        v |= kDirtShader;
        if (material.isKeywordEnabled("DIRT_TEX"))
            v |= kDirtTex;
        // Dirt emission counts only together with plain emission, so the keyword alone selects no
        // extra variant.
        if ((v & kEmission) && material.isKeywordEnabled("DIRT_EMISSION"))
            v |= kDirtEmission;
        if (!lowQuality && material.getTexture(ids().wetTex))
            v |= kWet;
    }
    return v;
}

bool GlSceneRenderer::isUsedVariant(unsigned variant) {
    // The wet mask goes with the dirt shader above the lowest level only, and shadows with
    // the per-pixel sun above the lowest level only.
    if ((variant & kWet) && (!(variant & kDirtShader) || (variant & kLowQuality)))
        return false;
    return !((variant & kShadows) && (variant & (kLowQuality | kVertexLighting)));
}

// Counts through every bit pattern up to the union of the flags and skips those isUsedVariant()
// rules out. It stops at the first failure, whose compiler log program() has already written.
bool GlSceneRenderer::buildAllVariants(std::string& error) {
    constexpr unsigned kAll = kDirtShader | kDirtTex | kEmission | kDirtEmission | kAlpha |
                              kVertexLighting | kLowQuality | kPixelLights | kWet | kShadows;
    for (unsigned v = 0; v <= kAll; ++v) {
        if (isUsedVariant(v) && !program(v)) {
            error = "variant " + std::to_string(v) + " did not build (see the log)";
            return false;
        }
    }
    return true;
}

// Returns the cached program or builds it on first use. A failed build is cached as null, so a
// broken shader is compiled and logged once rather than for every surface in every frame;
// drawSurface() skips such draws.
GlProgram* GlSceneRenderer::program(unsigned variant) {
    auto it = programs_.find(variant);
    if (it != programs_.end())
        return it->second.get();
    std::string defines;
    const std::pair<unsigned, const char*> names[] = {{kDirtShader, "DIRT_SHADER"},
                                                      {kDirtTex, "DIRT_TEX"},
                                                      {kEmission, "EMISSION"},
                                                      {kDirtEmission, "DIRT_EMISSION"},
                                                      {kAlpha, "ALPHA"},
                                                      {kVertexLighting, "VERTEX_LIGHTING"},
                                                      {kLowQuality, "LOW_QUALITY"},
                                                      {kPixelLights, "PIXEL_LIGHTS"},
                                                      {kWet, "WET"},
                                                      {kShadows, "SHADOWS"}};
    // Each set bit adds a define, so kDirtShader | kWet gives "DIRT_SHADER WET ", the
    // space-separated form build() takes.
    for (const auto& [bit, name] : names) {
        if (variant & bit)
            defines += std::string(name) + " ";
    }
    auto built = std::make_unique<GlProgram>();
    std::string error;
    const std::string common = shaders::kLightingCommon;
    if (!built->build(dialect_, common + shaders::kSurfaceVertex,
                      common + shaders::kSurfaceFragment, defines, error)) {
        engine::Log::get().error("renderer: surface shader (" + defines + "): " + error);
        built.reset();
    } else {
        // Sampler uniforms are kept by the program, so setting them once after linking is enough,
        // and the program must be in use for that. The unit numbers must agree with the units
        // drawSurface() and drawCamera() bind: 0 main, 1 dirt, 2 wet, 3 detail, 4 shadow map.
        built->use();
        built->set("u_mainTex", 0);
        built->set("u_dirtTex", 1);
        built->set("u_wetTex", 2);
        built->set("u_detailTex", 3);
        if (variant & kShadows)
            built->set("u_shadowMap", 4);
    }
    // The map owns the program through a unique_ptr, so this pointer stays valid when the map
    // grows. It also serves as the key of programPass_.
    GlProgram* raw = built.get();
    programs_.emplace(variant, std::move(built));
    return raw;
}

// Chooses the sun, rebuilds localLights_ for this camera and works out the sky and ambient
// colours. The draws later point into localLights_, so this may not run again until they have been
// drawn.
GlSceneRenderer::Lighting GlSceneRenderer::lighting(engine::Runtime& runtime,
                                                    const engine::Camera& camera) {
    Lighting l;
    const int quality = runtime.time().qualityLevel();
    l.lowQuality = quality <= 0;
    const engine::Light* sun = nullptr;
    localLights_.clear();
    for (engine::Light* light : runtime.componentsOfType<engine::Light>()) {
        if (!light->isLive())
            continue;
        if (light->lightType == engine::LightType::Directional) {
            // The strongest directional light becomes the sun; at equal intensity the first one
            // found stays. The other directional lights add nothing.
            if (!sun || light->intensity > sun->intensity)
                sun = light;
            continue;
        }
        // Written as !(x > 0) rather than x <= 0 so that NaN is turned away too. A range or
        // intensity that is not finite would otherwise spoil the distance tests and the shader's
        // sums.
        if (!(light->range > 0.0f) || !(light->intensity > 0.0f) || !std::isfinite(light->range) ||
            !std::isfinite(light->intensity))
            continue;
        LocalLight local;
        const engine::Transform& t = light->transform();
        local.positionRange = engine::Vec4(t.position(), light->range);
        local.color = engine::Vec4(rgb(light->color) * light->intensity, 1.0f);
        if (light->lightType == engine::LightType::Spot) {
            // The spot angle is the full cone, so half of it is used: 60 degrees gives 30, and a
            // cosine of about 0.866. The clamp keeps the half angle between 0.5 and 89.5 degrees,
            // so the cosine stays above 0.
            const float half = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
            local.spot = engine::Vec4(t.rotation() * engine::Vec3{0, 0, 1}, std::cos(half));
        }
        local.perVertex = perVertex(light->renderMode, quality);
        localLights_.push_back(local);
    }
    const engine::Color bg = camera.backgroundColor;
    l.zenith = glm::mix(rgb(bg), engine::Vec3{0.22f, 0.45f, 0.85f}, 0.5f);
    l.horizon = engine::Vec3{0.78f, 0.86f, 0.95f};
    l.ground = engine::Vec3{0.42f, 0.40f, 0.36f};
    if (sun) {
        const engine::Vec3 along = sun->transform().rotation() * engine::Vec3{0, 0, 1};
        // Light travels along the object's +Z axis, and sunDir is the opposite: from the surface
        // towards the sun.
        l.sunDir = glm::normalize(-along);
        l.sunColor = rgb(sun->color) * std::max(sun->intensity, 0.0f);
        l.vertexLighting = perVertex(sun->renderMode, quality);
    } else {
        // With no sun the choice follows the quality level, as it would for a sun in Auto mode.
        l.vertexLighting = l.lowQuality;
    }
    // Linear light: the sky's and the ground's colours, squared, scaled to a soft fill.
    const engine::Vec3 sky = glm::mix(l.zenith, l.horizon, 0.4f);
    l.skyAmbient = sky * sky * 0.75f;
    l.groundAmbient = l.ground * l.ground * 0.7f;
    l.shadowSize = shadowMapSizeFor(quality);
    // Shadows need a sun that gives some light, a level with a shadow map and per-pixel sunlight.
    // The same limits are built into isUsedVariant().
    l.shadows = sun && l.shadowSize > 0 && !l.vertexLighting &&
                glm::dot(l.sunColor, engine::Vec3{1.0f}) > 0.0f;
    return l;
}

// Draws into whichever frame buffer the caller has bound. The camera list is a member that is
// cleared and refilled, so its memory is reused from frame to frame.
void GlSceneRenderer::render(engine::Runtime& runtime, int width, int height) {
    drawCalls_ = 0;
    gameTime_ = runtime.time().time();
    // The runtime's kept lists, not a scan of the scenes: this runs every frame.
    std::vector<engine::Camera*>& cameras = cameras_;
    cameras.clear();
    for (engine::Camera* camera : runtime.componentsOfType<engine::Camera>()) {
        if (camera->isLive())
            cameras.push_back(camera);
    }
    // Lower depth draws first and later cameras draw over it. The stable sort keeps cameras of
    // equal depth in the runtime's order, so they do not swap places between frames.
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, width, height);
    // Only this case clears the colour. With a camera, its opaque surfaces and the sky behind them
    // fill the picture.
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool first = true;
    for (engine::Camera* camera : cameras) {
        drawCamera(runtime, *camera, first, width, height);
        first = false;
    }
    // The caches are swept every 120 frames, about 2 seconds at 60 frames a second. It happens
    // after the last camera, since the draw lists hold pointers to mesh cache entries while the
    // cameras are drawn.
    if (++framesSinceCollect_ >= 120) {
        framesSinceCollect_ = 0;
        meshes_.collect();
        textures_.collect();
        std::erase_if(wetDrying_, [](const auto& entry) { return entry.second.mask.expired(); });
    }
}

// Sets the GL state for one camera's pass and puts it back at the end, as the passes that follow
// share the context.
void GlSceneRenderer::drawCamera(engine::Runtime& runtime, engine::Camera& camera, bool first,
                                 int width, int height) {
    // The camera's aspect follows the runtime's screen size, which the front end keeps equal
    // to the window's; the scene target may be smaller (quality levels) but has that shape.
    (void)width;
    (void)height;
    const engine::Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const engine::Vec3 eye = camera.transform().position();
    // Must come first: it fills the lists drawn below and decides shadowStale_.
    const Lighting light = collectDraws(runtime, camera);
    // A new pass number makes each program's shared uniforms out of date, so drawSurface() sends
    // them again for this camera.
    ++pass_;
    if (shadowStale_)
        renderShadowMap(light);

    // glClear obeys the depth mask, so writing must be on or the old depths would stay. Clearing
    // only depth lets a later camera draw over the earlier one's picture.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (light.shadows) {
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (const Draw& d : opaque_)
        drawSurface(d, viewProj, eye, camera.farClipPlane, light);
    // The first camera's sky fills what the opaque surfaces left: drawn at the far plane with
    // the depth test, it shades only the pixels that show it.
    if (first)
        drawSky(viewProj, eye, light);
    glEnable(GL_BLEND);
    // Colour blends; the target's alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blended surfaces and particles are tested against the opaque depth but do not write their
    // own, so one does not hide another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const Draw& d : blended_)
        drawSurface(d, viewProj, eye, camera.farClipPlane, light);
    drawParticles(runtime, camera, viewProj, light);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // A sampler left on a unit would override the filtering of any texture bound there later, by
    // the UI for example.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    if (light.shadows) {
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(0);
}

// Draws the casters' depth as seen from the sun. It runs in the middle of a camera's pass, so it
// saves the bound frame buffer and the viewport and restores them at the end.
void GlSceneRenderer::renderShadowMap(const Lighting& light) {
    ++shadowRedraws_;
    GLint boundFbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &boundFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The texture is allocated on first use and again when the quality level asks for another
    // size. The same texture name is kept, and the recorded size is what collectDraws() compares
    // against.
    if (shadowTextureSize_ != light.shadowSize) {
        if (!shadowTexture_)
            glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        // 16 bits of depth: 2 mm steps over the map's 120 m of depth, and half the memory of
        // 24 (which is stored in 32).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, light.shadowSize, light.shadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a read returns how the given depth compares with the stored one, not
        // the depth itself. Together with linear filtering this can blend neighbouring results,
        // which softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!shadowFbo_)
            glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                               0);
        const GLenum none = GL_NONE;
        // The frame buffer has no colour attachment, so its draw and read buffers are set to none;
        // desktop GL 3.3 would otherwise call it incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowTextureSize_ = light.shadowSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, light.shadowSize, light.shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces cast (thin and open meshes too); the depth is pushed away from the sun the
    // more the surface slopes away from it, so lit surfaces do not shadow themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowDepth_.use();
    shadowDepth_.set("u_lightViewProj", light.shadowViewProj);
    for (const Caster& caster : casters_) {
        shadowDepth_.set("u_model", caster.model);
        glBindVertexArray(caster.mesh->vao);
        glDrawElements(GL_TRIANGLES, caster.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // The offset is global state and would shift the depth of the camera's own filled surfaces if
    // left on.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Builds the lighting and the three lists for one camera without issuing the surface draws. A
// renderer is dropped as soon as it fails a test: not live, on a masked layer, or lacking a mesh,
// a material or a mesh cache entry.
GlSceneRenderer::Lighting GlSceneRenderer::collectDraws(engine::Runtime& runtime,
                                                        const engine::Camera& camera) {
    const engine::Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const engine::Vec3 eye = camera.transform().position();
    Lighting light = lighting(runtime, camera);
    if (light.shadows) {
        const SunShadowPlacement placement =
            SunShadowPlacement::around(light.sunDir, eye, light.shadowSize);
        light.shadowViewProj = placement.viewProj;
        light.shadowTexelMetres = placement.texelMetres;
        // The map holds another placement, size or sun: it must be drawn again.
        if (placement.cell != shadowCell_ || light.sunDir != shadowSunDir_ ||
            light.shadowSize != shadowTextureSize_) {
            // Remember what the map is about to be drawn for, so the next frame can tell whether
            // it still fits. The size is recorded by renderShadowMap() instead, once the texture
            // really has it.
            shadowCell_ = placement.cell;
            shadowSunDir_ = light.sunDir;
            casterSet_.invalidate();
        }
        casterSet_.begin();
    }
    // The map's coordinates, [0, 1] across and in depth.
    const engine::Mat4 toMap = glm::translate(engine::Mat4(1.0f), engine::Vec3(0.5f)) *
                               glm::scale(engine::Mat4(1.0f), engine::Vec3(0.5f));
    // The scale is applied first and the shift second, so clip coordinates of -1, 0 and 1 become
    // 0, 0.5 and 1.
    shadowMatrix_ = toMap * light.shadowViewProj;

    const auto planes = frustumPlanes(viewProj);
    const auto shadowPlanes = frustumPlanes(light.shadowViewProj);
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    for (engine::MeshRenderer* renderer : runtime.componentsOfType<engine::MeshRenderer>()) {
        if (!renderer->isLive())
            continue;
        const engine::SceneObject& object = renderer->object();
        // The layer number picks one bit of the camera's mask, and & 31 keeps the shift within 32
        // bits. The test comes before the shadow test, so an object this camera leaves out casts
        // no shadow in its pass either.
        if (((camera.cullingMask >> (object.layer() & 31)) & 1u) == 0)
            continue;
        const auto* filter = object.getComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh)
            continue;
        const std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
        if (!material)
            continue;
        const GlMeshCache::Entry* mesh = meshes_.get(filter->mesh);
        if (!mesh)
            continue;
        Draw draw;
        draw.model = object.transform().localToWorldMatrix();
        const engine::Vec3 centre = engine::Vec3(draw.model * engine::Vec4(mesh->centre, 1.0f));
        const float radius = mesh->radius * maxScale(draw.model);
        const bool blended = isBlendedShader(material->shader());
        // Tested before the view check below, because an object off the screen can still throw its
        // shadow into view. Blended surfaces cast none. The tests run from left to right, so only
        // casters inside the map's volume are offered to the set.
        if (light.shadows && !blended && sphereVisible(shadowPlanes, centre, radius) &&
            casterSet_.offer(renderer, mesh, draw.model))
            casters_.push_back({mesh, draw.model});
        if (!sphereVisible(planes, centre, radius))
            continue;
        draw.mesh = mesh;
        // A raw pointer: the material must stay owned elsewhere until this camera's lists have
        // been drawn.
        draw.material = material.get();
        draw.variant = variantOf(*material, light.vertexLighting, light.lowQuality);
        draw.distance = glm::length(centre - eye);
        draw.centre = centre;
        draw.radius = radius;
        if (light.shadows && !(draw.variant & kVertexLighting))
            draw.variant |= kShadows;
        if (!localLights_.empty()) {
            // Needs the centre and radius set above. The pixel-light variant is chosen only when
            // one of the picked lights is per pixel, so draws lit per vertex keep the cheaper
            // program.
            chooseLocalLights(draw);
            if (draw.pixelLights > 0)
                draw.variant |= kPixelLights;
        }
        (draw.variant & kAlpha ? blended_ : opaque_).push_back(draw);
    }
    // Without shadows begin() was not called, and the && then skips end() as well.
    shadowStale_ = light.shadows && casterSet_.end();
    // Near to far, so hidden surfaces fail the depth test before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    // Far to near, since each blended surface mixes with what is already behind it. The distance
    // is to the bounding sphere's centre, so large surfaces that overlap are ordered only roughly.
    std::sort(blended_.begin(), blended_.end(),
              [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    return light;
}

// Runs the same collecting as a real pass and returns how many surfaces it would draw, shadow
// casters not counted. It replaces the lists of the previous pass.
std::size_t GlSceneRenderer::buildDrawList(engine::Runtime& runtime, const engine::Camera& camera) {
    collectDraws(runtime, camera);
    return opaque_.size() + blended_.size();
}

// Runs after the opaque surfaces. The depth was cleared to 1, the far plane where the sky lies, so
// GL_LESS would reject it everywhere; GL_LEQUAL lets it through where nothing was drawn. GL_LESS
// and depth writing are restored for what follows.
void GlSceneRenderer::drawSky(const engine::Mat4& viewProj, const engine::Vec3& eye,
                              const Lighting& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    sky_.set("u_invViewProj", glm::inverse(viewProj));
    sky_.set("u_cameraPos", eye);
    sky_.set("u_sunDir", light.sunDir);
    sky_.set("u_sunColor", light.sunColor);
    sky_.set("u_zenith", light.zenith);
    sky_.set("u_horizon", light.horizon);
    sky_.set("u_ground", light.ground);
    // A core profile refuses to draw without a vertex array bound, even when no attributes are
    // read, as with these three vertices.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Sends the uniforms in two groups: those shared by the whole pass, once per program, and those of
// the surface, on each call. A variant that failed to build is skipped, so its surfaces are
// missing but the frame goes on.
void GlSceneRenderer::drawSurface(const Draw& d, const engine::Mat4& viewProj,
                                  const engine::Vec3& eye, float farClip, const Lighting& light) {
    GlProgram* p = program(d.variant);
    if (!p)
        return;
    const engine::Material& m = *d.material;
    const PropertyIds& id = ids();
    p->use();
    std::uint64_t& programPass = programPass_[p];
    if (programPass != pass_) {
        // What stays the same for every surface this camera draws.
        programPass = pass_;
        p->set("u_viewProj", viewProj);
        p->set("u_sunDir", light.sunDir);
        p->set("u_sunColor", light.sunColor);
        p->set("u_skyAmbient", light.skyAmbient);
        p->set("u_groundAmbient", light.groundAmbient);
        p->set("u_cameraPos", eye);
        p->set("u_zenith", light.zenith);
        p->set("u_horizon", light.horizon);
        p->set("u_ground", light.ground);
        // Fog runs from 55 percent of the far distance to all of it: a far plane at 200 gives 110
        // to 200. An infinite, NaN or very small far plane falls back to 1000, which gives 550 to
        // 1000.
        const float far = std::isfinite(farClip) && farClip > 1.0f ? farClip : 1000.0f;
        p->set("u_fogRange", engine::Vec2(far * 0.55f, far));
        if (d.variant & kShadows) {
            p->set("u_shadowMatrix", shadowMatrix_);
            p->set("u_shadowTexel", engine::Vec2(1.0f / static_cast<float>(light.shadowSize),
                                                 light.shadowTexelMetres));
        }
        // Uniforms outlive the frame, so the counts must be zeroed or a program would go on using
        // lights that are gone. When there are local lights, setLocalLights() sets the counts for
        // each draw instead.
        if (localLights_.empty()) {
            p->set("u_lightCount", 0);
            p->set("u_pixelLights", 0);
        }
    }
    if (!localLights_.empty())
        setLocalLights(*p, d);
    p->set("u_model", d.model);
    // Under uneven scaling the model matrix would tilt normals off the surface; the inverse
    // transpose keeps them perpendicular. Cutting it to 3 x 3 drops the translation, which does
    // not apply to directions.
    p->set("u_normalMatrix", glm::mat3(glm::transpose(glm::inverse(d.model))));
    const engine::Vec2 scale = m.getTextureScale(id.mainTex);
    const engine::Vec2 offset = m.getTextureOffset(id.mainTex);
    p->set("u_mainTexST", engine::Vec4(scale.x, scale.y, offset.x, offset.y));
    // A material without a colour gets white, which changes nothing when multiplied, and one
    // without a glossiness gets 0.35.
    p->set("u_color", m.hasColor(id.color) ? m.getColor(id.color) : engine::Color::white());
    p->set("u_dirtColor",
           m.hasColor(id.dirtColor) ? m.getColor(id.dirtColor) : engine::Color::white());
    p->set("u_emissionColor", m.getColor(id.emission));
    p->set("u_gloss", m.floats().count(id.glossiness) ? m.getFloat(id.glossiness) : 0.35f);

    const bool cheap = (d.variant & kLowQuality) != 0;
    // At the lowest quality surface textures are sampled from one mip level (bilinear), not
    // blended between two, and the dirt (painted every frame) from its first level only, so
    // its mip maps need not be remade after every stroke.
    const auto sampler = [&](const std::shared_ptr<engine::Texture>& t) {
        // Only a texture with mip maps may take this sampler, as its filter would make one without
        // them incomplete. Sampler 0 means the texture's own settings apply.
        return cheap && t && t->mipmaps() ? cheapMipSampler_ : 0u;
    };
    glActiveTexture(GL_TEXTURE0);
    const std::shared_ptr<engine::Texture>& mainTexture = m.getTexture(id.mainTex);
    const GLuint main = textures_.get(mainTexture);
    // A texture that gives no GL name is replaced by the white one for the main slot and by the
    // clear one for dirt and wetness, so a unit never shows what the previous surface left there.
    glBindTexture(GL_TEXTURE_2D, main ? main : textures_.white());
    glBindSampler(0, main ? sampler(mainTexture) : 0u);
    if (d.variant & kDirtShader) {
        glActiveTexture(GL_TEXTURE1);
        const std::shared_ptr<engine::Texture>& dirtTexture = m.getTexture(id.dirtTex);
        const GLuint dirt = textures_.get(dirtTexture, !cheap);
        glBindTexture(GL_TEXTURE_2D, dirt ? dirt : textures_.clear());
        glBindSampler(1, dirt && cheap ? firstLevelSampler_ : 0u);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, detailTexture_);
        if (d.variant & kWet) {
            const std::shared_ptr<engine::Texture>& wetMask = m.getTexture(id.wetTex);
            // Dried before the texture is fetched below, so the fetch comes after this frame's
            // changes to the mask.
            dryWetMask(wetMask);
            glActiveTexture(GL_TEXTURE2);
            const GLuint wet = textures_.get(wetMask, false);
            glBindTexture(GL_TEXTURE_2D, wet ? wet : textures_.clear());
        }
        glActiveTexture(GL_TEXTURE0);
    }
    // Set for each surface, because the one before it may have left culling on or off.
    if (d.mesh->twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Lowers the mask's wetness by the game time passed since it was last dried. It is called for each
// surface drawn with the mask, so the time check makes a second call in the same frame do nothing.
void GlSceneRenderer::dryWetMask(const std::shared_ptr<engine::Texture>& mask) {
    if (!mask)
        return;
    WetDrying& drying = wetDrying_[mask.get()];
    // Entries are keyed by address, and a new texture may be given the address of a freed one. The
    // weak pointer tells them apart, and a new mask starts its clock now without drying.
    if (drying.mask.lock() != mask) {
        drying = WetDrying{mask, gameTime_, 0.0, false};
        return;
    }
    const double elapsed = std::max(gameTime_ - drying.driedAt, 0.0);
    if (elapsed <= 0.0)
        return;  // already dried this frame (another camera, another slot)
    // Moved on even when the mask is dry and the work is skipped, so that water painted later is
    // not charged for the dry time before it.
    drying.driedAt = gameTime_;
    // A dry mask is left alone until something changes it, which saves walking its texels every
    // frame.
    if (drying.dry && mask->changedRegion().empty())
        return;
    // Texels are bytes and dry in whole steps, so the fraction is carried over. If drying took 255
    // seconds, frames 0.5 seconds apart would add 0.5 each: the first takes 0 steps, the second 1.
    // Without the carry, short frames would never dry anything.
    drying.carry += elapsed * 255.0 / paint::WetMask::kDryingSeconds;
    // 255 steps already empty a full byte, and limiting the value before the cast keeps a long
    // pause from overflowing the int.
    const int steps = static_cast<int>(std::min(drying.carry, 255.0));
    drying.carry -= steps;
    drying.dry = !paint::WetMask::dry(*mask, steps);
}

// Keeps up to kMaxLights lights in order of gap, the distance from the light to the bounding
// sphere's surface, which is negative inside it. Were the limit 2, gaps of 5, 2 and 3 would go
// from {5} to {2, 5} and then {2, 3}. The draw stores pointers into localLights_.
void GlSceneRenderer::chooseLocalLights(Draw& draw) const {
    // The nearest lights whose range reaches the draw's bounds.
    std::array<std::pair<float, const LocalLight*>, kMaxLights> nearest{};
    int count = 0;
    for (const LocalLight& light : localLights_) {
        const float gap =
            glm::length(engine::Vec3(light.positionRange) - draw.centre) - draw.radius;
        if (gap >= light.positionRange.w)
            continue;
        if (count == kMaxLights && gap >= nearest[kMaxLights - 1].first)
            continue;
        // While there is room the new light starts in the next free place; once full it starts in
        // the last, dropping the farthest. The loop then moves larger gaps back by one until the
        // order holds.
        std::size_t at = count < kMaxLights ? static_cast<std::size_t>(count++) : kMaxLights - 1;
        for (; at > 0 && nearest[at - 1].first > gap; --at)
            nearest[at] = nearest[at - 1];
        nearest[at] = {gap, &light};
    }
    draw.lightCount = count;
    draw.pixelLights = 0;
    int slot = 0;
    // Two passes put the per-pixel lights first and the per-vertex ones after, each group still
    // nearest first. Pixel, vertex, pixel becomes pixel, pixel, vertex with pixelLights = 2, so
    // one number marks the split.
    for (const bool vertexPass : {false, true}) {
        for (int i = 0; i < count; ++i) {
            const LocalLight* l = nearest[static_cast<std::size_t>(i)].second;
            if (l->perVertex == vertexPass)
                draw.lights[static_cast<std::size_t>(slot++)] = l;
        }
        if (!vertexPass)
            draw.pixelLights = slot;
    }
}

// Spreads the chosen lights into one array per uniform. Only lightCount elements are sent; later
// ones may hold values from an earlier draw, so the counts must go with them.
void GlSceneRenderer::setLocalLights(GlProgram& program, const Draw& draw) {
    std::array<engine::Vec4, kMaxLights> positions{};
    std::array<engine::Vec4, kMaxLights> colors{};
    std::array<engine::Vec4, kMaxLights> spots{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(draw.lightCount); ++i) {
        positions[i] = draw.lights[i]->positionRange;
        colors[i] = draw.lights[i]->color;
        spots[i] = draw.lights[i]->spot;
    }
    program.set("u_lightCount", draw.lightCount);
    program.set("u_pixelLights", draw.pixelLights);
    program.set("u_lightPosRange", positions.data(), draw.lightCount);
    program.set("u_lightColor", colors.data(), draw.lightCount);
    program.set("u_lightSpot", spots.data(), draw.lightCount);
}

// Gathers the particles of all systems this camera sees into one array and draws them with a
// single instanced call. It relies on the blending and depth state drawCamera() has set, and
// returns without touching GL when there are none.
void GlSceneRenderer::drawParticles(engine::Runtime& runtime, const engine::Camera& camera,
                                    const engine::Mat4& viewProj, const Lighting& light) {
    particleData_.clear();
    // The lowest quality draws every other drop, a little larger, as a flat disc.
    const bool cheap = light.lowQuality;
    const float sizeScale = cheap ? 1.2f : 1.0f;
    for (engine::ParticleSystem* system : runtime.componentsOfType<engine::ParticleSystem>()) {
        if (((camera.cullingMask >> (system->object().layer() & 31)) & 1u) == 0)
            continue;
        // The water itself collides; its splashes (sub-emitters) and other effects do not.
        const bool jet = system->collision.enabled;
        std::size_t index = 0;
        std::size_t young = 0;
        for (const engine::Particle& p : system->particles()) {
            // At the lowest quality this keeps drops 0, 2, 4 and so on within each system. The
            // counter advances only then, because the && stops early otherwise.
            if (cheap && (index++ & 1u) != 0)
                continue;
            // Fade in over the first moments and out over the last quarter of its life.
            const float fade = std::max(
                std::min({1.0f, p.age / kFadeInSeconds, (1.0f - p.normalizedAge()) * 4.0f}), 0.0f);
            // A jet's drops spread as they fly, so the stream lands as wide as it washes.
            const float grown = jet ? 1.0f + kJetSpread * p.normalizedAge() : 1.0f;
            // The fade is the smallest of its three terms. With a life of 1 second, an age of
            // 0.015 gives 0.5 from the fade in, and an age of 0.9 gives 0.4 from the fade out. The
            // outer max stops a drop past its life from going negative.
            const float alpha = p.color.a * fade;
            particleData_.insert(
                particleData_.end(),
                {p.position.x, p.position.y, p.position.z, p.size * sizeScale * grown, p.color.r,
                 p.color.g, p.color.b, alpha, p.velocity.x, p.velocity.y, p.velocity.z});
            // Mist where the water leaves the nozzle: a faint, wide puff round every fourth new
            // drop (the puffs are large and near the eye, so each costs many blended pixels).
            if (jet && !cheap && p.age < kMistSeconds && (young++ & 3u) == 0) {
                // Runs from 0 to 1 over the puff's time, growing it from 2.5 to 6.5 times the
                // drop's size while its alpha falls from 0.16 to 0. Halfway it is 4.5 times as
                // large at 0.08. Zero velocity leaves it without a streak.
                const float puff = p.age / kMistSeconds;
                particleData_.insert(
                    particleData_.end(),
                    {p.position.x, p.position.y, p.position.z, p.size * (2.5f + 4.0f * puff), 0.92f,
                     0.95f, 1.0f, 0.16f * (1.0f - puff), 0.0f, 0.0f, 0.0f});
            }
        }
    }
    if (particleData_.empty())
        return;
    const std::size_t count = particleData_.size() / kParticleFloats;
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    if (count > particleCapacity_) {
        // Grows to at least double, so a slowly rising count does not reallocate every frame: from
        // 100, a need for 101 gives 200. The new storage starts empty and is filled by the upload
        // below.
        particleCapacity_ = std::max(count, particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleCapacity_ * kParticleFloats * sizeof(float)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
                    particleData_.data());
    const engine::Quat rotation = camera.transform().rotation();
    GlProgram& program = cheap ? hardParticles_ : particles_;
    program.use();
    program.set("u_viewProj", viewProj);
    // The camera's own right and up axes in world space, along which a particle's corners can be
    // spread so that it faces the viewer.
    program.set("u_right", rotation * engine::Vec3{1, 0, 0});
    program.set("u_up", rotation * engine::Vec3{0, 1, 0});
    program.set("u_light", light.skyAmbient + light.sunColor * 0.6f);
    program.set("u_cameraPos", camera.transform().position());
    program.set("u_streak", kStreakSeconds);
    glDisable(GL_CULL_FACE);
    // Four vertices make one quad as a strip, repeated once for each record in the buffer. Mist
    // puffs are records of their own, so they count as instances too.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
}

}  // namespace app::window
