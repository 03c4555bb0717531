/*
 * Turns a JSON mesh description into a shared mesh and back. Decoding goes through build, which
 * picks the one kind the object names: a generated primitive, an OBJ file from the content folder,
 * or a composite. A composite calls build again for each part through part, then merges the placed
 * results into one mesh. Errors go through the decode context, whose path scopes say which key or
 * list entry is at fault; the code relies on its fail calls not returning. Encoding depends on the
 * source text stored in the mesh while decoding.
 */
#include "engine/render/MeshCodec.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentDecodeContext.h"
#include "engine/reflect/JsonPreview.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/ScalarCodecs.h"
#include "engine/render/ContentPath.h"
#include "engine/render/MeshPart.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjError.h"
#include "engine/render/ObjMeshCache.h"

namespace engine {

namespace {

using MeshCodec = FieldCodec<std::shared_ptr<const Mesh>>;

constexpr const char* kExpected =
    "a mesh: null, {\"primitive\": \"box\" | \"roundedBox\" | \"plane\" | \"cylinder\" | "
    "\"sphere\", ...}, "
    "{\"obj\": path} or {\"composite\": [parts]}";

// The keys part reads for itself. A top-level mesh may not carry them, because nothing there would
// apply them.
const std::vector<std::string_view> kPartKeys = {"position", "rotation", "scale"};

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view n : names)
        text += (text.empty() ? "" : ", ") + std::string(n);
    return text;
}

// Fails at the first key of `in` that is neither in `allowed` nor, for a composite part, one
// of the part's transform keys.
void checkKeys(const Json& in, std::vector<std::string_view> allowed, std::string_view what,
               bool isPart, DecodeContext& ctx) {
    if (isPart)
        allowed.insert(allowed.end(), kPartKeys.begin(), kPartKeys.end());
    for (const auto& [key, value] : in.items()) {
        bool listed = false;
        for (std::string_view a : allowed)
            listed = listed || key == a;
        if (listed)
            continue;
        // Puts the key on the error path, so the message points at the key and not just at the
        // object around it.
        DecodeContext::PathScope scope(ctx, key);
        ctx.fail("unknown key for " + std::string(what) + " (it takes: " + joined(allowed) + ")");
    }
}

// Decodes an optional key, returning the fallback when it is absent. A key that is present but
// malformed is left to the type's own codec to report, with the key on the path.
template <class T>
T read(const Json& in, std::string_view key, T fallback, DecodeContext& ctx) {
    const auto it = in.find(std::string(key));
    if (it == in.end())
        return fallback;
    DecodeContext::PathScope scope(ctx, key);
    T value = fallback;
    FieldCodec<T>::decode(*it, value, ctx);
    return value;
}

// The fallback must itself be positive: on failure the offending value is fetched with in.at,
// which needs the key to be present.
float positive(const Json& in, std::string_view key, float fallback, DecodeContext& ctx) {
    const float value = read<float>(in, key, fallback, ctx);
    // Written as a negated comparison so that NaN is rejected too; value <= 0 would let it
    // through.
    if (!(value > 0.0f)) {
        DecodeContext::PathScope scope(ctx, key);
        ctx.failExpected("a positive number", in.at(std::string(key)));
    }
    return value;
}

// Applies the rule of positive to each component; V::length() lets one loop serve both the Vec2 of
// a plane and the Vec3 of a box.
template <class V>
V positiveVector(const Json& in, std::string_view key, V fallback, DecodeContext& ctx) {
    const V value = read<V>(in, key, fallback, ctx);
    for (int i = 0; i < V::length(); ++i) {
        if (!(value[i] > 0.0f)) {
            DecodeContext::PathScope scope(ctx, key);
            ctx.failExpected("positive sizes", in.at(std::string(key)));
        }
    }
    return value;
}

// Rejects counts outside lowest to kMaxCount with an error, where MeshPrimitives would quietly
// clamp them. As in positive, the fallback has to be in range.
int count(const Json& in, std::string_view key, int fallback, int lowest, DecodeContext& ctx) {
    const int value = read<int>(in, key, fallback, ctx);
    if (value < lowest || value > MeshPrimitives::kMaxCount) {
        DecodeContext::PathScope scope(ctx, key);
        ctx.failExpected("a whole number from " + std::to_string(lowest) + " to " +
                             std::to_string(MeshPrimitives::kMaxCount),
                         in.at(std::string(key)));
    }
    return value;
}

