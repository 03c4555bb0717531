// The yard's procedural models as the gameplay scene builds them: each family of models stays
// within its triangle budget, its closed meshes are closed and wound one way with normals that
// agree, its props stand on the ground on a contact shadow, and nothing of it reaches into
// the colliders the player, the aim and the water meet (other than the ones it dresses) or,
// for what has no collider, into the walk area. The washables' meshes keep UVs that give every
// texel one place on the surface at an even density, so painting and counting stay sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppSetup.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/engine/render/MeshChecks.h"
#include "tests/support/CaseName.h"

namespace content::test {

using game::Paint3D_ObjectToBeWashed;
namespace {

const std::filesystem::path kContent = KORVANE_TEST_CONTENT;

using engine::Mat4;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;

// Points of a prop may reach this far into a collider or below the ground without counting.
constexpr float kTolerance = 0.02f;

struct Family {
    std::string label;
    // Names of the family's root objects (every object of that name counts).
    std::set<std::string> roots;
    std::size_t minTriangles, maxTriangles;
    // Objects (by name) whose colliders the family dresses and may reach into.
    std::set<std::string> hosts;
    // Whether its roots stand on the ground (each one's lowest point at y = 0) on a contact
    // shadow of their own, and whether they may sink into it (hills do).
    bool standsOnGround;
    bool sinks;
    // Whether the family has no colliders of its own and so must stay out of the walk area.
    bool staysOutOfTheWalkArea;
};

std::ostream& operator<<(std::ostream& os, const Family& f) {
    return os << f.label;
}

const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        {"van",
         {"Van"},
         1500,
         8000,
         {"Van", "Van Left Side", "Van Right Side", "Van Front", "Van Back"},
         true,
         false,
         false},
        {"mailbox",
         {"Mailbox Model"},
         150,
         1500,
         {"Mailbox Body", "Mailbox Post", "Mailbox"},
         true,
         false,
         false},
        {"bench",
         {"Bench Model"},
         300,
         3000,
         {"Bench Base", "Bench Back Board", "Bench Seat", "Bench Back"},
         true,
         false,
         false},
        {"garden table",
         {"Garden Table Model"},
         100,
         1500,
         {"Table Leg", "Garden Table"},
         true,
         false,
         false},
        {"trees", {"Tree"}, 4000, 12000, {}, true, false, true},
        {"house details", {"House Details", "Window"}, 300, 4000, {"Roof"}, false, false, false},
        {"fence and hedge", {"Fence", "Hedge"}, 1000, 6000, {}, true, false, true},
        {"houses across the street", {"House Across the Street"}, 200, 3000, {}, true, false, true},
        {"hills", {"Hills"}, 1000, 6000, {}, true, true, true},
        {"clouds", {"Clouds"}, 500, 4000, {}, false, false, true},
        {"washer", {"Washer Body"}, 300, 3000, {}, false, false, false},
    };
    return list;
}

struct Bounds {
    Vec3 min{1e9f}, max{-1e9f};
    void add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool empty() const { return min.x > max.x; }
};

Vec3 apply(const Mat4& m, const Vec3& p) {
    return Vec3(m * engine::Vec4(p, 1.0f));
}

class YardModelsTest : public ::testing::TestWithParam<Family> {
  protected:
    static void SetUpTestSuite() {
        app::registerComponents();
        engine::RuntimeConfig config;
        config.contentFolder = kContent;
        config.buildList = engine::BuildListFile::read(kContent);
        runtime_ = std::make_unique<engine::test::TestRuntime>(std::move(config));
        const int index = runtime_->rt().buildIndexOf("GamePlay");
        ASSERT_GE(index, 0);
        const auto& entry = runtime_->rt().buildList()[static_cast<std::size_t>(index)];
        scene_ = std::make_unique<engine::Scene>(runtime_->rt(), "GamePlay", index);
        const auto file = kContent / entry.file;
        engine::SceneLoader(kContent, runtime_->rt().layers())
            .build(engine::SceneLoader::readDocument(file), file, *scene_);
    }
    static void TearDownTestSuite() {
        scene_.reset();
        runtime_.reset();
    }

