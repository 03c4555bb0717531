#pragma once
// Measures and cases shared by the tests of texture generators (the engine's own and the
// yard's).

#include <cstdlib>
#include <ostream>
#include <string>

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

}  // namespace engine::test
