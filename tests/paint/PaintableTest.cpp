/*
 * Checks when a Paintable activates the paint textures and material cloners on its object: at its
 * first running frame, or only when activate() is called. Tests add the components, step the
 * runtime by frames or call activate(), and then ask each component for its state. The mask and
 * the cloner's copy must meet in the renderer's own material and leave the shared one alone. The
 * last tests drive a MaterialCloner without a Paintable.
 */
#include <gtest/gtest.h>

#include "PaintTestScene.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"

namespace paint::test {
namespace {

using Moment = Paintable::ActivationMoment;

class PaintableTest : public ::testing::Test {
  protected:
    // A washable object with two paint textures and a Paintable of the given moment.
    Paintable* washableWith(Moment moment, bool enabled = true) {
        engine::SceneObject& object = scene.washable("car", solidTexture(2, 2, 0, 0, 0, 255));
        first = object.addComponent<PaintTexture>();
        second = object.addComponent<PaintTexture>();
        // Both textures use material slot 0, so they need different properties or the second would
        // replace the first one's mask.
        second->slotProperty = "_RustTex";
        for (PaintTexture* t : {first, second}) {
            t->width = 2;
            t->height = 2;
        }
        auto* paintable = object.addComponent<Paintable>();
        paintable->activation = moment;
        // The moment and the enabled state are set before a frame runs, so an AtStart component
        // never starts with its default settings.
        paintable->setEnabled(enabled);
        return paintable;
    }