    static std::vector<SceneObject*> objects() {
        std::vector<SceneObject*> all;
        for (std::size_t i = 0; i < scene_->objectCount(); ++i)
            all.push_back(scene_->objectAt(i));
        return all;
    }
    static std::vector<SceneObject*> named(const std::set<std::string>& names) {
        std::vector<SceneObject*> found;
        for (SceneObject* o : objects())
            if (names.count(o->name()))
                found.push_back(o);
        return found;
    }
    static void subtree(SceneObject& root, std::vector<SceneObject*>& out) {
        out.push_back(&root);
        for (std::size_t i = 0; i < root.transform().childCount(); ++i)
            subtree(root.transform().child(i)->object(), out);
    }
    // The meshes drawn in the family, with the objects drawing them.
    static std::vector<SceneObject*> drawn(const Family& f) {
        std::vector<SceneObject*> all;
        for (SceneObject* root : named(f.roots))
            subtree(*root, all);
        std::vector<SceneObject*> meshes;
        for (SceneObject* o : all) {
            const auto* filter = o->getComponent<engine::MeshFilter>();
            if (filter && filter->mesh && o->getComponent<engine::MeshRenderer>())
                meshes.push_back(o);
        }
        return meshes;
    }
    static bool isShadow(const SceneObject& o) { return o.name() == "Contact Shadow"; }
    static bool isFlat(const Mesh& mesh) { return mesh.boundsMax().y - mesh.boundsMin().y < 1e-6f; }
    static bool isWashable(const SceneObject& o) {
        return o.getComponent<Paint3D_ObjectToBeWashed>() != nullptr;
    }

    static inline std::unique_ptr<engine::test::TestRuntime> runtime_;
    static inline std::unique_ptr<engine::Scene> scene_;
};

TEST_P(YardModelsTest, TrianglesStayWithinTheFamilysBudget) {
    std::size_t triangles = 0;
    for (SceneObject* o : drawn(GetParam()))
        triangles += o->getComponent<engine::MeshFilter>()->mesh->triangleCount();
    EXPECT_GE(triangles, GetParam().minTriangles) << "the model is missing its detail";
    EXPECT_LE(triangles, GetParam().maxTriangles);
}

// Every edge of a solid mesh (positions welded) borders exactly two triangles that run along
// it in opposite directions, so the mesh is closed, wound one way and drawn one-sided (a
// software renderer pays for every back face it draws); every vertex normal agrees with the
// triangles it belongs to.
TEST_P(YardModelsTest, SolidMeshesAreClosedAndWoundOneWayWithAgreeingNormals) {
    const auto drawnObjects = drawn(GetParam());
    ASSERT_FALSE(drawnObjects.empty());
    for (SceneObject* o : drawnObjects) {
        const Mesh& mesh = *o->getComponent<engine::MeshFilter>()->mesh;
        SCOPED_TRACE(o->name());
        // Positions compared exactly, as the renderer does when it decides to cull back faces.
        std::map<std::tuple<float, float, float>, std::uint32_t> welded;
        std::vector<std::uint32_t> id(mesh.vertexCount());
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            const Vec3 p = mesh.positions[i];
            id[i] =
                welded.emplace(std::tuple{p.x, p.y, p.z}, static_cast<std::uint32_t>(welded.size()))
                    .first->second;
        }
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
        int disagreeing = 0;
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
            const std::uint32_t* v = &mesh.indices[3 * t];
            const Vec3 face = glm::cross(mesh.positions[v[1]] - mesh.positions[v[0]],
                                         mesh.positions[v[2]] - mesh.positions[v[0]]);
            for (int k = 0; k < 3; ++k) {
                if (glm::dot(mesh.normals[v[k]], face) <= 0.0f)
                    ++disagreeing;
                ++directed[{id[v[k]], id[v[(k + 1) % 3]]}];
            }
        }
        EXPECT_EQ(disagreeing, 0);
        if (isFlat(mesh))
            continue;  // a pane, a shadow, a field: open by design, drawn two-sided
        int open = 0;
        for (const auto& [edge, count] : directed) {
            const auto back = directed.find({edge.second, edge.first});
            if (count != 1 || back == directed.end() || back->second != 1)
                ++open;
        }
        EXPECT_EQ(open, 0) << "edges that do not border exactly two opposed triangles";
    }
}

