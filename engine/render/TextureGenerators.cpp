#include "engine/render/TextureGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/BuiltInTextures.h"
#include "engine/render/textures/TexelOps.h"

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
    // What each description made, so a scene with many materials asking for the same texture
    // generates it once and copies the texels for the others. Emptied when a generator is
    // replaced, and when it grows beyond kMostCachedBytes.
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> made;
    std::size_t madeBytes = 0;
    std::uint64_t runs = 0;
    std::uint64_t epoch = 0;  // counts add(): what was made before may be stale
};

constexpr std::size_t kMostCachedBytes = 64u << 20;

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

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void TextureGenerators::add(std::string name, TextureGenerator generator) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.generators[std::move(name)] = std::move(generator);
    r.made.clear();
    r.madeBytes = 0;
    ++r.epoch;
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

std::shared_ptr<Texture> TextureGenerators::generate(std::string_view name, const Json& params) {
    TextureGenerator generator;
    std::uint64_t epoch = 0;
    std::string key = std::string(name) + '\n' + params.dump();
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (const auto made = r.made.find(key); made != r.made.end())
            return copyOf(*made->second);
        auto it = r.generators.find(name);
        if (it == r.generators.end() || !it->second) {
            std::string known;
            for (const auto& [n, g] : r.generators)
                known += (known.empty() ? "" : ", ") + n;
            throw std::invalid_argument("unknown texture generator '" + std::string(name) +
                                        "' (known: " + known + ")");
        }
        generator = it->second;
        epoch = r.epoch;
    }
    // Called without the lock, so a generator may build on others.
    std::shared_ptr<Texture> texture = generator(params);
    if (!texture)
        throw std::runtime_error("texture generator '" + std::string(name) + "' made no texture");
    if (texture->name.empty())
        texture->name = std::string(name);
    std::lock_guard lock(r.mutex);
    ++r.runs;
    const std::size_t bytes = texture->data().size();
    if (r.madeBytes + bytes > kMostCachedBytes) {
        r.made.clear();
        r.madeBytes = 0;
    }
    if (bytes <= kMostCachedBytes && epoch == r.epoch &&
        r.made.emplace(std::move(key), copyOf(*texture)).second)
        r.madeBytes += bytes;
    return texture;
}

std::uint64_t TextureGenerators::runCount() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.runs;
}

}  // namespace engine
