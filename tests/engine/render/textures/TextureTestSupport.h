#pragma once
// Measures and cases shared by the tests of texture generators (the engine's own and the
// yard's).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/reflect/FieldError.h"
#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace engine::test {

inline int channel(const Texture& t, int x, int y, int c) {
    return t.texel(x, y)[c];
}

// Mean absolute difference of all four channels between two texel columns (or rows).
inline double columnDifference(const Texture& t, int a, int b) {
    double sum = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int c = 0; c < 4; ++c)
            sum += std::abs(channel(t, a, y, c) - channel(t, b, y, c));
    return sum / t.height();
}
inline double rowDifference(const Texture& t, int a, int b) {
    double sum = 0;
    for (int x = 0; x < t.width(); ++x)
        for (int c = 0; c < 4; ++c)
            sum += std::abs(channel(t, x, a, c) - channel(t, x, b, c));
    return sum / t.width();
}

// A generator as its table tests see it.
struct GeneratorCase {
    std::string name;
    int defaultWidth;
    int defaultHeight;
    // A parameter value the generator must refuse, and the parameter's name.
    std::string badKey;
    Json badValue;
};

inline std::ostream& operator<<(std::ostream& os, const GeneratorCase& c) {
    return os << c.name;
}

// Makes a texture from generator parameters (and registers what it needs first).
using MakeTexture = std::function<std::shared_ptr<Texture>(const Json&)>;

// The generator of `params` makes its default size, and the size asked for, as a texture
// that is new all over.
inline void expectMakesTheAskedSizeOrItsDefault(const MakeTexture& make, const Json& params,
                                                const GeneratorCase& c) {
    const auto byDefault = make(params);
    EXPECT_EQ(byDefault->width(), c.defaultWidth);
    EXPECT_EQ(byDefault->height(), c.defaultHeight);
    EXPECT_EQ(byDefault->name, c.name);
    Json sizedParams = params;
    sizedParams["width"] = 48;
    sizedParams["height"] = 20;
    const auto sized = make(sizedParams);
    EXPECT_EQ(sized->width(), 48);
    EXPECT_EQ(sized->height(), 20);
    EXPECT_EQ(sized->data().size(), 48u * 20u * 4u);
    // The whole texture is new, so a renderer uploads all of it.
    EXPECT_EQ(sized->changedRegion(), (Texture::Region{0, 0, 48, 20}));
}

// The generator refuses `bad` (its parameters with one wrong member), naming `key`.
inline void expectRefusesNaming(const MakeTexture& make, const Json& bad, const std::string& key) {
    try {
        make(bad);
        ADD_FAILURE() << "accepted " << bad.dump();
    } catch (const FieldError& e) {
        EXPECT_EQ(e.path(), key) << e.what();
        EXPECT_FALSE(e.detail().empty());
    }
}

// The generator of `params` makes the same texels for a seed and others for another.
inline void expectTheSeedDecides(const MakeTexture& make, const Json& params) {
    const auto seeded = [&](int seed) {
        Json p = params;
        p["seed"] = seed;
        p["width"] = 64;
        p["height"] = 64;
        return make(p);
    };
    const auto a = seeded(5);
    EXPECT_EQ(a->data(), seeded(5)->data());
    EXPECT_NE(a->data(), seeded(6)->data());
}

// The generator of `params` refuses a bad size, an unknown member and the case's own bad
// value, naming each.
inline void expectRefusesBadParameters(const MakeTexture& make, const Json& params,
                                       const GeneratorCase& c) {
    const auto with = [&](const std::string& key, const Json& value) {
        Json p = params;
        p[key] = value;
        return p;
    };
    expectRefusesNaming(make, with("width", 0), "width");
    expectRefusesNaming(make, with("height", 5000), "height");
    expectRefusesNaming(make, with("colour", Json::array({1, 0, 0})), "colour");  // misspelt
    expectRefusesNaming(make, with(c.badKey, c.badValue), c.badKey);
}

// Across the wrap the texels change no more than between the most different neighbours
// inside (a joint between bricks or rows of tiles is such a change, so it may be one).
inline void expectWrapsWithoutASeam(const Texture& t) {
    double across = 0, along = 0;
    for (int i = 0; i + 1 < t.width(); ++i)
        across = std::max(across, columnDifference(t, i, i + 1));
    for (int i = 0; i + 1 < t.height(); ++i)
        along = std::max(along, rowDifference(t, i, i + 1));
    EXPECT_LE(columnDifference(t, t.width() - 1, 0), across + 1.0);
    EXPECT_LE(rowDifference(t, t.height() - 1, 0), along + 1.0);
}

}  // namespace engine::test
