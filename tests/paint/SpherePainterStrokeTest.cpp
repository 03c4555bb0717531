// The sphere painter against a plain reference over whole strokes: seeded random paths of
// paints across box faces, edges and corners, the borders of the texture and tiled layouts,
// with the brushes the game uses. After every paint the whole texture must match the
// reference's to within one texel and one step of alpha.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "SpherePainterFixture.h"

namespace paint::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// What one paint does, worked out over every surface point of the map in the mesh's local
// space (the painter's own measure), the nearest point of a texel deciding its strength.
// Applies the paint to `rgba` and returns whether any texel was reached.
bool paintReference(std::vector<std::uint8_t>& rgba, const TexelSurfaceMap& map,
                    const engine::Transform& transform, const SpherePainter& painter,
                    const Vec3& world) {
    const Vec3 centre = transform.inverseTransformPoint(world);
    const Vec3 scale = glm::abs(transform.lossyScale());
    std::vector<float> nearest(rgba.size() / 4, -1.0f);
    for (const auto& e : map.points()) {
        const Vec3 d = (e.point - centre) * scale;
        const float distance = std::sqrt(glm::dot(d, d));
        if (distance > painter.radius)
            continue;
        float& best = nearest[e.texel];
        if (best < 0.0f || distance < best)
            best = distance;
    }
    const float hardness = std::clamp(painter.hardness, 0.0f, 1.0f);
    bool reached = false;
    for (std::size_t texel = 0; texel < nearest.size(); ++texel) {
        const float distance = nearest[texel];
        if (distance < 0.0f)
            continue;
        const float t = distance / painter.radius;
        const float strength = t <= hardness ? 1.0f : (1.0f - t) / (1.0f - hardness);
        if (strength <= 0.0f)
            continue;
        reached = true;
        const float amount = std::clamp(painter.opacity * strength, 0.0f, 1.0f);
        std::uint8_t& alpha = rgba[texel * 4 + 3];
        const float value = alpha;
        const float result = painter.mode == PaintMode::Restore ? value + (255.0f - value) * amount
                                                                : value * (1.0f - amount);
        alpha = static_cast<std::uint8_t>(std::clamp(std::lround(result), 0L, 255L));
    }
    return reached;
}

enum class Surface { Box, TiledQuad };

struct StrokeCase {
    std::string name;
    Surface surface;
    int maskSide;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    float radius;
    float hardness;
    unsigned seed;
};

// A point of the unit box's surface: p pushed out along its direction until it meets a face.
Vec3 ontoBox(const Vec3& p) {
    const float largest = std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z), 1e-3f});
    return p * (0.5f / largest);
}

