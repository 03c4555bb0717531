// The process keeps what each texture description made, and a scene's descriptions are made
// side by side on the worker pool before the scene is built: what a material gets must be
// exactly what running the generator on its own makes, for every description, whatever else
// was made before, and however many loads ask at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/textures/BrickTexture.h"
#include "app/textures/ConcreteTexture.h"
#include "app/textures/GlassTexture.h"
#include "app/textures/GrassTexture.h"
#include "app/textures/GrimeTexture.h"
#include "app/textures/PaintedMetalTexture.h"
#include "app/textures/PlanksTexture.h"
#include "app/textures/RoofTilesTexture.h"
#include "app/textures/YardTextures.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/reflect/Json.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerators.h"
#include "engine/render/textures/RoundedTexture.h"
#include "tests/support/CaseName.h"

namespace app::textures {
namespace {

using engine::Json;
using engine::Texture;
using engine::TextureGenerators;

// A description and the generator that makes it when run on its own.
struct CachedCase {
    // Names the case in the test output, and also decides which extra field the second test adds.
    std::string label;
    // Points straight at the generator function, so its result is the yardstick for what
    // TextureGenerators::generate hands out.
    std::function<std::shared_ptr<Texture>(const Json&)> fresh;
    Json params;  // "generator" included
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CachedCase.
void PrintTo(const CachedCase& c, std::ostream* os) {
    *os << c.label;
}

// Seeds no other test uses, so each case starts with nothing kept.
std::vector<CachedCase> cases() {
    // The rounded case has no seed, so only its size and radius set its description apart.
    return {
        {"grime", GrimeTexture::generate,
         Json{{"generator", "grime"},
              {"seed", 9101},
              {"width", 96},
              {"height", 64},
              {"color", {0.4, 0.3, 0.2}},
              {"alpha", 0.7},
              {"mossSide", "left"},
              {"scale", 5}}},
        {"brick", BrickTexture::generate,
         Json{{"generator", "brick"},
              {"seed", 9102},
              {"width", 64},
              {"height", 64},
              {"rows", 10},
              {"columns", 5},
              {"mortarWidth", 0.2}}},
        {"planks", PlanksTexture::generate,
         Json{{"generator", "planks"}, {"seed", 9103}, {"width", 64}, {"height", 48}}},
        {"concrete", ConcreteTexture::generate,
         Json{{"generator", "concrete"}, {"seed", 9104}, {"width", 80}, {"height", 80}}},
        {"paint", PaintedMetalTexture::generate,
         Json{{"generator", "paint"}, {"seed", 9105}, {"color", {0.1, 0.3, 0.6}}}},
        {"glass", GlassTexture::generate,
         Json{{"generator", "glass"}, {"seed", 9106}, {"width", 32}, {"height", 64}}},
        {"grass", GrassTexture::generate,
         Json{{"generator", "grass"}, {"seed", 9107}, {"width", 64}, {"height", 64}}},
        {"tiles", RoofTilesTexture::generate,
         Json{{"generator", "tiles"}, {"seed", 9108}, {"width", 64}, {"height", 64}}},
        {"rounded", engine::textures::RoundedTexture::generate,
         Json{{"generator", "rounded"}, {"width", 40}, {"height", 24}, {"radius", 9}}},
    };
}

// A scene-file-like document holding every description twice, nested as materials are.
Json documentOf(const std::vector<Json>& descriptions) {
    // Both copies go into one document, so a single prefetch meets each description twice: 12
    // descriptions give 24 objects.
    Json objects = Json::array();
    for (int copy = 0; copy < 2; ++copy) {
        for (const Json& d : descriptions) {
            objects.push_back(
                {{"components",
                  {{{"class", "MeshRenderer"}, {"material", {{"textures", {{"_MainTex", d}}}}}}}}});
        }
    }
    return Json{{"objects", objects}};
}

// Parses without throwing. Text that is not a JSON object, or has no "generator" field, comes back
// unchanged.
std::string generatorOf(const std::string& description) {
    const Json parsed = Json::parse(description, nullptr, false);
    return parsed.is_object() ? parsed.value("generator", description) : description;
}

// The last argument has to be the dumped description: it labels the failures and also supplies the
// expected name when the fresh texture has none.
void expectSameTexture(const Texture& cached, const Texture& fresh, const std::string& what) {
    EXPECT_EQ(cached.width(), fresh.width()) << what;
    EXPECT_EQ(cached.height(), fresh.height()) << what;
    EXPECT_EQ(cached.format(), fresh.format()) << what;
    EXPECT_EQ(cached.mipmaps(), fresh.mipmaps()) << what;
    // A generator that names nothing gets the generator's name.
    EXPECT_EQ(cached.name, fresh.name.empty() ? generatorOf(what) : fresh.name) << what;
    // Compared inside EXPECT_TRUE so that a mismatch prints one line rather than both texel
    // buffers.
    EXPECT_TRUE(cached.data() == fresh.data()) << what << ": the texels differ";
    EXPECT_EQ(cached.changedRegion(), fresh.changedRegion()) << what;
}

class TextureCacheTest : public ::testing::TestWithParam<CachedCase> {
  protected:
    // Runs again for each case, and the plain tests below repeat both calls, so registering has to
    // bear repetition.
    TextureCacheTest() {
        registerYardTextures();
        engine::registerRenderComponents(engine::ComponentRegistry::global());
    }
    static std::shared_ptr<Texture> cached(const Json& params) {
        return TextureGenerators::generate(params.at("generator").get<std::string>(), params);
    }
};

// The count of one needs a description that nothing in the process has asked for before. A
// description already kept would make the prefetch add no run.
TEST_P(TextureCacheTest, APrefetchedDescriptionGivesWhatItsGeneratorMakesAndRunsItOnce) {
    const CachedCase& c = GetParam();
    const std::shared_ptr<Texture> fresh = c.fresh(c.params);
    // The count runs on for the whole process, so only differences from this reading mean
    // anything. It is read after the fresh texture is made, which keeps that direct call out of
    // the difference.
    const std::uint64_t before = TextureGenerators::runCount();
    engine::ComponentRegistry::global().prefetch(documentOf({c.params}));
    EXPECT_EQ(TextureGenerators::runCount() - before, 1u) << "the document names it twice";

    const std::shared_ptr<Texture> a = cached(c.params);
    const std::shared_ptr<Texture> b = cached(c.params);
    EXPECT_EQ(TextureGenerators::runCount() - before, 1u) << "asked for again: no new run";
    expectSameTexture(*a, *fresh, c.params.dump());
    expectSameTexture(*b, *fresh, c.params.dump());
    // Every material still gets a texture of its own to paint into.
    EXPECT_NE(a.get(), b.get());
    // Painting over one handed-out texture must not reach the kept one: the next request still has
    // to match the fresh texels.
    a->fill(1, 2, 3, 4);
    EXPECT_TRUE(cached(c.params)->data() == fresh->data());
}

TEST_P(TextureCacheTest, DescriptionsThatDifferInAnyFieldAreKeptApart) {
    const CachedCase& c = GetParam();
    // Made first, so the base texture is already kept when the variants, each one field away from
    // it, are asked for.
    const std::shared_ptr<Texture> base = cached(c.params);
    // Each field in turn, changed to another value the generator takes.
    std::vector<Json> variants;
    for (const auto& [field, value] : c.params.items()) {
        if (field == "generator")
            continue;
        Json v = c.params;
        if (value.is_array()) {
            // Only the first element changes, so 0.4, 0.3, 0.2 becomes 0.2, 0.3, 0.2: a difference
            // deep inside an array must count too.
            v[field][0] = value[0].get<double>() * 0.5;
        } else if (value.is_string()) {
            v[field] = value.get<std::string>() == "left" ? "top" : "left";
        } else if (value.is_number_integer()) {
            // Whole numbers stay whole: rows go from 10 to 12, and a seed of 9101 becomes 9103.
            v[field] = value.get<int>() + 2;  // brick rows stay even
        } else {
            // Fractions are halved, so an alpha of 0.7 becomes 0.35.
            v[field] = value.get<double>() * 0.5;
        }
        variants.push_back(v);
    }
    // And one the description left out, given a value other than its default.
    if (c.label == "grime" || c.label == "rounded") {
        Json extra = c.params;
        // These fields are absent from the base, so the two descriptions differ by a field being
        // there at all, not by its value.
        extra[c.label == "grime" ? "patches" : "softness"] = c.label == "grime" ? 0.9 : 3.0;
        variants.push_back(extra);
    }

    engine::ComponentRegistry::global().prefetch(documentOf(variants));
    for (const Json& v : variants) {
        const std::shared_ptr<Texture> fresh = c.fresh(v);
        const std::shared_ptr<Texture> made = cached(v);
        expectSameTexture(*made, *fresh, v.dump());
        // A changed field need not change the picture. Only where the generator itself makes
        // something different from the base must the cached texture differ as well.
        if (fresh->data() != base->data() || fresh->width() != base->width()) {
            EXPECT_FALSE(made->data() == base->data() && made->width() == base->width())
                << v.dump() << " was given the texture of " << c.params.dump();
        }
    }
    // The base is asked for once more at the end, to show that making the variants left its kept
    // texture alone.
    expectSameTexture(*cached(c.params), *c.fresh(c.params), c.params.dump());
}

// The label becomes part of the test name, so labels must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Descriptions, TextureCacheTest, ::testing::ValuesIn(cases()),
                         engine::test::NameFromField<&CachedCase::label>{});

TEST(TextureCache, TwoLoadsAskingAtOnceShareOneRunPerDescriptionAndGetTheSameTexels) {
    registerYardTextures();
    engine::registerRenderComponents(engine::ComponentRegistry::global());
    // Descriptions nobody has asked for yet, as two scenes loading at once would hold them.
    std::vector<Json> descriptions;
    // Even indexes are planks and odd ones grime, with seeds 9200 to 9211. The comparison at the
    // end relies on the same even and odd rule.
    for (int i = 0; i < 12; ++i) {
        descriptions.push_back(Json{{"generator", i % 2 ? "grime" : "planks"},
                                    {"seed", 9200 + i},
                                    {"width", 64},
                                    {"height", 64}});
    }
    const Json document = documentOf(descriptions);
    const std::uint64_t before = TextureGenerators::runCount();
    // One list per thread, all in place before the threads start. Each thread appends only to its
    // own, so the lists need no lock.
    std::vector<std::vector<std::shared_ptr<Texture>>> got(4);
    {
        // A jthread joins when destroyed, so the end of this block waits for all four loads. The
        // count and the lists are read only after that.
        std::vector<std::jthread> loads;
        for (std::size_t t = 0; t < got.size(); ++t) {
            // The index is captured by value because the loop changes it while the threads run.
            // Everything else captured outlives them.
            loads.emplace_back([&, t] {
                // Half prefetch the scene first, half go straight to its fields.
                if (t % 2 == 0)
                    engine::ComponentRegistry::global().prefetch(document);
                for (const Json& d : descriptions)
                    got[t].push_back(
                        TextureGenerators::generate(d.at("generator").get<std::string>(), d));
            });
        }
    }
    // Four loads ask for 12 textures each, 48 requests besides the two prefetches, yet only 12
    // runs may be counted.
    EXPECT_EQ(TextureGenerators::runCount() - before, descriptions.size());
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const Json& d = descriptions[i];
        const std::shared_ptr<Texture> fresh =
            i % 2 ? GrimeTexture::generate(d) : PlanksTexture::generate(d);
        // Lists keep the order of the descriptions, so the same index picks the same description
        // in each load.
        for (const auto& load : got)
            expectSameTexture(*load[i], *fresh, d.dump());
    }
}

TEST(TextureCache, ADescriptionThatFailsIsNotKeptAndStillFailsWhereItIsUsed) {
    registerYardTextures();
    engine::registerRenderComponents(engine::ComponentRegistry::global());
    // The zero width is what makes the generator throw.
    const Json bad{{"generator", "grime"}, {"seed", 9300}, {"width", 0}};
    engine::ComponentRegistry::global().prefetch(documentOf({bad}));  // keeps its failure
    // Asked for twice, since a failed first attempt must not leave something behind that a second
    // request would be given.
    EXPECT_THROW(TextureGenerators::generate("grime", bad), std::exception);
    EXPECT_THROW(TextureGenerators::generate("grime", bad), std::exception);
}

}  // namespace
}  // namespace app::textures