// Each branch checks the keys before reading values, so a misspelt "radius" is reported instead of
// silently giving the default size.
Mesh primitive(const Json& in, bool isPart, DecodeContext& ctx) {
    const Json& kind = in.at("primitive");
    if (!kind.is_string()) {
        DecodeContext::PathScope scope(ctx, "primitive");
        ctx.failExpected("one of box, roundedBox, plane, cylinder or sphere", kind);
    }
    const std::string name = kind.get<std::string>();
    if (name == "box") {
        checkKeys(in, {"primitive", "size"}, "a box", isPart, ctx);
        return MeshPrimitives::box(positiveVector(in, "size", Vec3{1.0f}, ctx));
    }
    if (name == "roundedBox") {
        checkKeys(in, {"primitive", "size", "radius", "segments"}, "a rounded box", isPart, ctx);
        return MeshPrimitives::roundedBox(positiveVector(in, "size", Vec3{1.0f}, ctx),
                                          positive(in, "radius", 0.1f, ctx),
                                          count(in, "segments", 4, 2, ctx));
    }
    if (name == "plane") {
        checkKeys(in, {"primitive", "size", "subdivisions"}, "a plane", isPart, ctx);
        return MeshPrimitives::plane(positiveVector(in, "size", Vec2{1.0f}, ctx),
                                     count(in, "subdivisions", 1, 1, ctx));
    }
    if (name == "cylinder") {
        checkKeys(in, {"primitive", "radius", "height", "segments"}, "a cylinder", isPart, ctx);
        return MeshPrimitives::cylinder(
            positive(in, "radius", 0.5f, ctx), positive(in, "height", 2.0f, ctx),
            count(in, "segments", 24, MeshPrimitives::kMinSegments, ctx));
    }
    if (name == "sphere") {
        checkKeys(in, {"primitive", "radius", "segments", "rings"}, "a sphere", isPart, ctx);
        return MeshPrimitives::sphere(positive(in, "radius", 0.5f, ctx),
                                      count(in, "segments", 24, MeshPrimitives::kMinSegments, ctx),
                                      count(in, "rings", 16, MeshPrimitives::kMinRings, ctx));
    }
    DecodeContext::PathScope scope(ctx, "primitive");
    ctx.failExpected("one of box, roundedBox, plane, cylinder or sphere", kind);
}

// Loads through the cache, so the result is a shared const mesh that must not be altered for one
// user; a part's placement stays in its MeshPart.
std::shared_ptr<const Mesh> objFile(const Json& in, bool isPart, DecodeContext& ctx) {
    checkKeys(in, {"obj"}, "an OBJ mesh", isPart, ctx);
    DecodeContext::PathScope scope(ctx, "obj");
    const Json& path = in.at("obj");
    if (!path.is_string())
        ctx.failExpected("a path in the content folder", path);
    const std::string written = path.get<std::string>();
    const ContentDecodeContext* content = ContentDecodeContext::find(ctx);
    if (!content)
        ctx.fail(
            "an OBJ mesh is read from content (a scene file or template), which names the "
            "content folder it lies in");
    std::string problem;
    const auto file = ContentPath::resolve(content->contentFolder(), written, &problem);
    if (!file)
        ctx.fail(problem);
    // Built afresh from the path alone, which leaves out a part's transform keys. Normalising
    // makes spellings agree: "meshes/./a.obj" and "meshes/a.obj" both give "meshes/a.obj".
    const Json source{{"obj", std::filesystem::path(written).lexically_normal().generic_string()}};
    try {
        return ObjMeshCache::load(*file, source.dump());
    } catch (const ObjError& e) {
        // A line number above zero is put after the path, as in "meshes/a.obj:12: detail";
        // otherwise the error concerns the file as a whole.
        ctx.fail(e.line() > 0 ? written + ":" + std::to_string(e.line()) + ": " + e.detail()
                              : written + ": " + e.detail());
    }
}

// Declared early because build, composite and part call each other in a cycle.
std::shared_ptr<const Mesh> build(const Json& in, bool isPart, int depth, DecodeContext& ctx);

