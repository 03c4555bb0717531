/*
 * Picks start values from a range and converts ranges to and from JSON. A single number and a pair
 * with equal ends are the same constant range, so [5, 5] is written back as 5.
 */
#include "engine/particles/FloatRange.h"

#include "engine/particles/ParticleRandom.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/ScalarCodecs.h"

namespace engine {

float FloatRange::pick(ParticleRandom& random) const {
    // A constant leaves the generator untouched, so changing 5 to [4, 6] shifts the draws that
    // follow.
    return isConstant() ? min : random.range(min, max);
}

void FieldCodec<FloatRange>::decode(const Json& in, FloatRange& out, DecodeContext& ctx) {
    if (in.is_number()) {
        float value = 0.0f;
        FieldCodec<float>::decode(in, value, ctx);
        out = FloatRange(value);
        return;
    }
    if (!in.is_array() || in.size() != 2)
        ctx.failExpected("a number or [min, max]", in);
    // Filled separately, so out is assigned only after both ends are decoded and compared.
    FloatRange range;
    {
        DecodeContext::PathScope scope(ctx, std::size_t{0});
        FieldCodec<float>::decode(in[0], range.min, ctx);
    }
    {
        DecodeContext::PathScope scope(ctx, std::size_t{1});
        FieldCodec<float>::decode(in[1], range.max, ctx);
        // Checked inside the second scope so that the failure is raised with the path at element
        // 1.
        if (range.max < range.min)
            ctx.fail("the maximum is below the minimum");
    }
    out = range;
}

Json FieldCodec<FloatRange>::encode(const FloatRange& value) {
    if (value.isConstant())
        return FieldCodec<float>::encode(value.min);
    return Json::array(
        {FieldCodec<float>::encode(value.min), FieldCodec<float>::encode(value.max)});
}

}  // namespace engine