    PaintTestScene scene;
    // Set by washableWith() and owned by the object, these stay null in tests that build their own
    // car.
    PaintTexture* first = nullptr;
    PaintTexture* second = nullptr;
};

TEST_F(PaintableTest, AtStartActivatesEveryPaintTextureAtItsFirstFrame) {
    Paintable* paintable = washableWith(Moment::AtStart);
    EXPECT_FALSE(paintable->isActivated());  // added this frame: waits for its start
    EXPECT_FALSE(first->isActivated());
    scene.rt.frames(1);
    EXPECT_TRUE(paintable->isActivated());
    EXPECT_TRUE(first->isActivated());
    EXPECT_TRUE(second->isActivated());
}

TEST_F(PaintableTest, AtStartAddedDisabledActivatesAtTheFrameAfterItIsEnabled) {
    Paintable* paintable = washableWith(Moment::AtStart, false);
    scene.rt.frames(3);
    EXPECT_FALSE(paintable->isActivated());
    EXPECT_FALSE(first->isActivated());
    paintable->setEnabled(true);
    // Enabling alone does not activate. The start that was held back happens in the next frame.
    EXPECT_FALSE(paintable->isActivated());
    scene.rt.frames(1);
    EXPECT_TRUE(paintable->isActivated());
    EXPECT_TRUE(first->isActivated());
}

TEST_F(PaintableTest, AtStartOnAnInactiveObjectWaitsForTheObject) {
    Paintable* paintable = washableWith(Moment::AtStart);
    // The component itself stays enabled, so only the inactive object can be what holds back the
    // start.
    paintable->object().setActive(false);
    scene.rt.frames(2);
    EXPECT_FALSE(paintable->isActivated());
    paintable->object().setActive(true);
    scene.rt.frames(1);
    EXPECT_TRUE(paintable->isActivated());
}

TEST_F(PaintableTest, OnFirstUseActivatesOnlyWhenAsked) {
    Paintable* paintable = washableWith(Moment::OnFirstUse);
    // Several frames pass to show that the start does nothing for this moment, however long the
    // object lives.
    scene.rt.frames(5);
    EXPECT_FALSE(paintable->isActivated());
    EXPECT_FALSE(first->isActivated());
    paintable->activate();
    EXPECT_TRUE(paintable->isActivated());
    EXPECT_TRUE(first->isActivated());
    EXPECT_TRUE(second->isActivated());
}

TEST_F(PaintableTest, ADisabledPaintableDoesNotActivate) {
    Paintable* paintable = washableWith(Moment::OnFirstUse, false);
    // An explicit request does not override the disabled state, and the paint textures are left
    // alone too.
    paintable->activate();
    EXPECT_FALSE(paintable->isActivated());
    EXPECT_FALSE(first->isActivated());
}

TEST_F(PaintableTest, SkipsDisabledPaintTexturesButActivatesTheOthers) {
    Paintable* paintable = washableWith(Moment::OnFirstUse);
    // The textures keep their own enabled state, and one that refuses must not stop its sibling.
    second->setEnabled(false);
    paintable->activate();
    EXPECT_TRUE(first->isActivated());
    EXPECT_FALSE(second->isActivated());
}

TEST_F(PaintableTest, ActivatingAgainKeepsTheLiveMasks) {
    Paintable* paintable = washableWith(Moment::OnFirstUse);
    paintable->activate();
    // Holding the mask keeps its address from being reused, so equal pointers later really mean
    // the same texture.
    const auto mask = first->current();
    paintable->activate();
    EXPECT_EQ(first->current(), mask);
}

TEST_F(PaintableTest, RequiresAMeshRenderer) {
    engine::SceneObject& bare = scene.rt.scene().createObject("bare");
    // The object is created without a renderer, so the one found afterwards was added along with
    // the Paintable.
    bare.addComponent<Paintable>();
    EXPECT_NE(bare.getComponent<engine::MeshRenderer>(), nullptr);
}

TEST_F(PaintableTest, ActivatesTheClonersAndTheMaskShowsInTheirCopy) {
    engine::SceneObject& car = scene.washable("car");
    auto* paint = car.addComponent<PaintTexture>();
    paint->width = paint->height = 2;
    auto* cloner = car.addComponent<MaterialCloner>();
    auto* paintable = car.addComponent<Paintable>();
    paintable->activation = Moment::OnFirstUse;
    EXPECT_EQ(cloner->current(), nullptr);
    paintable->activate();
    ASSERT_TRUE(cloner->isActivated());
    // Ends the test before the lines below would dereference a null copy.
    ASSERT_NE(cloner->current(), nullptr);
    EXPECT_NE(cloner->current(), scene.sharedMaterial.get());
    // Cloner and paint texture both want a material of the renderer's own. They have to end up
    // with the same copy, or the mask would sit in a material that the cloner does not report.
    EXPECT_EQ(cloner->current()->getTexture("_DirtTex"), paint->current());
    EXPECT_EQ(scene.sharedMaterial->getTexture("_DirtTex"), nullptr);
}

TEST_F(PaintableTest, ActivationMomentIsAuthoredByName) {
    auto* paintable = scene.washable("car").addComponent<Paintable>();
    const auto& type = engine::ComponentType::of<Paintable>();
    engine::DecodeContext ctx;
    type.decodeFields(engine::Json::parse(R"({"activation": "OnFirstUse"})"), *paintable, ctx);
    EXPECT_EQ(paintable->activation, Moment::OnFirstUse);
    EXPECT_EQ(type.encodeFields(*paintable)["activation"], "OnFirstUse");
    // An unknown name is refused with an exception and does not fall back to a default moment.
    EXPECT_THROW(
        type.decodeFields(engine::Json::parse(R"({"activation": "Later"})"), *paintable, ctx),
        engine::FieldError);
}

// ---- MaterialCloner on its own --------------------------------------------------------------

TEST_F(PaintableTest, ClonerGivesEverySlotItsOwnCopy) {
    engine::SceneObject& car = scene.washable("car");
    auto* renderer = car.getComponent<engine::MeshRenderer>();
    // A second slot shows that the cloner copies more than the first material.
    auto glass = std::make_shared<engine::Material>();
    renderer->sharedMaterials.push_back(glass);
    auto* cloner = car.addComponent<MaterialCloner>();
    cloner->activate();
    ASSERT_TRUE(cloner->isActivated());
    EXPECT_TRUE(renderer->hasOwnMaterial(0));
    EXPECT_TRUE(renderer->hasOwnMaterial(1));
    EXPECT_EQ(cloner->currentAt(1), renderer->sharedMaterials[1].get());
    EXPECT_NE(cloner->currentAt(1), glass.get());
    // With two slots, index 2 is one past the end and gives null rather than reading outside the
    // list.
    EXPECT_EQ(cloner->currentAt(2), nullptr);
    // Handing the renderer another material drops the copy the cloner pointed at.
    renderer->setSharedMaterial(scene.sharedMaterial);
    // The cloner has to notice the replacement, since a stored raw pointer would now refer to a
    // dropped material.
    EXPECT_EQ(cloner->current(), nullptr);
}

TEST_F(PaintableTest, ADisabledClonerDoesNotCopy) {
    engine::SceneObject& car = scene.washable("car");
    auto* cloner = car.addComponent<MaterialCloner>();
    cloner->setEnabled(false);
    cloner->activate();
    EXPECT_FALSE(cloner->isActivated());
    // Checking the renderer as well shows that no copy was made behind the cloner's inactive
    // state.
    EXPECT_FALSE(car.getComponent<engine::MeshRenderer>()->hasOwnMaterial(0));
}

}  // namespace
}  // namespace paint::test
