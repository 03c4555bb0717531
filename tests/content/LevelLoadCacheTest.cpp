// A level's start does its costly work once per process and ahead of need: a restart of the
// gameplay scene makes no texture and synthesises no clip again, and the washables' texel
// surface maps are built on the workers before the first spray reaches them, painting what a
// map built at the first hit paints.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerators.h"
#include "engine/services/LogCapture.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"
#include "paint/TexelSurfaceMapCache.h"
#include "tests/content/HeadlessLevel.h"

namespace content::test {

using namespace game;
namespace {

class Level : public HeadlessLevel {
  public:
    explicit Level(int level) : HeadlessLevel(level, "level-load-cache") {}

    void restart() { runtime().loadScene("GamePlay"); }

    paint::TexelSurfaceMapCache& maps() { return runtime().system<paint::TexelSurfaceMapCache>(); }

    // The texels of every generated texture the scene's materials show, in scene order.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> materialTextures() {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
        for (auto* renderer : runtime().findObjectsOfType<engine::MeshRenderer>(true)) {
            for (const auto& material : renderer->sharedMaterials) {
                if (!material)
                    continue;
                for (int id : material->textureIds()) {
                    const auto texture = material->getTexture(id);
                    if (texture && !texture->source.empty())
                        out.emplace_back(texture->source, texture->data());
                }
            }
        }
        return out;
    }
    // The dirt masks of the level's washables.
    std::vector<std::vector<std::uint8_t>> masks() {
        std::vector<std::vector<std::uint8_t>> out;
        for (auto* washable : runtime().findObjectsOfType<Paint3D_ObjectToBeWashed>()) {
            for (auto* mask : washable->object().getComponents<paint::PaintTexture>()) {
                if (mask->current())
                    out.push_back(mask->current()->data());
            }
        }
        return out;
    }
};

TEST(LevelLoadCache, ARestartMakesNoTextureAndSynthesisesNoClipAndBuildsTheSameScene) {
    Level level(3);
    ASSERT_TRUE(level.untilPlayerInControl());
    const auto first = level.materialTextures();
    ASSERT_GT(first.size(), 20u);

    const std::uint64_t textureRuns = engine::TextureGenerators::runCount();
    const std::uint64_t clipRuns = engine::AudioClipSynth::descriptionRuns();
    level.restart();
    ASSERT_TRUE(level.untilPlayerInControl());
    EXPECT_EQ(engine::TextureGenerators::runCount(), textureRuns);
    EXPECT_EQ(engine::AudioClipSynth::descriptionRuns(), clipRuns);
    const auto again = level.materialTextures();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].first, first[i].first);
        EXPECT_TRUE(again[i].second == first[i].second) << first[i].first;
    }
}

TEST(LevelLoadCache, TheWashablesMapsAreBuiltAheadSoTheFirstSprayBuildsNoneAndPaintsTheSame) {
    Level ahead(1);
    ASSERT_TRUE(ahead.untilPlayerInControl());
    ahead.maps().waitForPrebuilds();
    EXPECT_GE(ahead.maps().buildsAhead(), 1u);
    const std::size_t requested = ahead.maps().buildsOnRequest();

    Level lazy(1);
    ASSERT_TRUE(lazy.untilPlayerInControl());
    lazy.maps().waitForPrebuilds();
    lazy.maps().clear();  // as before: each map built by the first hit on its washable

    ahead.spray(1.5);
    lazy.spray(1.5);
    EXPECT_EQ(ahead.maps().buildsOnRequest(), requested) << "the first spray built a map";
    EXPECT_GT(lazy.maps().buildsOnRequest(), 0u);
    const auto painted = ahead.masks();
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(painted == lazy.masks());
}

}  // namespace
}  // namespace content::test
