/*
 * Converts materials to and from JSON. Decoding takes null or an object, applies the keys present
 * to a private material through readInto(), and publishes it only once everything has been read.
 * Path scopes are opened around each key and property, so that an error is reported at the place
 * it concerns. Encoding walks the material's maps, turns ids back into names and leaves out empty
 * groups. The code relies on ctx.fail and ctx.failExpected not returning.
 */
#include "engine/render/MaterialCodec.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ContainerCodecs.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/ScalarCodecs.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/TextureCodec.h"

namespace engine {

namespace {

// The keys readInto() accepts. A new key must be added here, read there, listed in its error text
// and written by encode().
constexpr std::string_view kKeys[] = {"name",     "shader",         "color",
                                      "colors",   "floats",         "keywords",
                                      "textures", "textureOffsets", "textureScales"};

template <class T>
T decodeValue(const Json& in, DecodeContext& ctx) {
    // Decoding starts from a fresh value, so nothing of the property's earlier value reaches the
    // codec.
    T value{};
    FieldCodec<T>::decode(in, value, ctx);
    return value;
}

// Calls apply(name, value) for each member of a {"property name": value} map under `key`.
template <class T, class Apply>
void readProperties(const Json& in, std::string_view key, DecodeContext& ctx, Apply apply) {
    const auto it = in.find(std::string(key));
    // A missing key is not an error: the properties the material already has stay as they are.
    if (it == in.end())
        return;
    // Opened before the type check, so that a value of the wrong type is reported under its key.
    DecodeContext::PathScope scope(ctx, key);
    if (!it->is_object())
        ctx.failExpected("an object of property names and values", *it);
    for (const auto& [name, value] : it->items()) {
        if (name.empty())
            ctx.fail("a property name must not be empty");
        DecodeContext::PathScope member(ctx, name);
        apply(name, decodeValue<T>(value, ctx));
    }
}

void readInto(const Json& in, Material& material, DecodeContext& ctx) {
    // All keys are checked before any is applied, so a misspelt one is reported rather than
    // silently ignored. The property maps that follow merge into the material name by name,
    // whereas "keywords" replaces the whole set.
    for (const auto& [key, value] : in.items()) {
        bool known = false;
        for (std::string_view k : kKeys)
            known = known || key == k;
        if (known)
            continue;
        DecodeContext::PathScope scope(ctx, key);
        ctx.fail(
            "unknown key for a material (it takes: name, shader, color, colors, floats, "
            "keywords, textures, textureOffsets, textureScales)");
    }
    if (const auto it = in.find("name"); it != in.end()) {
        DecodeContext::PathScope scope(ctx, "name");
        material.name = decodeValue<std::string>(*it, ctx);
    }
    if (const auto it = in.find("shader"); it != in.end()) {
        DecodeContext::PathScope scope(ctx, "shader");
        std::string shader = decodeValue<std::string>(*it, ctx);
        if (shader.empty())
            ctx.fail("a shader name must not be empty");
        material.setShader(std::move(shader));
    }
    if (const auto it = in.find("color"); it != in.end()) {
        DecodeContext::PathScope scope(ctx, "color");
        // Sets "_Color". As "colors" is read afterwards, a "_Color" entry there wins when both are
        // given.
        material.setColor(decodeValue<Color>(*it, ctx));
    }
    readProperties<Color>(in, "colors", ctx, [&](const std::string& name, const Color& c) {
        material.setColor(name, c);
    });
    readProperties<float>(in, "floats", ctx,
                          [&](const std::string& name, float f) { material.setFloat(name, f); });
    if (const auto it = in.find("keywords"); it != in.end()) {
        DecodeContext::PathScope scope(ctx, "keywords");
        const auto keywords = decodeValue<std::vector<std::string>>(*it, ctx);
        // Iterates over a copy because disableKeyword() erases from the set, which would
        // invalidate the iterator in use. The old keywords go only after the new list has been
        // decoded.
        for (const std::string& old :
             std::vector<std::string>(material.keywords().begin(), material.keywords().end()))
            material.disableKeyword(old);
        for (std::size_t i = 0; i < keywords.size(); ++i) {
            if (keywords[i].empty()) {
                // Adds the position to the path, so the error points at the empty entry and not
                // just at the list.
                scope.index(i);
                ctx.fail("a keyword must not be empty");
            }
            material.enableKeyword(keywords[i]);
        }
    }
    readProperties<std::shared_ptr<Texture>>(
        in, "textures", ctx, [&](const std::string& name, std::shared_ptr<Texture> texture) {
            material.setTexture(name, std::move(texture));
        });
    // Offsets and scales are independent of "textures": an entry for a name without a texture
    // still creates its slot.
    readProperties<Vec2>(in, "textureOffsets", ctx, [&](const std::string& name, Vec2 offset) {
        material.setTextureOffset(name, offset);
    });
    readProperties<Vec2>(in, "textureScales", ctx, [&](const std::string& name, Vec2 scale) {
        material.setTextureScale(name, scale);
    });
}

}  // namespace

void FieldCodec<std::shared_ptr<Material>>::decode(const Json& in, std::shared_ptr<Material>& out,
                                                   DecodeContext& ctx) {
    if (in.is_null()) {
        out = nullptr;
        return;
    }
    if (!in.is_object())
        ctx.failExpected("a material: null or {\"shader\": ..., \"color\": ..., ...}", in);
    // Works on a copy because other owners may share the material `out` points to, and they must
    // not see the change. It also means that a failure inside readInto() leaves `out` untouched.
    // Textures are not duplicated, as the copy shares their pointers.
    auto material = out ? std::make_shared<Material>(*out) : std::make_shared<Material>();
    readInto(in, *material, ctx);
    out = std::move(material);
}

Json FieldCodec<std::shared_ptr<Material>>::encode(const std::shared_ptr<Material>& value) {
    if (!value)
        return nullptr;
    const Material& m = *value;
    Json out = Json::object();
    if (!m.name.empty())
        out["name"] = m.name;
    // Written even when it is the default, unlike the other keys, which appear only when they hold
    // something.
    out["shader"] = m.shader();
    if (!m.colors().empty()) {
        Json colors = Json::object();
        // The readers set properties by name, so ids are converted back to names for output.
        for (const auto& [id, color] : m.colors())
            colors[ShaderProperty::nameOf(id)] = FieldCodec<Color>::encode(color);
        out["colors"] = std::move(colors);
    }
    if (!m.floats().empty()) {
        Json floats = Json::object();
        for (const auto& [id, f] : m.floats())
            floats[ShaderProperty::nameOf(id)] = FieldCodec<float>::encode(f);
        out["floats"] = std::move(floats);
    }
    if (!m.keywords().empty()) {
        Json keywords = Json::array();
        // The set is sorted, so the order written does not depend on the order in which keywords
        // were enabled.
        for (const std::string& k : m.keywords())
            keywords.push_back(k);
        out["keywords"] = std::move(keywords);
    }
    // One slot is spread over three maps, and parts at their default are skipped. A slot with a
    // texture, offset (0, 0) and scale (2, 2) appears in "textures" and "textureScales" only. A
    // slot with all parts at their defaults is not written at all.
    Json textures = Json::object(), offsets = Json::object(), scales = Json::object();
    for (int id : m.textureIds()) {
        const std::string name = ShaderProperty::nameOf(id);
        if (auto texture = m.getTexture(id))
            textures[name] = FieldCodec<std::shared_ptr<Texture>>::encode(texture);
        if (m.getTextureOffset(id) != Vec2{0.0f})
            offsets[name] = FieldCodec<Vec2>::encode(m.getTextureOffset(id));
        if (m.getTextureScale(id) != Vec2{1.0f})
            scales[name] = FieldCodec<Vec2>::encode(m.getTextureScale(id));
    }
    if (!textures.empty())
        out["textures"] = std::move(textures);
    if (!offsets.empty())
        out["textureOffsets"] = std::move(offsets);
    if (!scales.empty())
        out["textureScales"] = std::move(scales);
    return out;
}

}  // namespace engine
