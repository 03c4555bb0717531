/*
 * Feeds OBJ text to ObjLoader and checks the resulting Mesh, or the ObjError raised in its place.
 * Good input covers corner syntax, relative indices, polygon fans, smooth normals and untidy line
 * endings. Bad input comes from a table pairing text with the expected line and message, and from
 * seeded random text that must end in a valid mesh or an ObjError. Apart from the last test, which
 * goes through real files in a temporary folder, the texts are parsed straight from memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "MeshChecks.h"
#include "engine/render/ObjError.h"
#include "engine/render/ObjLoader.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// Three positions, three texture coordinates and one normal, for the face syntax cases.
constexpr const char* kTriangleData =
    "v 0 0 0\nv 1 0 0\nv 0 0 1\n"
    "vt 0 0\nvt 1 0\nvt 0 1\n"
    "vn 0 1 0\n";

TEST(ObjLoader, ReadsAFileWithEveryKindOfElement) {
    const Mesh mesh = ObjLoader::parse(
        "# a unit quad on the ground, facing up\n"
        "o Quad\n"
        "mtllib quad.mtl\n"
        "v -1 0 -1\n"
        "v 1 0 -1\n"
        "v 1 0 1\n"
        "v -1 0 1\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 2 0   # not unit length on purpose\n"
        "g top\nusemtl Ground\ns off\n"
        "f 1/1/1 4/4/1 3/3/1 2/2/1\n",
        "quad.obj");
    EXPECT_TRUE(mesh.isValid());
    EXPECT_EQ(mesh.vertexCount(), 4u);
    ASSERT_EQ(mesh.triangleCount(), 2u);
    // The reference point lies below the ground plane, so facing away from it means facing up. The
    // corner order 1, 4, 3, 2 gives that: the edges (0,0,2) and (2,0,2) have the cross product
    // (0,4,0).
    EXPECT_TRUE(facesOutwardFrom(mesh, Vec3{0, -1, 0}));
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        // The file's normal has length 2, so this also proves that normals are scaled to unit
        // length.
        EXPECT_EQ(mesh.normals[i], (Vec3{0, 1, 0}));
        // Each corner kept its own texture coordinate.
        EXPECT_EQ(mesh.uvs[i], (Vec2{mesh.positions[i].x > 0 ? 1.0f : 0.0f,
                                     mesh.positions[i].z > 0 ? 1.0f : 0.0f}));
    }
}

struct FaceCase {
    const char* face;
    bool hasUvs;
    bool hasNormals;
};

TEST(ObjLoader, AcceptsEveryFaceCornerSyntax) {
    // The relative forms count back within their own element list. With three positions, three
    // texture coordinates and one normal, -3/-3/-1 means the same corner as 1/1/1.
    const FaceCase cases[] = {
        {"f 1 2 3", false, false},           {"f 1/1 2/2 3/3", true, false},
        {"f 1//1 2//1 3//1", false, true},   {"f 1/1/1 2/2/1 3/3/1", true, true},
        {"f -3 -2 -1", false, false},        {"f -3/-3/-1 -2/-2/-1 -1/-1/-1", true, true},
        {"f\t1/1\t2/2  3/3  ", true, false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.face);
        const Mesh mesh = ObjLoader::parse(std::string(kTriangleData) + c.face + "\n");
        ASSERT_EQ(mesh.triangleCount(), 1u);
        ASSERT_EQ(mesh.vertexCount(), 3u);
        EXPECT_EQ(mesh.positions[mesh.indices[0]], (Vec3{0, 0, 0}));
        EXPECT_EQ(mesh.positions[mesh.indices[1]], (Vec3{1, 0, 0}));
        EXPECT_EQ(mesh.positions[mesh.indices[2]], (Vec3{0, 0, 1}));
        // This face's winding puts its front at -Y; a given normal says +Y, a computed one
        // follows the winding.
        const Vec2 uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
        for (std::size_t i = 0; i < 3; ++i) {
            // Corners written without a texture coordinate still get an entry, filled with zero,
            // so uvs can be indexed like positions in either case.
            EXPECT_EQ(mesh.uvs[mesh.indices[i]], c.hasUvs ? uvs[i] : Vec2{0.0f});
            // Indexing normals directly by vertex works here because all three vertices are
            // expected to have the same normal.
            EXPECT_EQ(mesh.normals[i], c.hasNormals ? Vec3(0, 1, 0) : Vec3(0, -1, 0));
        }
    }
}

// A negative index is resolved when its face is read, not at the end of the file. At the first
// face three positions exist, so -3 is position 1; at the second there are six, so -3 is position
// 4, (5,0,0), and -1 is position 6, (5,1,0). Resolving late would make both faces the same
// triangle.
TEST(ObjLoader, NegativeIndicesCountBackFromTheLatestElement) {
    const Mesh mesh = ObjLoader::parse(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
        "f -3 -2 -1\n"
        "v 5 0 0\nv 6 0 0\nv 5 1 0\n"
        "f -3 -2 -1\n");
    ASSERT_EQ(mesh.triangleCount(), 2u);
    EXPECT_EQ(mesh.positions[mesh.indices[3]], (Vec3{5, 0, 0}));
    EXPECT_EQ(mesh.positions[mesh.indices[5]], (Vec3{5, 1, 0}));
}

TEST(ObjLoader, PolygonsBecomeFansAroundTheirFirstCorner) {
    const Mesh mesh = ObjLoader::parse(
        "v 0 0 0\nv 1 0 0\nv 2 1 0\nv 1 2 0\nv 0 1 0\n"
        "f 1 2 3 4 5\n");
    ASSERT_EQ(mesh.triangleCount(), 3u);
    // A polygon of n corners gives n - 2 triangles, here 5 - 2 = 3, and corner 0 starts each of
    // them. The numbers also fix that indices are zero-based and vertices are stored in the order
    // the face names them.
    const std::vector<std::uint32_t> expected{0, 1, 2, 0, 2, 3, 0, 3, 4};
    EXPECT_EQ(mesh.indices, expected);
    EXPECT_TRUE(facesOutwardFrom(mesh, Vec3{0.6f, 0.8f, -1.0f}));
}

TEST(ObjLoader, SharedCornersShareVerticesAndSeamsGetOneSmoothNormal) {
    // A roof of two slopes meeting at a ridge; the ridge corners are written with different
    // texture coordinates on each slope, as at a UV seam.
    const Mesh mesh = ObjLoader::parse(
        "v -1 0 0\nv 0 1 0\nv 0 1 1\nv -1 0 1\nv 1 0 0\nv 1 0 1\n"
        "vt 0 0\nvt 1 0\nvt 0.5 0.5\n"
        "f 1/1 4/1 3/2 2/2\n"
        "f 2/3 3/3 6/1 5/1\n");
    // Six positions, with the two ridge corners stored twice: 6 + 2 = 8. Within one slope the two
    // triangles of the quad share their corners, otherwise there would be 12.
    EXPECT_EQ(mesh.vertexCount(), 8u);  // ridge corners split by their UVs
    EXPECT_EQ(mesh.triangleCount(), 4u);
    // The slopes have normals along (-1,1,0) and (1,1,0), whose sum points straight up. The ridge
    // vertices are separate on each slope, so smoothing has to go by position; averaging per
    // stored vertex would leave each side tilted.
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vec3 p = mesh.positions[i];
        if (p.y > 0.5f) {
            // On the ridge: both slopes averaged, so straight up, on both sides of the seam.
            EXPECT_NEAR(mesh.normals[i].y, 1.0f, 1e-5f) << i;
        } else {
            // A corner at the foot belongs to one slope and keeps its 45 degree normal, with x and
            // y both about 0.707 in size.
            EXPECT_NEAR(mesh.normals[i].y, std::sqrt(0.5f), 1e-5f) << i;
            EXPECT_NEAR(std::abs(mesh.normals[i].x), std::sqrt(0.5f), 1e-5f) << i;
        }
    }
    EXPECT_TRUE(facesOutwardFrom(mesh, Vec3{0, -1, 0.5f}));
}

TEST(ObjLoader, ToleratesCarriageReturnsByteOrderMarksAndBlankLines) {
    // The hex escape for the byte order mark ends at 'v' because that is no hex digit; text
    // beginning with a letter such as 'f' would be absorbed into the escape. The third position
    // also tries a leading plus sign and a fourth number.
    const Mesh mesh = ObjLoader::parse(
        "\xEF\xBB\xBFv 0 0 0\r\n\r\n  v 1 0 0\r\nv +0 1 0 1.0\r\n"
        "#\r\nf 1 2 3\r\n");
    EXPECT_EQ(mesh.triangleCount(), 1u);
}

// A line of 0 stands for an error about the file as a whole, such as having no faces. The fragment
// has to occur somewhere in the error's detail text.
struct ErrorCase {
    std::string text;
    int line;
    std::string fragment;
};

TEST(ObjLoader, BadInputIsAnErrorNamingFileAndLine) {
    const std::string three = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const std::vector<ErrorCase> cases = {
        {"v 1 2\n", 1, "position needs 3 numbers"},
        {"v 1 2 3 4 5 6 7 8\n", 1, "position needs 3 numbers"},
        {"v 1 x 3\n", 1, "expected a number, got 'x'"},
        {"v 1 2 nan\n", 1, "expected a number, got 'nan'"},
        {"v 1 2 1e99\n", 1, "expected a number"},
        {"vt\n", 1, "texture coordinate needs 1 to 3 numbers"},
        {"vn 0 1\n", 1, "normal needs 3 numbers"},
        {three + "f 1 2\n", 4, "at least 3 corners"},
        {three + "f 1 2 4\n", 4, "position index 4 is outside the 3 positions"},
        {three + "f 0 1 2\n", 4, "indices start at 1"},
        {three + "f -4 1 2\n", 4, "position index -4 is outside"},
        {three + "f 1/1 2/1 3/1\n", 4, "texture coordinate index 1 is outside the 0"},
        {three + "f 1//1 2//1 3//1\n", 4, "normal index 1 is outside"},
        {three + "f 1/ 2/ 3/\n", 4, "without a texture coordinate index"},
        {three + "f 1// 2// 3//\n", 4, "without a normal index"},
        {three + "f 1/1/1/1 2 3\n", 4, "at most 3 parts"},
        {three + "f /1 2 3\n", 4, "needs a position index"},
        {three + "f a b c\n", 4, "expected a position index, got 'a'"},
        {three + "f 99999999999999999999 1 2\n", 4, "expected a position index"},
        {three + "\n\nbogus 1 2\n", 6, "unknown statement 'bogus'"},
        {three, 0, "no faces"},
        {"", 0, "no faces"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ObjLoader::parse(c.text, "meshes/bad.obj");
            // Reached when parse returns normally; without it, accepted bad input would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ObjError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.file(), "meshes/bad.obj");
            EXPECT_NE(e.detail().find(c.fragment), std::string::npos) << e.detail();
            const std::string where =
                c.line > 0 ? "meshes/bad.obj:" + std::to_string(c.line) + ": " : "meshes/bad.obj: ";
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
}

// Random lines of OBJ-like words: each text either reads as a valid mesh or is an ObjError.
TEST(ObjLoader, ArbitraryInputNeverCrashes) {
    // Listing "f" three times makes faces more frequent, since a text without any face is refused
    // before much else is exercised.
    const std::vector<std::string> keywords = {"v", "vt", "vn", "f",     "f",
                                               "f", "#",  "g",  "bogus", ""};
    const std::vector<std::string> words = {"1",     "2",    "3",    "-1",    "1/1", "1//1",
                                            "2/1/1", "0.5",  "0",    "-7",    "x",   "/",
                                            "//",    "1e40", "3/-1", "-2/-1", "1/",  "#"};
    // The seed is fixed and the standard defines this engine's sequence, so a failing text comes
    // up again on the next run.
    std::mt19937 random(1234);
    int valid = 0;
    for (int round = 0; round < 3000; ++round) {
        // Some valid elements come first so that random faces have something to refer to.
        std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";
        const int lines = 1 + static_cast<int>(random() % 6);
        for (int l = 0; l < lines; ++l) {
            text += keywords[random() % keywords.size()];
            const int count = static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i)
                text += " " + words[random() % words.size()];
            text += random() % 4 == 0 ? "\r\n" : "\n";
        }
        try {
            const Mesh mesh = ObjLoader::parse(text);
            EXPECT_TRUE(mesh.isValid()) << text;
            // Counts the accepted texts; the check after the loop stops the test from passing when
            // every text is refused. Only ObjError is caught, so any other exception fails the
            // test.
            ++valid;
        } catch (const ObjError&) {
        }
    }
    EXPECT_GT(valid, 0);
}

TEST(ObjLoader, LoadsFilesAndReportsMissingOnes) {
    const TempFolder folder("obj");
    const auto file = folder / "tri.obj";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before loadFile opens it.
    std::ofstream(file) << kTriangleData << "f 1 2 3\n";
    const Mesh mesh = ObjLoader::loadFile(file);
    // The mesh is named after the file without its extension.
    EXPECT_EQ(mesh.name, "tri");
    EXPECT_EQ(mesh.triangleCount(), 1u);
    try {
        ObjLoader::loadFile(folder / "missing.obj");
        ADD_FAILURE() << "no error";
    } catch (const ObjError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("missing.obj"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::test
