#pragma once
// A scene of washable boxes for the painter tests, and a reference that works out, texel by
// texel and without the spatial index, what a sphere paint should leave behind.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PaintTestScene.h"
#include "TexelSurfaceMapFixture.h"
#include "engine/render/MeshFilter.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"
#include "paint/TexelSurfaceMap.h"

namespace paint::test {

struct Washable {
    engine::SceneObject* object = nullptr;
    PaintTexture* mask = nullptr;
    Paintable* paintable = nullptr;
    std::shared_ptr<Mesh> mesh;
    // The map of the box at its mask's size, built apart from the painter's cache.
    std::shared_ptr<const TexelSurfaceMap> surface;

    engine::Texture& texture() const { return *mask->current(); }
    std::uint8_t alpha(std::uint32_t texel) const {
        return texture().data()[static_cast<std::size_t>(texel) * 4 + 3];
    }
    // Where every surface point lies in the world, in the order of surface->points().
    std::vector<engine::Vec3> worldPoints() const {
        const engine::Mat4 toWorld = object->transform().localToWorldMatrix();
        std::vector<engine::Vec3> out;
        for (const auto& e : surface->points())
            out.push_back(engine::Vec3(toWorld * engine::Vec4(e.point, 1.0f)));
        return out;
    }
    // For each world point, the texel whose surface point is nearest to it.
    std::vector<std::uint32_t> nearestTexels(const std::vector<engine::Vec3>& worlds) const {
        const auto points = worldPoints();
        std::vector<std::uint32_t> out;
        for (const engine::Vec3& world : worlds) {
            float best = std::numeric_limits<float>::max();
            std::uint32_t texel = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Plain arithmetic: this runs over every texel, in unoptimised builds too.
                const float dx = points[i].x - world.x;
                const float dy = points[i].y - world.y;
                const float dz = points[i].z - world.z;
                const float d = dx * dx + dy * dy + dz * dz;
                if (d < best) {
                    best = d;
                    texel = surface->points()[i].texel;
                }
            }
            out.push_back(texel);
        }
        return out;
    }
    std::uint32_t nearestTexel(const engine::Vec3& world) const {
        return nearestTexels({world}).front();
    }
};

class PainterScene : public PaintTestScene {
  public:
    // A fully dirty box (alpha 255) with a live mask of size x size.
    Washable box(const std::string& name, int size = 128,
                 Paintable::ActivationMoment activation = Paintable::ActivationMoment::AtStart,
                 float side = 1.0f) {
        Washable w;
        w.object = &washable(name);
        w.mesh = boxMesh(side);
        w.object->addComponent<engine::MeshFilter>()->mesh = w.mesh;
        w.mask = w.object->addComponent<PaintTexture>();
        w.mask->width = size;
        w.mask->height = size;
        w.paintable = w.object->addComponent<Paintable>();
        w.paintable->activation = activation;
        w.surface = TexelSurfaceMap::build(*w.mesh, size, size);
        if (activation == Paintable::ActivationMoment::AtStart)
            w.paintable->activate();
        return w;
    }

    SpherePainter& painter(float radius, float opacity = 1.0f, float hardness = 1.0f) {
        auto* p = rt.scene().createObject("Painter").addComponent<SpherePainter>();
        p->radius = radius;
        p->opacity = opacity;
        p->hardness = hardness;
        return *p;
    }
};

// The alpha every mapped texel of `w` should have after one paint of `painter` at `world`,
// starting from `before`; measured in world space through the object's transform.
struct ExpectedTexel {
    std::uint32_t texel;
    float distance;  // world distance of the texel's point from the paint centre
    std::uint8_t alpha;
};
inline std::vector<ExpectedTexel> referencePaint(const Washable& w, const SpherePainter& painter,
                                                 const engine::Vec3& world,
                                                 std::uint8_t before = 255) {
    std::vector<ExpectedTexel> out;
    const auto points = w.worldPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& e = w.surface->points()[i];
        const float d = glm::distance(points[i], world);
        const float strength = SpherePainter::strengthAt(d, painter.radius, painter.hardness);
        out.push_back(
            {e.texel, d,
             SpherePainter::paintedAlpha(before, painter.opacity * strength, painter.mode)});
    }
    return out;
}

}  // namespace paint::test