TEST(SpherePainterStroke, MatchesThePlainReferenceWithinOneTexelAfterEveryPaint) {
    const std::vector<StrokeCase> cases{
        {"game brush on a box", Surface::Box, 256, Vec3{0}, Vec3{0}, Vec3{1}, 0.16f, 0.7f, 1},
        {"small brush on a box", Surface::Box, 256, Vec3{0}, Vec3{0}, Vec3{1}, 0.04f, 0.5f, 2},
        {"game brush, odd mask size", Surface::Box, 97, Vec3{0}, Vec3{0}, Vec3{1}, 0.16f, 0.7f, 3},
        {"hard brush, moved, turned and stretched", Surface::Box, 128, Vec3{2, -1, 4},
         Vec3{20, 45, 10}, Vec3{1.5f, 0.6f, 2.0f}, 0.16f, 1.0f, 4},
        {"soft brush, flattened box", Surface::Box, 128, Vec3{0}, Vec3{0, 30, 0},
         Vec3{3.0f, 1.0f, 0.3f}, 0.04f, 0.0f, 5},
        {"game brush over the borders of a tiled texture", Surface::TiledQuad, 64, Vec3{0}, Vec3{0},
         Vec3{1}, 0.16f, 0.7f, 6},
        {"small brush over the borders of a tiled texture", Surface::TiledQuad, 64, Vec3{0},
         Vec3{0}, Vec3{1}, 0.04f, 0.5f, 7},
    };
    constexpr int kStrokes = 3;
    constexpr int kPaintsPerStroke = 12;
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PainterScene scene;
        engine::SceneObject* object = nullptr;
        PaintTexture* mask = nullptr;
        std::shared_ptr<const TexelSurfaceMap> surface;
        if (c.surface == Surface::Box) {
            Washable box = scene.box("Box", c.maskSide);
            object = box.object;
            mask = box.mask;
            surface = box.surface;
        } else {
            // Repeats the texture twice each way: every texel shows four times, and the
            // texture's borders run through the middle and along the sides.
            object = &scene.washable("Wall");
            auto mesh = quadMesh(Vec2{0.0f}, Vec2{2.0f});
            object->addComponent<engine::MeshFilter>()->mesh = mesh;
            mask = object->addComponent<PaintTexture>();
            mask->width = c.maskSide;
            mask->height = c.maskSide;
            mask->activate();
            surface = TexelSurfaceMap::build(*mesh, c.maskSide, c.maskSide);
            ASSERT_TRUE(surface->hasSharedTexels());
        }
        object->transform().setPosition(c.position);
        object->transform().setEulerAngles(c.euler);
        object->transform().setLocalScale(c.scale);
        SpherePainter& painter = scene.painter(c.radius, 1.0f, c.hardness);
        engine::Texture& texture = *mask->current();
        std::vector<std::uint8_t> expected = texture.data();

        std::mt19937 random(c.seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> pressure(0.0f, 1.0f);
        int paints = 0;
        int changedInAll = 0;
        for (int stroke = 0; stroke < kStrokes; ++stroke) {
            Vec3 from{unit(random), unit(random), unit(random)};
            Vec3 to{unit(random), unit(random), unit(random)};
            if (c.surface == Surface::TiledQuad) {
                // Across the quad, starting and ending on its rim.
                from = Vec3{from.x * 0.55f, from.y * 0.55f, 0.0f};
                to = Vec3{to.x * 0.55f, to.y * 0.55f, 0.0f};
            }
            for (int k = 0; k < kPaintsPerStroke; ++k) {
                const float along = static_cast<float>(k) / (kPaintsPerStroke - 1);
                Vec3 local = from + (to - from) * along;
                if (c.surface == Surface::Box)
                    local = ontoBox(local);
                const Vec3 world = object->transform().transformPoint(local);
                // The water's pressure sets the opacity; strokes wash and the odd one puts
                // dirt back, so alphas of every size get painted.
                painter.opacity = k == 0 ? 1.0f : pressure(random);
                painter.mode = stroke == 1 && k % 3 == 2 ? PaintMode::Restore : PaintMode::Erase;
                SCOPED_TRACE("stroke " + std::to_string(stroke) + ", paint " + std::to_string(k));

                const std::vector<std::uint8_t> before = texture.data();
                texture.takeChangedRegion();
                mask->setModified(false);
                const int changed = painter.paintAt(*object, world);
                const bool reached =
                    paintReference(expected, *surface, object->transform(), painter, world);
                ++paints;

                const std::vector<std::uint8_t>& actual = texture.data();
                int differing = 0;
                int largest = 0;
                int changedTexels = 0;
                const auto region = texture.changedRegion();
                for (std::size_t texel = 0; texel < actual.size() / 4; ++texel) {
                    bool differs = false;
                    bool changedHere = false;
                    for (std::size_t channel = 0; channel < 4; ++channel) {
                        const std::size_t i = texel * 4 + channel;
                        const int difference = std::abs(actual[i] - expected[i]);
                        largest = std::max(largest, difference);
                        differs = differs || difference > 0;
                        changedHere = changedHere || actual[i] != before[i];
                    }
                    differing += differs ? 1 : 0;
                    if (changedHere) {
                        ++changedTexels;
                        const int x = static_cast<int>(texel) % c.maskSide;
                        const int y = static_cast<int>(texel) / c.maskSide;
                        ASSERT_TRUE(x >= region.x0 && x < region.x1 && y >= region.y0 &&
                                    y < region.y1)
                            << "texel " << x << "," << y << " changed outside the marked region";
                    }
                }
                ASSERT_LE(differing, 1) << "texels unlike the reference";
                ASSERT_LE(largest, 1) << "largest difference from the reference";
                ASSERT_EQ(changed, changedTexels);
                if (reached) {
                    ASSERT_TRUE(mask->isModified());
                }
                // A texel the painter left alone is one the reference may have changed only
                // by rounding; keep comparing against what the painter did.
                expected = actual;
                changedInAll += changed;
            }
        }
        EXPECT_EQ(paints, kStrokes * kPaintsPerStroke);
        EXPECT_GT(changedInAll, 100);  // the strokes really did reach the surface
    }
}

}  // namespace
}  // namespace paint::test
