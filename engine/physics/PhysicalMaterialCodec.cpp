/*
 * Translates a material field between scene JSON and the shared instance, with null standing for
 * no material in both directions.
 */
#include "engine/physics/PhysicalMaterialCodec.h"

#include <string>

namespace engine {

void FieldCodec<std::shared_ptr<PhysicalMaterial>>::decode(const Json& in,
                                                           std::shared_ptr<PhysicalMaterial>& out,
                                                           DecodeContext& ctx) {
    if (in.is_null()) {
        out = nullptr;
        return;
    }
    // named() returns null for an empty name, so without this test an empty string would read the
    // same as null.
    if (!in.is_string() || in.get_ref<const std::string&>().empty())
        ctx.failExpected("a physical material name or null", in);
    out = PhysicalMaterial::named(in.get_ref<const std::string&>());
}

Json FieldCodec<std::shared_ptr<PhysicalMaterial>>::encode(
    const std::shared_ptr<PhysicalMaterial>& value) {
    return value ? Json(value->name()) : Json(nullptr);
}

}  // namespace engine