TEST_P(YardModelsTest, PropsStandOnTheGroundOnAContactShadow) {
    const Family& f = GetParam();
    if (!f.standsOnGround)
        GTEST_SKIP() << "not a prop on the ground";
    const auto roots = named(f.roots);
    ASSERT_FALSE(roots.empty());
    for (SceneObject* root : roots) {
        SCOPED_TRACE(root->name());
        std::vector<SceneObject*> parts;
        subtree(*root, parts);
        Bounds model;
        const SceneObject* shadow = nullptr;
        for (SceneObject* o : parts) {
            const auto* filter = o->getComponent<engine::MeshFilter>();
            if (!filter || !filter->mesh)
                continue;
            if (isShadow(*o)) {
                shadow = o;
                continue;
            }
            if (isFlat(*filter->mesh) && f.label != "fence and hedge")
                continue;  // fields and pavements lie on the ground already
            const Mat4 m = o->transform().localToWorldMatrix();
            for (const Vec3& p : filter->mesh->positions)
                model.add(apply(m, p));
        }
        ASSERT_FALSE(model.empty());
        EXPECT_LE(model.min.y, kTolerance) << "floats above the ground";
        if (!f.sinks) {
            EXPECT_GE(model.min.y, -kTolerance) << "sinks into the ground";
        }
        EXPECT_GT(model.max.y, 0.1f);
        if (f.staysOutOfTheWalkArea && f.label != "trees")
            continue;  // far away or long: no shadow blob of its own
        ASSERT_NE(shadow, nullptr) << "no contact shadow";
        const Vec3 at = shadow->transform().position();
        EXPECT_NEAR(at.y, 0.0f, kTolerance);
        EXPECT_GE(at.x, model.min.x);
        EXPECT_LE(at.x, model.max.x);
        EXPECT_GE(at.z, model.min.z);
        EXPECT_LE(at.z, model.max.z);
    }
}

// Where a box collider is (turned by its object), whether a world point lies inside it by
// more than the tolerance.
struct BoxVolume {
    const SceneObject* owner;
    Mat4 worldToBox;
    Vec3 half;
    bool holds(const Vec3& world) const {
        const Vec3 p = apply(worldToBox, world);
        return std::abs(p.x) < half.x - kTolerance && std::abs(p.y) < half.y - kTolerance &&
               std::abs(p.z) < half.z - kTolerance;
    }
};

TEST_P(YardModelsTest, NothingReachesIntoCollidersItDoesNotDress) {
    const Family& f = GetParam();
    if (f.label == "washer")
        GTEST_SKIP() << "held by the player, it moves with the camera";
    std::vector<BoxVolume> volumes;
    for (SceneObject* o : objects()) {
        for (engine::BoxCollider* box : o->getComponents<engine::BoxCollider>()) {
            if (o->name() == "Ground" || f.hosts.count(o->name()))
                continue;
            const Mat4 toBox =
                glm::translate(Mat4(1.0f), -box->center) * o->transform().worldToLocalMatrix();
            volumes.push_back({o, toBox, 0.5f * glm::abs(box->size)});
        }
    }
    ASSERT_GT(volumes.size(), 5u);
    for (SceneObject* o : drawn(f)) {
        const Mesh& mesh = *o->getComponent<engine::MeshFilter>()->mesh;
        const Mat4 m = o->transform().localToWorldMatrix();
        std::set<std::string> reached;
        // The corners and the middle of every triangle.
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
            Vec3 centre{0.0f};
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = apply(m, mesh.positions[mesh.indices[3 * t + k]]);
                centre += p / 3.0f;
                for (const BoxVolume& v : volumes)
                    if (v.holds(p))
                        reached.insert(v.owner->name());
            }
            for (const BoxVolume& v : volumes)
                if (v.holds(centre))
                    reached.insert(v.owner->name());
        }
        for (const std::string& name : reached)
            ADD_FAILURE() << o->name() << " reaches into the collider of " << name;
    }
}

