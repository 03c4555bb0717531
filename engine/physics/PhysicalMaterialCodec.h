#pragma once
// Scene files name a collider's physical material: "physicMaterial": "Concrete", or null for
// none. Reading a name yields the process-wide material of that name.

#include <memory>

#include "engine/physics/PhysicalMaterial.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<PhysicalMaterial>> {
    static void decode(const Json& in, std::shared_ptr<PhysicalMaterial>& out, DecodeContext& ctx);
    static Json encode(const std::shared_ptr<PhysicalMaterial>& value);
};

}  // namespace engine
