/*
 * Loads whole scene files through a running engine and checks the render components that come out.
 * The fixture writes a rock mesh and a scene into a temporary content folder, starts a fresh
 * TestRuntime on it and runs one frame before the result is read. One test compares cameras,
 * lights, meshes and materials with the scene text and encodes some of them back to JSON. The
 * other loads scenes with a faulty field and looks for the component's field path in the reported
 * error. The component registry and the mesh cache outlive a single runtime, which is why the
 * fixture clears the cache around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MeshChecks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjMeshCache.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// Apart from ordinary values, the text covers cases the test below relies on: a comment inside the
// JSON, a camera with no settings, a light type given as a number, a null material slot and two
// objects naming one mesh file.
constexpr const char* kScene = R"({
  // A camera, a light, a car made of boxes and two rocks from one file.
  "objects": [
    {"id": "eye", "name": "Eye", "tag": "MainCamera", "position": [0, 1.6, -5],
     "components": [{"class": "Camera", "fieldOfView": 45, "nearClipPlane": 0.1,
                     "farClipPlane": 200, "aspect": 1.5, "backgroundColor": [0, 0, 0],
                     "cullingMask": 1}]},
    {"id": "other", "name": "Other", "components": [{"class": "Camera"}]},
    {"id": "sun", "name": "Sun", "rotation": [50, -30, 0],
     "components": [{"class": "Light", "type": "Directional", "renderMode": "ForcePixel",
                     "intensity": 1.2, "color": [1, 0.95, 0.9], "range": 50, "spotAngle": 40}]},
    {"id": "lamp", "name": "Lamp", "components": [{"class": "Light", "type": 2}]},
    {"id": "car", "name": "Car", "components": [
      {"class": "MeshFilter", "mesh": {"composite": [
         {"primitive": "box", "size": [2, 0.6, 4], "position": [0, 0.6, 0]},
         {"primitive": "box", "size": [1.6, 0.5, 2], "position": [0, 1.15, -0.3]}
       ], "packUVs": true}},
      {"class": "MeshRenderer", "materials": [
         {"shader": "Korvane/Washable", "color": [1, 0, 0], "keywords": ["DIRT_TEX"],
          "textures": {"_DirtTex": {"generator": "noise", "seed": 2, "width": 16, "height": 16}}},
         null]}
    ]},
    {"id": "rock", "name": "Rock", "components": [{"class": "MeshFilter", "mesh": {"obj": "meshes/rock.obj"}}]},
    {"id": "rock2", "name": "Rock2", "components": [{"class": "MeshFilter", "mesh": {"obj": "meshes/rock.obj"}}]}
  ]
})";

class RenderSceneFile : public ::testing::Test {
  protected:
    RenderSceneFile() {
        // Runs for every test in the process against the same global registry, so registering has
        // to bear repetition.
        registerRenderComponents(ComponentRegistry::global());
        // A mesh cached by an earlier test could otherwise stand in for the file written next,
        // whose relative path is always the same.
        ObjMeshCache::clear();
        write("meshes/rock.obj",
              "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
              "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    }
    ~RenderSceneFile() override {
        // The scene and its components go first, then the cache is emptied, so nothing is carried
        // into the next test. The content folder, declared before the runtime, is removed last.
        runtime.reset();
        ObjMeshCache::clear();
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        // Binary mode keeps newlines exactly as given on every platform. The temporary stream
        // closes here, before anything reads the file.
        std::ofstream(content / relative, std::ios::binary) << text;
    }

    // Loads the scene text; returns the runtime's scene error ("" on success).
    std::string load(const std::string& text) {
        write("scenes/Render.json", text);
        RuntimeConfig config;
        config.contentFolder = content.path();
        config.buildList = {SceneEntry{"Render", "scenes/Render.json", {}}};
        // The new runtime is fully built before the assignment destroys the old one, so for a
        // moment both exist when a test loads more than once.
        runtime = std::make_unique<TestRuntime>(std::move(config));
        (*runtime)->loadScene("Render");
        // The outcome is read after one frame has run, not straight after the request to load.
        runtime->frames(1);
        // Success is judged by the active scene's name, because a failed load leaves some other
        // scene active.
        return (*runtime)->activeScene().name() == "Render" ? "" : (*runtime)->lastSceneError();
    }

    // Throws on an unknown name, so a misspelling fails the test with a message instead of
    // dereferencing null.
    SceneObject& object(const std::string& name) {
        SceneObject* o = runtime->scene().find(name);
        if (!o)
            throw std::runtime_error("no object " + name);
        return *o;
    }

    TempFolder content{"rendercontent"};
    std::unique_ptr<TestRuntime> runtime;
};

TEST_F(RenderSceneFile, BuildsCamerasLightsMeshesAndMaterials) {
    ASSERT_EQ(load(kScene), "");

    Camera* eye = object("Eye").getComponent<Camera>();
    ASSERT_NE(eye, nullptr);
    EXPECT_FLOAT_EQ(eye->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(eye->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(eye->farClipPlane, 200.0f);
    EXPECT_FLOAT_EQ(eye->aspect(), 1.5f);
    // The scene gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(eye->backgroundColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(eye->cullingMask, 1u);
    // Two cameras exist, and the one on the object tagged MainCamera has to be chosen.
    EXPECT_EQ(Camera::main(runtime->rt()), eye);
    Camera* other = object("Other").getComponent<Camera>();
    // Without an aspect in the scene the camera must remember that none was set, and the field of
    // view keeps its default of 60.
    EXPECT_FALSE(other->hasExplicitAspect());
    EXPECT_FLOAT_EQ(other->fieldOfView, 60.0f);

    const Light* sun = object("Sun").getComponent<Light>();
    EXPECT_EQ(sun->lightType, LightType::Directional);
    EXPECT_EQ(sun->renderMode, LightRenderMode::ForcePixel);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    EXPECT_EQ(sun->color, (Color{1, 0.95f, 0.9f, 1}));
    EXPECT_FLOAT_EQ(sun->range, 50.0f);
    EXPECT_FLOAT_EQ(sun->spotAngle, 40.0f);
    // The lamp's type was written as the number 2, so enum fields accept a value as well as a
    // name.
    EXPECT_EQ(object("Lamp").getComponent<Light>()->lightType, LightType::Point);

    const MeshFilter* car = object("Car").getComponent<MeshFilter>();
    ASSERT_NE(car->mesh, nullptr);
    // Two boxes, six faces each, four vertices per face: 2 * 6 * 4 = 48.
    EXPECT_EQ(car->mesh->vertexCount(), 48u);
    // Both boxes share one UV space, so packUVs has to move their faces apart until no texel of
    // the 256 grid is covered twice.
    EXPECT_EQ(rasteriseUvs(*car->mesh, 256).overlapping, 0u);
    MeshRenderer* renderer = object("Car").getComponent<MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    const auto& paint = renderer->sharedMaterials[0];
    EXPECT_EQ(paint->shader(), "Korvane/Washable");
    EXPECT_EQ(paint->color(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(paint->isKeywordEnabled("DIRT_TEX"));
    ASSERT_NE(paint->getTexture("_DirtTex"), nullptr);
    EXPECT_EQ(paint->getTexture("_DirtTex")->width(), 16);
    // A null entry keeps its place in the list, so later slots would not shift.
    EXPECT_EQ(renderer->sharedMaterials[1], nullptr);

    // Both rocks name one file: one mesh.
    const auto& rock = object("Rock").getComponent<MeshFilter>()->mesh;
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->triangleCount(), 4u);
    // Compares pointers: equal geometry loaded twice would fail.
    EXPECT_EQ(object("Rock2").getComponent<MeshFilter>()->mesh, rock);

    // The debug dump writes the descriptions back.
    const Json dump = car->type().encodeFields(*car);
    EXPECT_EQ(dump["mesh"]["packUVs"], true);
    EXPECT_EQ(dump["mesh"]["composite"].size(), 2u);
    const Json materials = renderer->type().encodeFields(*renderer);
    EXPECT_EQ(materials["materials"][0]["shader"], "Korvane/Washable");
    // Enums are written by name.
    EXPECT_EQ(sun->type().encodeFields(*sun)["type"], "Directional");
}

struct BadScene {
    std::string component;
    std::string fragment;
};

TEST_F(RenderSceneFile, BadAssetsFailTheLoadNamingComponentAndField) {
    // Nested fields are reported with their full path: the first material, {}, is acceptable, so
    // the error must point at index 1 and then at the float _X, which holds a boolean.
    const BadScene cases[] = {
        {R"({"class": "MeshFilter", "mesh": {"primitive": "cone"}})",
         "field 'mesh.primitive': expected one of box, roundedBox, plane, cylinder or sphere"},
        {R"({"class": "MeshFilter", "mesh": {"obj": "../escape.obj"}})",
         "field 'mesh.obj': the path '../escape.obj' leads outside the content folder"},
        {R"({"class": "MeshRenderer", "materials": [{}, {"floats": {"_X": true}}]})",
         "field 'materials[1].floats._X'"},
        {R"({"class": "Light", "type": "Area"})", "one of Spot, Directional or Point"},
        {R"({"class": "Camera", "aspect": "wide"})", "field 'aspect'"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.component);
        // Each case overwrites the same scene file and gets a new runtime, so an error cannot be
        // left over from the case before.
        const std::string error =
            load(R"({"objects": [{"id": "thing", "name": "Thing", "components": [)" + c.component +
                 "]}]}");
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("Render.json"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::test