// The walk area: between the fence and the hedge, from the far side of the street to the
// house, up to above head height. Scenery without a collider must not stand in it, or the
// player would walk through it; only what lies flat on the ground (a kerb, a shadow) may.
TEST_P(YardModelsTest, SceneryWithoutCollidersStaysOutOfTheWalkArea) {
    const Family& f = GetParam();
    if (!f.staysOutOfTheWalkArea)
        GTEST_SKIP() << "dresses colliders of its own";
    const Vec3 lo{-9.45f, 0.12f, -13.5f}, hi{9.35f, 2.2f, 5.9f};
    for (SceneObject* o : drawn(f)) {
        const Mesh& mesh = *o->getComponent<engine::MeshFilter>()->mesh;
        const Mat4 m = o->transform().localToWorldMatrix();
        int inside = 0;
        for (const Vec3& local : mesh.positions) {
            const Vec3 p = apply(m, local);
            inside += glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
        }
        EXPECT_EQ(inside, 0) << o->name() << " stands in the walk area";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, YardModelsTest, ::testing::ValuesIn(families()),
                         engine::test::NameFromPrint{});

// The van's tail is rounded: seen from the side, its outline from the top of the back panel up
// to the roof draws in steadily (no part higher up stands further back than one below it, as
// a roof set back over a window band set back further does), through heights where it is
// partly drawn in (a curve, not a step), to a roof at least 0.2 m in from the back.
TEST_F(YardModelsTest, TheVansTailCurvesOverIntoTheRoof) {
    const auto vans = named({"Van"});
    ASSERT_EQ(vans.size(), 1u);
    const Mat4 toVan = vans.front()->transform().worldToLocalMatrix();
    std::vector<SceneObject*> parts;
    subtree(*vans.front(), parts);
    // The outline: the triangles of the painted shell and the window band over it, in the
    // van's own frame.
    std::vector<std::array<Vec3, 3>> outline;
    for (SceneObject* o : parts) {
        if (o->name() != "Van Shell" && o->name() != "Van Windows")
            continue;
        const Mat4 m = toVan * o->transform().localToWorldMatrix();
        const Mesh& mesh = *o->getComponent<engine::MeshFilter>()->mesh;
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t)
            outline.push_back({apply(m, mesh.positions[mesh.indices[3 * t]]),
                               apply(m, mesh.positions[mesh.indices[3 * t + 1]]),
                               apply(m, mesh.positions[mesh.indices[3 * t + 2]])});
    }
    ASSERT_FALSE(outline.empty());
    float back = 1e9f, top = -1e9f;
    for (const auto& tri : outline)
        for (const Vec3& p : tri) {
            back = std::min(back, p.z);
            top = std::max(top, p.y);
        }
    // The back panel's top edge, where the tail begins.
    float panelTop = -1e9f;
    for (SceneObject* o : named({"Van Back"})) {
        const Mat4 m = toVan * o->transform().localToWorldMatrix();
        for (const Vec3& p : o->getComponent<engine::MeshFilter>()->mesh->positions)
            panelTop = std::max(panelTop, apply(m, p).y);
    }
    ASSERT_GT(panelTop, 1.0f);
    ASSERT_GT(top, panelTop + 0.3f);
    // The rearmost point at height y: where the triangles cross that level.
    const auto insetAt = [&](float y) {
        float rearmost = 1e9f;
        for (const auto& tri : outline)
            for (int k = 0; k < 3; ++k) {
                const Vec3& p = tri[static_cast<std::size_t>(k)];
                const Vec3& q = tri[static_cast<std::size_t>((k + 1) % 3)];
                if ((p.y - y) * (q.y - y) > 0.0f || p.y == q.y)
                    continue;
                rearmost = std::min(rearmost, p.z + (q.z - p.z) * (y - p.y) / (q.y - p.y));
            }
        return rearmost - back;
    };
    int partlyIn = 0;
    float below = -1.0f;
    for (float y = panelTop; y < top - 0.005f; y += 0.01f) {
        SCOPED_TRACE("at " + std::to_string(y) + " m");
        const float here = insetAt(y);
        ASSERT_LT(here, 1.0f) << "a gap in the outline";
        EXPECT_GE(here, below - 0.005f) << "stands further back than the outline below it";
        below = here;
        partlyIn += here > 0.03f && here < 0.2f;
    }
    EXPECT_GE(below, 0.2f) << "the roof reaches back to the tail";
    EXPECT_GE(partlyIn, 5) << "the tail steps in instead of curving";
}

// Every washable's mesh keeps UVs in the unit square that give each texel one place on the
// surface, spread evenly over it (each triangle's texels per square metre within 10 % of the
// mesh's), so the dirt mask is painted where the water lands and counted fairly.
TEST_F(YardModelsTest, WashableMeshesHaveEvenNonOverlappingUvs) {
    int washables = 0;
    for (SceneObject* o : objects()) {
        if (!isWashable(*o))
            continue;
        ++washables;
        SCOPED_TRACE(o->name());
        const Mesh& mesh = *o->getComponent<engine::MeshFilter>()->mesh;
        const engine::test::UvCoverage uv = engine::test::rasteriseUvs(mesh, 256);
        EXPECT_EQ(uv.outside, 0u);
        EXPECT_LE(uv.overlapping, uv.covered / 1000);
        EXPECT_GT(uv.fraction(256), 0.9);
        double uvTotal = 0, areaTotal = 0;
        std::vector<double> density;
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
            const std::uint32_t* v = &mesh.indices[3 * t];
            const engine::Vec2 a = mesh.uvs[v[0]], b = mesh.uvs[v[1]], c = mesh.uvs[v[2]];
            const double uvArea =
                0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
            const double area =
                0.5 * glm::length(glm::cross(mesh.positions[v[1]] - mesh.positions[v[0]],
                                             mesh.positions[v[2]] - mesh.positions[v[0]]));
            uvTotal += uvArea;
            areaTotal += area;
            density.push_back(uvArea / area);
        }
        for (double d : density)
            EXPECT_NEAR(d / (uvTotal / areaTotal), 1.0, 0.1);
    }
    EXPECT_GE(washables, 19);
}

}  // namespace
}  // namespace content::test