MeshPart part(const Json& in, int depth, DecodeContext& ctx) {
    if (!in.is_object())
        ctx.failExpected("a composite part: a mesh description with position, rotation, scale", in);
    MeshPart p;
    p.position = read<Vec3>(in, "position", Vec3{0.0f}, ctx);
    p.rotation = read<Quat>(in, "rotation", kIdentityRotation, ctx);
    if (const auto it = in.find("scale"); it != in.end()) {
        DecodeContext::PathScope scope(ctx, "scale");
        // A single number scales all axes alike, so 2 becomes (2, 2, 2). Without the key, the part
        // keeps MeshPart's default of 1.
        if (it->is_number()) {
            float uniform = 1.0f;
            FieldCodec<float>::decode(*it, uniform, ctx);
            p.scale = Vec3{uniform};
        } else {
            FieldCodec<Vec3>::decode(*it, p.scale, ctx);
        }
        // Zero would flatten the part. Negative components are allowed: merge flips the winding
        // when their product is negative, so (-1, 1, 1) gives a mirror image.
        if (p.scale.x == 0.0f || p.scale.y == 0.0f || p.scale.z == 0.0f)
            ctx.failExpected("a scale without zero components", *it);
    }
    p.mesh = build(in, true, depth, ctx);
    return p;
}

Mesh composite(const Json& in, bool isPart, int depth, DecodeContext& ctx) {
    checkKeys(in, {"composite", "packUVs"}, "a composite", isPart, ctx);
    // Tested before any part is read, which bounds the recursion. The outermost composite has
    // depth 0, so with a limit of 8 the depths 0 to 7 pass and a ninth nested composite fails; a
    // primitive or OBJ part at depth 8 is still accepted.
    if (depth >= MeshCodec::kMaxNesting)
        ctx.fail("composites nest deeper than " + std::to_string(MeshCodec::kMaxNesting) +
                 " levels");
    const bool packUVs = read<bool>(in, "packUVs", false, ctx);
    const Json& list = in.at("composite");
    DecodeContext::PathScope scope(ctx, "composite");
    if (!list.is_array() || list.empty())
        ctx.failExpected("a list of at least one part", list);
    std::vector<MeshPart> parts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Moves the path to this entry first, so an error inside the part names its position in
        // the list.
        scope.index(i);
        parts.push_back(part(list[i], depth + 1, ctx));
    }
    return MeshPrimitives::merge(parts, packUVs);
}

std::shared_ptr<const Mesh> build(const Json& in, bool isPart, int depth, DecodeContext& ctx) {
    if (!in.is_object())
        ctx.failExpected(kExpected, in);
    // Counts the kind keys present: {} gives 0 and an object with both "primitive" and "obj" gives
    // 2, and both are refused. Past this check the in.at lookups of the kind key cannot miss.
    const int kinds = static_cast<int>(in.contains("primitive")) +
                      static_cast<int>(in.contains("obj")) +
                      static_cast<int>(in.contains("composite"));
    if (kinds != 1)
        ctx.failExpected(kExpected, in);
    if (in.contains("obj"))
        return objFile(in, isPart, ctx);
    Mesh mesh =
        in.contains("primitive") ? primitive(in, isPart, ctx) : composite(in, isPart, depth, ctx);
    // Only the top-level mesh keeps its description, since that text already contains those of its
    // parts. It must be set here, before the mesh becomes const.
    if (!isPart)
        mesh.source = in.dump();
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace

void MeshCodec::decode(const Json& in, std::shared_ptr<const Mesh>& out, DecodeContext& ctx) {
    if (in.is_null()) {
        out = nullptr;
        return;
    }
    // The new mesh replaces the old one whole: keys left out take their defaults, not values from
    // the mesh out held before.
    out = build(in, false, 0, ctx);
}

Json MeshCodec::encode(const std::shared_ptr<const Mesh>& value) {
    if (!value)
        return nullptr;
    if (!value->source.empty()) {
        // Parsing with exceptions off yields a discarded value for text that is not JSON, and
        // encoding then falls back to the summary.
        Json parsed = Json::parse(value->source, nullptr, false);
        if (!parsed.is_discarded())
            return parsed;
    }
    // This summary is for reading only: it has none of the kind keys, so build would refuse it.
    return Json{{"name", value->name},
                {"vertices", value->vertexCount()},
                {"triangles", value->triangleCount()}};
}

}  // namespace engine
