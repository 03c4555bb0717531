/*
 * Reads a layer mask from JSON, given as a number or as a list of layer names, and writes it back
 * as names where each set layer has one. The layer table supplies the bit for a name and the name
 * for a bit.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/ContentDecodeContext.h"
#include "engine/reflect/JsonPreview.h"

namespace engine {

namespace {
const LayerTable& standardLayers() {
    static const LayerTable table = LayerTable::standard();
    return table;
}
}  // namespace

void FieldCodec<LayerMask>::decode(const Json& in, LayerMask& out, DecodeContext& ctx) {
    // A non-negative integer may be stored as signed or unsigned, so both are accepted; negatives
    // and fractions go on to the list check and are reported there.
    if (in.is_number_unsigned() || (in.is_number_integer() && in.get<long long>() >= 0)) {
        const auto v = in.get<unsigned long long>();
        // Read as 64 bits so that 4294967296 is rejected instead of wrapping to 0.
        if (v > 0xFFFFFFFFull)
            ctx.fail("a layer mask has 32 bits, got " + previewJson(in));
        out.value = static_cast<std::uint32_t>(v);
        return;
    }
    if (!in.is_array())
        ctx.failExpected("a layer mask (a number or a list of layer names)", in);
    const ContentDecodeContext* content = ContentDecodeContext::find(ctx);
    const LayerTable& layers = content ? content->layers() : standardLayers();
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        DecodeContext::PathScope item(ctx, i);
        if (!in[i].is_string())
            ctx.failExpected("a layer name", in[i]);
        const int layer = layers.nameToLayer(in[i].get<std::string>());
        if (layer < 0)
            ctx.fail("unknown layer '" + in[i].get<std::string>() + "'");
        // With the standard table, ["Water", "UI"] gives 16 | 32 = 48. Repeated names change
        // nothing, and an empty list gives 0.
        mask |= 1u << static_cast<unsigned>(layer);
    }
    out.value = mask;
}

Json FieldCodec<LayerMask>::encode(const LayerMask& value) {
    const LayerTable& layers = standardLayers();
    Json names = Json::array();
    for (int layer = 0; layer < 32; ++layer) {
        if (!value.contains(layer))
            continue;
        const auto name = layers.layerToName(layer);
        // One unnamed layer discards the names gathered so far: value 24 has bits 3 and 4, and
        // layer 3 has no standard name, so 24 is written.
        if (name.empty())
            return Json(value.value);  // an unnamed layer: write the number
        names.push_back(std::string(name));
    }
    return names;
}

}  // namespace engine
