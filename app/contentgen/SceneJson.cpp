/*
 * Small builders that turn C++ values into the scene's JSON. Numbers pass through number() by way
 * of vec(), except colours from rgb(), which keep their floating-point type. object() and
 * component() start the two kinds of record, and decoration() combines them into a visible object
 * whose returned JSON callers may still extend.
 */
#include "app/contentgen/SceneJson.h"

#include <cmath>

namespace app::contentgen {

using engine::Json;

namespace {

// Numbers as written: three decimals are plenty for metres and degrees.
double r3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

Json number(double v) {
    const double rounded = r3(v);
    // The test runs after rounding, so 2.0004 becomes the integer 2 while 0.25 stays a fraction.
    // The bound keeps the cast within range; larger values remain doubles.
    if (rounded == std::round(rounded) && std::abs(rounded) < 1e9)
        return Json(static_cast<long long>(rounded));
    return Json(rounded);
}
Json vec(std::initializer_list<double> values) {
    Json out = Json::array();
    for (double v : values)
        out.push_back(number(v));
    return out;
}
Json vec3(const float v[3]) {
    // Rounding in vec() also removes the noise of widening floats: 0.1f is written as 0.1.
    return vec({v[0], v[1], v[2]});
}

Json object(const std::string& id, const std::string& name) {
    Json o = Json::object();
    o["id"] = id;
    o["name"] = name;
    return o;
}
Json component(const std::string& className, const std::string& id) {
    Json c = Json::object();
    c["class"] = className;
    if (!id.empty())
        c["id"] = id;
    return c;
}
Json box(std::initializer_list<double> size) {
    return Json{{"primitive", "box"}, {"size", vec(size)}};
}
Json material(std::initializer_list<double> color) {
    return Json{{"shader", "Standard"}, {"color", vec(color)}};
}

Json rgb(std::initializer_list<double> values) {
    Json out = Json::array();
    // Skips number() on purpose, as that would turn a channel of 1 into an integer.
    for (double v : values)
        out.push_back(std::round(v * 1000.0) / 1000.0);
    return out;
}

Json plane(double width, double length) {
    return Json{{"primitive", "plane"}, {"size", vec({width, length})}};
}

Json curve(double from, double to) {
    // Two time and value pairs: curve(0, 1) gives 0, 0, 1, 1.
    return Json{{"easeInOut", vec({0, from, 1, to})}};
}

Json decoration(const std::string& id, const std::string& name, std::initializer_list<double> at,
                std::initializer_list<double> rotation, Json mesh, Json surface) {
    Json o = object(id, name);
    o["position"] = vec(at);
    o["rotation"] = vec(rotation);
    Json filter = component("MeshFilter");
    filter["mesh"] = std::move(mesh);
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({std::move(surface)});
    o["components"] = Json::array({filter, renderer});
    return o;
}

}  // namespace app::contentgen
