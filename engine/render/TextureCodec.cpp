/*
 * Turns the JSON of a texture field into a texture and back. Decoding checks the shape of the
 * description, hands all of it to the generator registry and stores its text on the result;
 * encoding parses that text again, so a decoded texture is written back with the same fields.
 */
#include "engine/render/TextureCodec.h"

#include <exception>
#include <string>

#include "engine/reflect/FieldError.h"
#include "engine/render/TextureGenerators.h"

namespace engine {

namespace {

constexpr const char* kExpected = "a texture: null or {\"generator\": name, ...its parameters}";

}  // namespace

void FieldCodec<std::shared_ptr<Texture>>::decode(const Json& in, std::shared_ptr<Texture>& out,
                                                  DecodeContext& ctx) {
    if (in.is_null()) {
        out = nullptr;
        return;
    }
    if (!in.is_object())
        ctx.failExpected(kExpected, in);
    if (in.contains("png"))
        ctx.fail("PNG textures cannot be read by this build; use a \"generator\"");
    const auto it = in.find("generator");
    if (it == in.end())
        ctx.failExpected(kExpected, in);
    // The scope puts "generator" on the error path, so the message points at that member instead
    // of the whole texture.
    if (!it->is_string()) {
        DecodeContext::PathScope scope(ctx, "generator");
        ctx.failExpected("the name of a texture generator", *it);
    }
    const std::string name = it->get<std::string>();
    std::shared_ptr<Texture> texture;
    try {
        texture = TextureGenerators::generate(name, in);
    } catch (...) {
        ctx.failFromCurrentException();
    }
    // Generated textures come back without a source, and encode() would write only the summary if
    // it were not set here.
    texture->source = in.dump();
    out = std::move(texture);
}

Json FieldCodec<std::shared_ptr<Texture>>::encode(const std::shared_ptr<Texture>& value) {
    if (!value)
        return nullptr;
    if (!value->source.empty()) {
        // With exceptions off, text that does not parse gives a discarded value and falls through
        // to the summary.
        Json parsed = Json::parse(value->source, nullptr, false);
        if (!parsed.is_discarded())
            return parsed;
    }
    return Json{{"name", value->name}, {"width", value->width()}, {"height", value->height()}};
}

}  // namespace engine
