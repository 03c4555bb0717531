#include "engine/render/TextureGenerators.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/reflect/JsonObjects.h"
#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/BuiltInTextures.h"
#include "engine/render/textures/TexelOps.h"
#include "engine/services/SharedAssetCache.h"

namespace engine {

namespace {

using textures::put;
using textures::toByte;

std::shared_ptr<Texture> solid(const Json& json) {
    const TextureParams params(json, {"width", "height", "color"});
    const Color color = params.color("color", Color::white());
    auto texture = std::make_shared<Texture>(params.width(1), params.height(1));
    texture->fill(toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
    return texture;
}

std::shared_ptr<Texture> noise(const Json& json) {
    const TextureParams params(json, {"width", "height", "seed", "from", "to", "scale", "octaves"});
    const int width = params.width(128);
    const int height = params.height(128);
    const int seed =
        params.integer("seed", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const Color from = params.color("from", Color::black());
    const Color to = params.color("to", Color::white());
    const int cells = params.integer("scale", 8, 1, 1024);
    const int octaves = params.integer("octaves", 1, 1, 8);

    const ValueNoise source(static_cast<std::uint32_t>(seed));
    auto texture = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float n = source.fractal(u * static_cast<float>(cells),
                                           v * static_cast<float>(cells), cells, octaves);
            put(*texture, x, y, textures::mix(from, to, n));
        }
    }
    texture->markAllChanged();
    return texture;
}

constexpr std::size_t kMostCachedBytes = 64u << 20;

struct Registry {
    Registry() {
        for (auto& [name, generator] : textures::builtInTextures())
            generators.emplace(std::move(name), std::move(generator));
    }
    std::mutex mutex;
    std::map<std::string, TextureGenerator, std::less<>> generators{
        {"solid", solid},
        {"noise", noise},
    };
    std::uint64_t epoch = 0;  // counts add(): what was made before may be stale
    // What each description made, so a scene with many materials asking for the same
    // texture, and every later load of the scene, generates it once and copies the texels.
    // The key is the epoch, the generator's name and the whole description, so two
    // descriptions share a texture only when every field is the same. Emptied when a
    // generator is replaced.
    SharedAssetCache<Texture> made{kMostCachedBytes};
    std::atomic<std::uint64_t> runs{0};
};

// A texture of its own with the prototype's texels, name and changed region.
std::shared_ptr<Texture> copyOf(const Texture& prototype) {
    auto texture = std::make_shared<Texture>(prototype.width(), prototype.height(),
                                             prototype.format(), prototype.mipmaps());
    texture->data() = prototype.data();
    texture->name = prototype.name;
    texture->takeChangedRegion();
    const Texture::Region changed = prototype.changedRegion();
    if (!changed.empty())
        texture->markChanged(changed.x0, changed.y0, changed.x1, changed.y1);
    return texture;
}

std::string keyOf(std::uint64_t epoch, std::string_view name, const Json& params) {
    return std::to_string(epoch) + '\n' + std::string(name) + '\n' + params.dump();
}

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void TextureGenerators::add(std::string name, TextureGenerator generator) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.generators[std::move(name)] = std::move(generator);
    ++r.epoch;
    r.made.clear();
}

bool TextureGenerators::has(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.generators.find(name) != r.generators.end();
}

std::vector<std::string> TextureGenerators::names() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (const auto& [name, generator] : r.generators)
        out.push_back(name);
    return out;
}

namespace {

TextureGenerator generatorLocked(Registry& r, std::string_view name) {
    auto it = r.generators.find(name);
    if (it == r.generators.end() || !it->second) {
        std::string known;
        for (const auto& [n, g] : r.generators)
            known += (known.empty() ? "" : ", ") + n;
        throw std::invalid_argument("unknown texture generator '" + std::string(name) +
                                    "' (known: " + known + ")");
    }
    return it->second;
}

// The kept texture of a description, made now by this thread unless it is kept or being made
// already (then this waits for it). Throws what the generator throws.
std::shared_ptr<const Texture> madeOnce(std::string_view name, const Json& params) {
    Registry& r = registry();
    TextureGenerator generator;
    std::string key;
    {
        std::lock_guard lock(r.mutex);
        generator = generatorLocked(r, name);
        key = keyOf(r.epoch, name, params);
    }
    return r.made.getOrMake(
        key,
        [&]() -> std::shared_ptr<const Texture> {
            // Called without the lock, so a generator may build on others.
            std::shared_ptr<Texture> texture = generator(params);
            if (!texture)
                throw std::runtime_error("texture generator '" + std::string(name) +
                                         "' made no texture");
            if (texture->name.empty())
                texture->name = std::string(name);
            ++r.runs;
            return texture;
        },
        [](const Texture& texture) { return texture.data().size(); });
}

}  // namespace

std::shared_ptr<Texture> TextureGenerators::generate(std::string_view name, const Json& params) {
    return copyOf(*madeOnce(name, params));
}

void TextureGenerators::prefetchJobs(const Json& document,
                                     std::vector<std::function<void()>>& jobs) {
    // Every description in the document that is not kept yet, largest first so the long
    // ones start early and the short ones fill in around them.
    struct Wanted {
        std::string name;
        const Json* params;
        std::int64_t texels;
    };
    std::vector<Wanted> wanted;
    std::set<std::string, std::less<>> seen;
    Registry& r = registry();
    forEachJsonObject(document, [&](const Json& description) {
        const Json* node = &description;
        const auto generator = node->find("generator");
        if (generator == node->end() || !generator->is_string())
            return;
        const std::string& name = generator->get_ref<const std::string&>();
        std::string key;
        {
            std::lock_guard lock(r.mutex);
            if (!r.generators.count(name))
                return;
            key = keyOf(r.epoch, name, *node);
        }
        if (r.made.contains(key))
            return;
        if (!seen.insert(std::move(key)).second)
            return;
        auto side = [node](const char* which) {
            const auto it = node->find(which);
            return it != node->end() && it->is_number_integer() ? it->get<std::int64_t>()
                                                                : std::int64_t{128};
        };
        wanted.push_back(Wanted{name, node, side("width") * side("height")});
    });
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.texels > b.texels; });
    for (Wanted& w : wanted) {
        jobs.push_back([name = std::move(w.name), params = w.params] {
            try {
                madeOnce(name, *params);
            } catch (...) {
                // Left to the codec, which runs the generator again and reports the error.
            }
        });
    }
}

std::uint64_t TextureGenerators::runCount() {
    return registry().runs.load();
}

}  // namespace engine
