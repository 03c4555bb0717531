/*
 * Tests how mesh descriptions in JSON become shared meshes and how meshes are written back. A
 * description is a primitive, a composite of placed parts or a path to an OBJ file, and the tests
 * check the result by counts, bounds, winding and UV overlap, using the helpers in MeshChecks.h.
 * OBJ paths resolve against the content folder carried by a ContentDecodeContext, so those tests
 * run on a fixture that builds a temporary folder and such a context. The fixture also clears the
 * process-wide ObjMeshCache before and after each test, because the cache assertions depend on
 * starting empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CodecSupport.h"
#include "MeshChecks.h"
#include "engine/core/ContentDecodeContext.h"
#include "engine/render/MeshCodec.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjMeshCache.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

// One row of the primitive table: the description and the mesh it should give.
struct PrimitiveCase {
    std::string json;
    std::size_t vertices;
    // Half the size on each axis, because primitives are centred on the origin: a box of size [2,
    // 1, 3] reaches 1, 0.5 and 1.5.
    Vec3 boundsMax;
};

TEST(MeshCodec, ReadsEachPrimitiveWithItsParametersAndDefaults) {
    // Vertex counts follow from the parameters. A plane with 3 subdivisions has 4 x 4 = 16. A
    // cylinder with 12 segments has 2 x 13 on its side, where the seam is doubled, and 13 for each
    // cap, so 52. A sphere of 8 segments and 4 rings has 8 at each pole and 3 rows of 9, so 43.
    // Rows without parameters pin the defaults, such as 24 segments for a cylinder.
    const std::vector<PrimitiveCase> cases = {
        {R"({"primitive": "box", "size": [2, 1, 3]})", 24, {1, 0.5f, 1.5f}},
        {R"({"primitive": "box"})", 24, {0.5f, 0.5f, 0.5f}},
        {R"({"primitive": "plane", "size": [4, 2], "subdivisions": 3})", 16, {2, 0, 1}},
        {R"({"primitive": "plane"})", 4, {0.5f, 0, 0.5f}},
        {R"({"primitive": "cylinder", "radius": 1, "height": 3, "segments": 12})",
         52,
         {1, 1.5f, 1}},
        {R"({"primitive": "cylinder"})", 4 * 24 + 4, {0.5f, 1, 0.5f}},
        {R"({"primitive": "sphere", "radius": 2, "segments": 8, "rings": 4})", 43, {2, 2, 2}},
        {R"({"primitive": "sphere"})", 24 * 2 + 15 * 25, {0.5f, 0.5f, 0.5f}},
        {R"({"primitive": "roundedBox", "size": [2, 1, 3], "radius": 0.3, "segments": 6})",
         6 * 8 * 8,
         {1, 0.5f, 1.5f}},
        {R"({"primitive": "roundedBox"})", 6 * 6 * 6, {0.5f, 0.5f, 0.5f}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.json);
        const MeshPtr mesh = decodeText<MeshPtr>(c.json);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->isValid());
        EXPECT_EQ(mesh->vertexCount(), c.vertices);
        const Vec3 hi = mesh->boundsMax();
        EXPECT_NEAR(hi.x, c.boundsMax.x, 1e-3f);
        EXPECT_NEAR(hi.y, c.boundsMax.y, 1e-5f);
        EXPECT_NEAR(hi.z, c.boundsMax.z, 1e-3f);
    }
    // Null wins over the mesh the field already holds.
    EXPECT_EQ(decodeText<MeshPtr>("null", std::make_shared<const Mesh>()), nullptr);
}

TEST(MeshCodec, CompositesPlaceTheirPartsAndCanPackTheirUvs) {
    // The two wheels get the same quarter turn around Z in different forms, once as Euler degrees
    // and once as a quaternion in x, y, z, w order. The second is also mirrored on X.
    const std::string car = R"({"composite": [
        {"primitive": "box", "size": [2, 0.6, 4], "position": [0, 0.6, 0]},
        {"primitive": "box", "size": [1.6, 0.5, 2], "position": [0, 1.15, -0.3], "scale": 1},
        {"primitive": "cylinder", "radius": 0.35, "height": 0.3, "position": [1, 0.35, 1.3],
         "rotation": [0, 0, 90]},
        {"primitive": "cylinder", "radius": 0.35, "height": 0.3, "position": [-1, 0.35, 1.3],
         "rotation": {"quat": [0, 0, 0.7071068, 0.7071068]}, "scale": [-1, 1, 1]}
    ], "packUVs": true})";
    const MeshPtr mesh = decodeText<MeshPtr>(car);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->isValid());
    EXPECT_EQ(mesh->vertexCount(), 24u + 24u + 2u * (4u * 24u + 4u));
    // Without a surface function each triangle counts as its own surface, so this finds overlap
    // inside a part as well as between parts.
    const UvCoverage uv = rasteriseUvs(*mesh, 512);
    EXPECT_EQ(uv.overlapping, 0u);
    EXPECT_EQ(uv.outside, 0u);
    // Wheels on their sides reach 0.35 + 0.35 above the ground and 1 + 0.15 to each side.
    EXPECT_NEAR(mesh->boundsMax().x, 1.15f, 1e-4f);
    EXPECT_NEAR(mesh->boundsMin().x, -1.15f, 1e-4f);
    // The wheels set the lowest point: centre 0.35 less radius 0.35 is 0, while the body box stops
    // at 0.6 - 0.3 = 0.3.
    EXPECT_NEAR(mesh->boundsMin().y, 0.0f, 1e-4f);
    // The mirrored wheel still faces outwards from its centre.
    const std::size_t wheelTriangles = 4 * 24;
    // Triangles are in part order: two boxes of 12, then 96 for each wheel, so the mirrored one is
    // 120 up to 216. A negative scale on one axis reverses winding, so this holds only if the
    // merge turns the triangles back.
    EXPECT_TRUE(facesOutwardFrom(*mesh, Vec3{-1, 0.35f, 1.3f}, 24 + wheelTriangles,
                                 24 + 2 * wheelTriangles));

    const MeshPtr loose = decodeText<MeshPtr>(
        R"({"composite": [{"primitive": "box"}, {"primitive": "box", "position": [2, 0, 0]}]})");
    // Both boxes keep the same UV layout, so they land on the same cells.
    EXPECT_GT(rasteriseUvs(*loose, 128).overlapping, 0u);  // packUVs is off by default
}

TEST(MeshCodec, BadDescriptionsNameTheFieldAndTheProblem) {
    // Nine composites are wrapped around a box, one more than the limit of 8. The outermost has an
    // empty path, so the ninth is named by eight steps of composite[0].
    std::string deep = R"({"primitive": "box"})";
    for (int i = 0; i < 9; ++i)
        deep = R"({"composite": [)" + deep + "]}";
    std::string deepPath = "composite[0]";
    for (int i = 0; i < 7; ++i)
        deepPath += ".composite[0]";
    // Each row holds the text, the expected path and wording from the message. Problems with the
    // choice of mesh kind, such as giving both "primitive" and "obj", are reported on the record
    // itself with an empty path.
    expectFailures<MeshPtr>({
        {"5", "", "expected a mesh"},
        {"{}", "", "expected a mesh"},
        {R"({"primitive": "box", "obj": "a.obj"})", "", "expected a mesh"},
        {R"({"primitive": "cone"})", "primitive",
         "one of box, roundedBox, plane, cylinder or sphere"},
        {R"({"primitive": 3})", "primitive", "one of box"},
        {R"({"primitive": "box", "size": [1, 0, 1]})", "size", "positive"},
        {R"({"primitive": "box", "size": [1, 1]})", "size", "array of 3 numbers"},
        {R"({"primitive": "box", "radius": 1})", "radius",
         "unknown key for a box (it takes: primitive, size)"},
        {R"({"primitive": "box", "position": [0, 0, 0]})", "position", "unknown key"},
        {R"({"primitive": "plane", "subdivisions": 1.5})", "subdivisions", "whole number"},
        {R"({"primitive": "plane", "size": [1, -1]})", "size", "positive"},
        {R"({"primitive": "sphere", "rings": 1})", "rings", "from 2 to 512"},
        {R"({"primitive": "cylinder", "segments": 100000})", "segments", "from 3 to 512"},
        {R"({"primitive": "cylinder", "radius": -1})", "radius", "positive number"},
        {R"({"primitive": "roundedBox", "radius": 0})", "radius", "positive number"},
        {R"({"primitive": "roundedBox", "segments": 1})", "segments", "from 2 to 512"},
        {R"({"primitive": "roundedBox", "rings": 4})", "rings",
         "unknown key for a rounded box (it takes: primitive, size, radius, segments)"},
        {R"({"composite": []})", "composite", "at least one part"},
        {R"({"composite": {"primitive": "box"}})", "composite", "at least one part"},
        {R"({"composite": [3]})", "composite[0]", "a composite part"},
        {R"({"composite": [{"primitive": "box"}, {"primitive": "box", "scale": [1, 0, 1]}]})",
         "composite[1].scale", "without zero"},
        {R"({"composite": [{"primitive": "box", "rotation": [1, 2]}]})", "composite[0].rotation",
         "a rotation"},
        {R"({"composite": [{"primitive": "box", "size": [0, 1, 1]}]})", "composite[0].size",
         "positive"},
        {R"({"composite": [{"primitive": "box"}], "packUVs": 1})", "packUVs", ""},
        {deep, deepPath, "nest deeper than 8"},
    });
}

TEST(MeshCodec, WritesBackTheDescriptionItWasMadeFrom) {
    const Json box = Json::parse(R"({"primitive": "box", "size": [2, 1, 3]})");
    const MeshPtr mesh = decodeText<MeshPtr>(box.dump());
    // The description comes back as it was given, not as vertex data.
    EXPECT_EQ(FieldCodec<MeshPtr>::encode(mesh), box);
    EXPECT_EQ(FieldCodec<MeshPtr>::encode(nullptr), Json(nullptr));
    // A mesh built in code is summarised.
    auto coded = std::make_shared<Mesh>(MeshPrimitives::box(Vec3{1.0f}));
    // This mesh never came from a description, so only its counts can be checked: 6 faces with 4
    // vertices and 2 triangles each.
    const Json summary = FieldCodec<MeshPtr>::encode(coded);
    EXPECT_EQ(summary["vertices"], 24);
    EXPECT_EQ(summary["triangles"], 12);
}

// ---- OBJ files in the content folder -------------------------------------------------------

class ObjMeshField : public ::testing::Test {
  protected:
    // The cache is reached through static calls and outlives any one fixture, so entries left by
    // an earlier test would upset the size check.
    ObjMeshField() : content(root / "content") {
        ObjMeshCache::clear();
        write("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    }
    ~ObjMeshField() override { ObjMeshCache::clear(); }
    // Replaces any existing file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next decode reads it.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        std::ofstream(content / relative, std::ios::binary) << text;
    }

    // Declaration order matters here: content is built from root, and ctx from layers and content.
    TempFolder root{"objcontent"};  // holds the content folder and a file beside it
    std::filesystem::path content;
    LayerTable layers = LayerTable::standard();
    ContentDecodeContext ctx{layers, content};
};

TEST_F(ObjMeshField, LoadsFromTheContentFolderOncePerFile) {
    const MeshPtr first = decodeTextIn<MeshPtr>(ctx, R"({"obj": "meshes/tri.obj"})");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->triangleCount(), 1u);
    // A different spelling of the same path must give the same object, not merely an equal mesh,
    // and add no second cache entry.
    EXPECT_EQ(decodeTextIn<MeshPtr>(ctx, R"({"obj": "meshes/./tri.obj"})"), first);
    EXPECT_EQ(ObjMeshCache::size(), 1u);
    EXPECT_EQ(FieldCodec<MeshPtr>::encode(first), Json::parse(R"({"obj": "meshes/tri.obj"})"));

    // A changed file is read again.
    write("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n");
    // The path has not changed, so a cache that looked at the path alone would return the old mesh
    // with one triangle.
    const MeshPtr changed = decodeTextIn<MeshPtr>(ctx, R"({"obj": "meshes/tri.obj"})");
    EXPECT_EQ(changed->triangleCount(), 2u);

    // Parts of a composite may be files too.
    const MeshPtr both = decodeTextIn<MeshPtr>(
        ctx,
        R"({"composite": [{"obj": "meshes/tri.obj", "position": [0, 0, 1]}, {"primitive": "box"}]})");
    // Two triangles from the rewritten file and twelve from the box.
    EXPECT_EQ(both->triangleCount(), 2u + 12u);
}

TEST_F(ObjMeshField, RefusesPathsOutsideTheContentFolderAndReportsBadFiles) {
    // OBJ indices start at 1, so with one position read, index 2 is the first one out of range.
    // The message also gives the line of the face, 2.
    write("meshes/bad.obj", "v 0 0 0\nf 1 2 3\n");
    // This file is a valid mesh, so refusing it can only be due to where it lies.
    std::ofstream(root / "outside.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // A link inside the folder that leads back out of it.
    std::filesystem::create_directory_symlink(root.path(), content / "meshes" / "up");
    // Has no ".." in it and names a file that exists, so the refusal depends on following the link
    // and not just on reading the path text.
    const std::string outside = "meshes/up/outside.obj";
    expectFailuresIn<MeshPtr>(
        ctx,
        {
            {R"({"obj": "../outside.obj"})", "obj", "leads outside the content folder"},
            {R"({"obj": "meshes/../../outside.obj"})", "obj", "leads outside the content folder"},
            {R"({"obj": "/etc/hostname"})", "obj", "must be relative to the content folder"},
            {R"({"obj": ""})", "obj", "empty"},
            {R"({"obj": "."})", "obj", "outside"},
            {R"({"obj": ")" + outside + R"("})", "obj", "leads outside the content folder"},
            {R"({"obj": 7})", "obj", "a path in the content folder"},
            {R"({"obj": "meshes/none.obj"})", "obj", "meshes/none.obj: no such file"},
            {R"({"obj": "meshes/bad.obj"})", "obj",
             "meshes/bad.obj:2: position index 2 is outside the 1 position read so far"},
            {R"({"obj": "meshes/tri.obj", "size": 1})", "size", "unknown key for an OBJ mesh"},
        });
}

TEST_F(ObjMeshField, AnObjMeshNeedsTheContentFolderOfItsContext) {
    // A running engine is no substitute: the folder comes with the content being read.
    RuntimeConfig config;
    config.contentFolder = content;
    // The runtime is given the same content folder, yet decoding without a context must still
    // fail.
    TestRuntime runtime(std::move(config));
    const DecodeFailure f = decodeFailure<MeshPtr>(R"({"obj": "meshes/tri.obj"})");
    EXPECT_TRUE(f.failed);
    EXPECT_NE(f.detail.find("content folder"), std::string::npos) << f.detail;
    // The same text decodes once the context is passed, so the failure above was not caused by the
    // file.
    EXPECT_NE(decodeTextIn<MeshPtr>(ctx, R"({"obj": "meshes/tri.obj"})"), nullptr);
}

}  // namespace
}  // namespace engine::test
