#include "paint/SpherePainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KORVANE_PAINT_WIDE_LANES 1
#endif

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "paint/PaintTexture.h"
#include "paint/TexelSurfaceMapCache.h"

namespace paint {

float SpherePainter::strengthAt(float distance, float radius, float hardness) {
    if (!(radius > 0.0f) || !(distance >= 0.0f) || distance > radius)
        return 0.0f;
    const float h = std::clamp(std::isfinite(hardness) ? hardness : 1.0f, 0.0f, 1.0f);
    const float t = distance / radius;
    if (t <= h)
        return 1.0f;
    return std::clamp((1.0f - t) / (1.0f - h), 0.0f, 1.0f);
}

namespace {

// The new alpha for an amount already known to be in 0..1. The result lies in 0..255, so
// rounding half away from zero is the truncation plus one when the (exact) fraction is at
// least a half: the same as lround, without the library call.
inline std::uint8_t paintedAlphaOf(std::uint8_t alpha, float amount, bool restore) {
    const float value = static_cast<float>(alpha);
    const float result = restore ? value + (255.0f - value) * amount : value * (1.0f - amount);
    int rounded = static_cast<int>(result);
    rounded += result - static_cast<float>(rounded) >= 0.5f ? 1 : 0;
    return static_cast<std::uint8_t>(std::clamp(rounded, 0, 255));
}

// One sphere paint as the per-texel loops see it, worked out once per paint. Inside
// hardness * radius the strength is 1, so there the new alpha depends on the old one only
// and comes from a table; a margin keeps texels within rounding of that boundary on the
// exact path. Farther out the strength is worked out with the same operations as
// SpherePainter::strengthAt, so every texel gets exactly the alpha strengthAt and
// paintedAlpha give.
struct BrushPass {
    engine::Vec3 centre;
    engine::Vec3 scale;
    float radius;
    float radiusSquared;
    float innerSquared;
    float hardness;
    float rampDivisor;  // 1 - hardness, or 1 where there is no ramp (never divides by 0)
    float amount;
    bool restore;
    const std::uint8_t* fullStrength;  // the new alpha of every alpha at full strength
    std::uint8_t* rgba;
    // Rows from texel numbers without dividing: texel * rowScale >> 40 is texel / width for
    // every texel of a texture up to PaintTexture::kMaxSide on a side.
    std::uint64_t rowWidth;
    std::uint64_t rowScale;
    // Texel numbers are exact as floats (at most 2^24 texels): the four-lane path may be used.
    bool lanesFit;
    // Whether the points inside the radius are counted as they are painted, and the alpha
    // (clamped to 0..256) from which a counted texel is dirty.
    bool sampling;
    int minimumAlpha;
    // The eight-lane (AVX2) path may be used: the lanes fit, the CPU has it, the painter wants it.
    bool wide;

    float strengthAt(float distanceSquared) const {
        const float distance = std::sqrt(distanceSquared);
        if (distance > radius)
            return 0.0f;
        const float t = distance / radius;
        if (t <= hardness)
            return 1.0f;
        return std::clamp((1.0f - t) / rampDivisor, 0.0f, 1.0f);
    }
    std::uint32_t rowOf(std::uint32_t texel) const {
        return static_cast<std::uint32_t>((texel * rowScale) >> 40);
    }
};

// What the paint did to one texture: the changed texels, their extent, and whether paint
// reached any texel at all. Kept in locals while a loop runs (the texture's bytes may alias
// anything the loop can see through a reference).
struct PaintTally {
    int changed = 0;
    bool applied = false;
    int reached = 0;  // points inside the radius (when sampling), and the dirty ones among them
    int dirty = 0;
    std::uint32_t firstTexel = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t lastTexel = 0;
    std::uint32_t x0 = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t x1 = 0;

    void store(const BrushPass& pass, std::uint32_t texel, std::uint8_t& alpha, std::uint8_t next) {
        if (next == alpha)
            return;
        alpha = next;
        ++changed;
        const std::uint32_t x =
            texel - pass.rowOf(texel) * static_cast<std::uint32_t>(pass.rowWidth);
        firstTexel = std::min(firstTexel, texel);
        lastTexel = std::max(lastTexel, texel);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
    }
    void sample(const BrushPass& pass, std::uint8_t alpha) {
        ++reached;
        dirty += alpha >= pass.minimumAlpha ? 1 : 0;
    }
    void merge(const PaintTally& other) {
        changed += other.changed;
        reached += other.reached;
        dirty += other.dirty;
        applied = applied || other.applied;
        firstTexel = std::min(firstTexel, other.firstTexel);
        lastTexel = std::max(lastTexel, other.lastTexel);
        x0 = std::min(x0, other.x0);
        x1 = std::max(x1, other.x1);
    }
};

// Paints one texel at its nearest point's squared distance (inside the radius).
[[gnu::always_inline]] inline void paintTexel(const BrushPass& pass, PaintTally& tally,
                                              std::uint32_t texel, float distanceSquared) {
    std::uint8_t& alpha = pass.rgba[static_cast<std::size_t>(texel) * 4 + 3];
    std::uint8_t next;
    if (distanceSquared <= pass.innerSquared) {
        next = pass.fullStrength[alpha];
    } else {
        const float strength = pass.strengthAt(distanceSquared);
        if (strength <= 0.0f)
            return;
        next = paintedAlphaOf(alpha, pass.amount * strength, pass.restore);
    }
    tally.applied = true;
    tally.store(pass, texel, alpha, next);
}

// Paints one surface point if it lies inside the radius.
[[gnu::always_inline]] inline void paintNear(const BrushPass& pass, PaintTally& tally,
                                             const TexelSurfaceMap::SurfaceTexel& e) {
    const engine::Vec3 d = (e.point - pass.centre) * pass.scale;
    const float distanceSquared = glm::dot(d, d);
    if (distanceSquared <= pass.radiusSquared) {
        if (pass.sampling)
            tally.sample(pass, pass.rgba[static_cast<std::size_t>(e.texel) * 4 + 3]);
        paintTexel(pass, tally, e.texel, distanceSquared);
    }
}

// Paints the points of a cell wholly inside the full-strength core: no distances needed.
void paintInnerCell(const BrushPass& pass, PaintTally& tally,
                    const TexelSurfaceMap::SurfaceTexel* first,
                    const TexelSurfaceMap::SurfaceTexel* last) {
    tally.applied = true;
    if (pass.sampling) {
        for (const auto* e = first; e != last; ++e) {
            std::uint8_t& alpha = pass.rgba[static_cast<std::size_t>(e->texel) * 4 + 3];
            tally.sample(pass, alpha);
            tally.store(pass, e->texel, alpha, pass.fullStrength[alpha]);
        }
        return;
    }
    for (const auto* e = first; e != last; ++e) {
        std::uint8_t& alpha = pass.rgba[static_cast<std::size_t>(e->texel) * 4 + 3];
        tally.store(pass, e->texel, alpha, pass.fullStrength[alpha]);
    }
}

#if defined(__SSE2__)

static_assert(sizeof(TexelSurfaceMap::SurfaceTexel) == 16,
              "four surface points load as four SSE registers");
static_assert(offsetof(TexelSurfaceMap::SurfaceTexel, texel) == 12,
              "a surface point's texel follows its x, y and z");

// The brush's constants, broadcast to the four lanes.
struct BrushLanes {
    __m128 centreX, centreY, centreZ;
    __m128 scaleX, scaleY, scaleZ;
    __m128 radius, radiusSquared, hardness, rampDivisor, amount;
    __m128 width, inverseWidth;

    explicit BrushLanes(const BrushPass& pass)
        : centreX(_mm_set1_ps(pass.centre.x)),
          centreY(_mm_set1_ps(pass.centre.y)),
          centreZ(_mm_set1_ps(pass.centre.z)),
          scaleX(_mm_set1_ps(pass.scale.x)),
          scaleY(_mm_set1_ps(pass.scale.y)),
          scaleZ(_mm_set1_ps(pass.scale.z)),
          radius(_mm_set1_ps(pass.radius)),
          radiusSquared(_mm_set1_ps(pass.radiusSquared)),
          hardness(_mm_set1_ps(pass.hardness)),
          rampDivisor(_mm_set1_ps(pass.rampDivisor)),
          amount(_mm_set1_ps(pass.amount)),
          width(_mm_set1_ps(static_cast<float>(pass.rowWidth))),
          inverseWidth(_mm_set1_ps(1.0f / static_cast<float>(pass.rowWidth))) {}
};

// a where mask is set, b elsewhere.
inline __m128 select(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// A PaintTally kept in the four lanes while a run is painted: texel numbers and columns as
// floats (exact, as textures on this path have at most 2^24 texels), so that a group of four
// points updates it without a branch.
struct LaneTally {
    static constexpr float kNone = 3.0e38f;
    __m128 firstTexel = _mm_set1_ps(kNone);
    __m128 lastTexel = _mm_set1_ps(-1.0f);
    __m128 x0 = _mm_set1_ps(kNone);
    __m128 x1 = _mm_set1_ps(-1.0f);
    __m128i changed = _mm_setzero_si128();  // minus the count, per lane
    int reached = 0;
    int sampledReached = 0;  // points inside the radius (when sampling), and the dirty ones
    int sampledDirty = 0;

    static float lowest(__m128 v) {
        v = _mm_min_ps(v, _mm_movehl_ps(v, v));
        return _mm_cvtss_f32(_mm_min_ss(v, _mm_shuffle_ps(v, v, 1)));
    }
    static float highest(__m128 v) {
        v = _mm_max_ps(v, _mm_movehl_ps(v, v));
        return _mm_cvtss_f32(_mm_max_ss(v, _mm_shuffle_ps(v, v, 1)));
    }
    void addTo(PaintTally& tally) const {
        tally.applied = tally.applied || reached != 0;
        tally.reached += sampledReached;
        tally.dirty += sampledDirty;
        alignas(16) std::int32_t counts[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), changed);
        const int count = -(counts[0] + counts[1] + counts[2] + counts[3]);
        if (count == 0)
            return;
        tally.changed += count;
        tally.firstTexel =
            std::min(tally.firstTexel, static_cast<std::uint32_t>(lowest(firstTexel)));
        tally.lastTexel = std::max(tally.lastTexel, static_cast<std::uint32_t>(highest(lastTexel)));
        tally.x0 = std::min(tally.x0, static_cast<std::uint32_t>(lowest(x0)));
        tally.x1 = std::max(tally.x1, static_cast<std::uint32_t>(highest(x1)));
    }
};

// Four surface points at once, with the same single-precision operations, in the same order,
// as the scalar path (BrushPass::strengthAt and paintedAlphaOf): IEEE square roots, divisions
// and conversions give the same bits in a lane as on their own, so every texel gets exactly
// the alpha it would get one at a time. Only the lanes set in `wanted` are painted; the others
// are read and written back as they were. Past the first test there is no branch: every lane's
// alpha is written, unchanged where the brush has no strength.
template <bool Restore>
[[gnu::always_inline]] inline void paintFour(const BrushPass& pass, const BrushLanes& lanes,
                                             LaneTally& tally,
                                             const TexelSurfaceMap::SurfaceTexel* e,
                                             __m128 wanted) {
    const auto* raw = reinterpret_cast<const float*>(e);
    __m128 x = _mm_loadu_ps(raw);
    __m128 y = _mm_loadu_ps(raw + 4);
    __m128 z = _mm_loadu_ps(raw + 8);
    __m128 texelBits = _mm_loadu_ps(raw + 12);
    _MM_TRANSPOSE4_PS(x, y, z, texelBits);

    const __m128 dx = _mm_mul_ps(_mm_sub_ps(x, lanes.centreX), lanes.scaleX);
    const __m128 dy = _mm_mul_ps(_mm_sub_ps(y, lanes.centreY), lanes.scaleY);
    const __m128 dz = _mm_mul_ps(_mm_sub_ps(z, lanes.centreZ), lanes.scaleZ);
    const __m128 distanceSquared =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    const __m128 near = _mm_and_ps(wanted, _mm_cmple_ps(distanceSquared, lanes.radiusSquared));
    if (_mm_movemask_ps(near) == 0)
        return;

    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 distance = _mm_sqrt_ps(distanceSquared);
    const __m128 inside = _mm_and_ps(near, _mm_cmple_ps(distance, lanes.radius));
    const __m128 t = _mm_div_ps(distance, lanes.radius);
    const __m128 ramp =
        _mm_min_ps(_mm_max_ps(_mm_div_ps(_mm_sub_ps(one, t), lanes.rampDivisor), zero), one);
    const __m128 strength = _mm_and_ps(inside, select(_mm_cmple_ps(t, lanes.hardness), one, ramp));
    const __m128 reached = _mm_cmpgt_ps(strength, zero);
    tally.reached |= _mm_movemask_ps(reached);

    alignas(16) std::uint32_t texels[4];
    const __m128i texelInts = _mm_castps_si128(texelBits);
    _mm_store_si128(reinterpret_cast<__m128i*>(texels), texelInts);
    std::uint8_t* alphas[4];
    for (int k = 0; k < 4; ++k)
        alphas[k] = pass.rgba + static_cast<std::size_t>(texels[k]) * 4 + 3;
    const __m128i before = _mm_set_epi32(*alphas[3], *alphas[2], *alphas[1], *alphas[0]);
    if (pass.sampling) {
        const __m128i dirty = _mm_and_si128(
            _mm_castps_si128(near), _mm_cmpgt_epi32(before, _mm_set1_epi32(pass.minimumAlpha - 1)));
        tally.sampledReached += std::popcount(static_cast<unsigned>(_mm_movemask_ps(near)));
        tally.sampledDirty +=
            std::popcount(static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(dirty))));
    }

    const __m128 amount = _mm_mul_ps(lanes.amount, strength);
    const __m128 value = _mm_cvtepi32_ps(before);
    const __m128 result =
        Restore ? _mm_add_ps(value, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(255.0f), value), amount))
                : _mm_mul_ps(value, _mm_sub_ps(one, amount));
    const __m128i truncated = _mm_cvttps_epi32(result);
    const __m128 roundUp =
        _mm_cmpge_ps(_mm_sub_ps(result, _mm_cvtepi32_ps(truncated)), _mm_set1_ps(0.5f));
    // The mask is -1 where the fraction is at least a half; the packs keep 0..255.
    const __m128i rounded = _mm_sub_epi32(truncated, _mm_castps_si128(roundUp));
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    const __m128i clamped = _mm_packus_epi16(words, words);
    const __m128i painted =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(clamped, _mm_setzero_si128()), _mm_setzero_si128());
    const __m128i reachedInts = _mm_castps_si128(reached);
    const __m128i next =
        _mm_or_si128(_mm_and_si128(reachedInts, painted), _mm_andnot_si128(reachedInts, before));
    alignas(16) std::uint32_t after[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(after), next);
    for (int k = 0; k < 4; ++k)
        *alphas[k] = static_cast<std::uint8_t>(after[k]);

    // The changed lanes' texel numbers and columns widen the tally.
    const __m128 changed = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(next, before)), reached);
    tally.changed = _mm_add_epi32(tally.changed, _mm_castps_si128(changed));
    const __m128 texel = _mm_cvtepi32_ps(texelInts);
    // The row from a multiplication, which may be one off; the column puts it right.
    const __m128 row = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_mul_ps(texel, lanes.inverseWidth)));
    __m128 column = _mm_sub_ps(texel, _mm_mul_ps(row, lanes.width));
    column = _mm_add_ps(column, _mm_and_ps(_mm_cmplt_ps(column, zero), lanes.width));
    column = _mm_sub_ps(column, _mm_and_ps(_mm_cmpge_ps(column, lanes.width), lanes.width));
    const __m128 none = _mm_set1_ps(LaneTally::kNone);
    const __m128 below = _mm_set1_ps(-1.0f);
    tally.firstTexel = _mm_min_ps(tally.firstTexel, select(changed, texel, none));
    tally.lastTexel = _mm_max_ps(tally.lastTexel, select(changed, texel, below));
    tally.x0 = _mm_min_ps(tally.x0, select(changed, column, none));
    tally.x1 = _mm_max_ps(tally.x1, select(changed, column, below));
}

// Paints a run of points that may lie anywhere in or near the sphere. `end` is the end of
// the map's points: a short tail is read four at a time when there are points after it (they
// are read and written back unchanged, never painted).
template <bool Restore>
void paintNearRun(const BrushPass& pass, PaintTally& out,
                  const TexelSurfaceMap::SurfaceTexel* first,
                  const TexelSurfaceMap::SurfaceTexel* last,
                  const TexelSurfaceMap::SurfaceTexel* end) {
    if (!pass.lanesFit) {
        PaintTally tally;
        for (const auto* e = first; e != last; ++e)
            paintNear(pass, tally, *e);
        out.merge(tally);
        return;
    }
    const BrushLanes lanes(pass);
    LaneTally tally;
    const __m128 all = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const auto* e = first;
    for (; last - e >= 4; e += 4)
        paintFour<Restore>(pass, lanes, tally, e, all);
    if (e != last && end - e >= 4) {
        const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
        const __m128i count = _mm_set1_epi32(static_cast<int>(last - e));
        paintFour<Restore>(pass, lanes, tally, e, _mm_castsi128_ps(_mm_cmpgt_epi32(count, lane)));
        e = last;
    }
    tally.addTo(out);
    if (e != last) {
        PaintTally rest;
        for (; e != last; ++e)
            paintNear(pass, rest, *e);
        out.merge(rest);
    }
}

#if defined(KORVANE_PAINT_WIDE_LANES)

bool cpuHasWideLanes() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// The brush's constants and the tally of an eight-lane run (AVX2), made inside the functions
// compiled for it.
struct WideRun {
    __m256 centreX, centreY, centreZ, scaleX, scaleY, scaleZ;
    __m256 radius, radiusSquared, hardness, rampDivisor, amount, width, inverseWidth;
    __m256 firstTexel, lastTexel, x0, x1;
    int changed = 0;
    int reached = 0;
    int sampledReached = 0;
    int sampledDirty = 0;
};

// Eight surface points at once: paintFour's operations, in its order, on eight lanes (IEEE
// square roots, divisions and conversions give the same bits in every lane width; the AVX2
// comparisons below are paintFour's SSE ones, and min/max keep 0..255 as its packs do).
template <bool Restore>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) void paintEight(
    const BrushPass& pass, WideRun& run, const TexelSurfaceMap::SurfaceTexel* e, __m256 wanted) {
    const auto* raw = reinterpret_cast<const float*>(e);
    __m128 xa = _mm_loadu_ps(raw);
    __m128 ya = _mm_loadu_ps(raw + 4);
    __m128 za = _mm_loadu_ps(raw + 8);
    __m128 ta = _mm_loadu_ps(raw + 12);
    _MM_TRANSPOSE4_PS(xa, ya, za, ta);
    __m128 xb = _mm_loadu_ps(raw + 16);
    __m128 yb = _mm_loadu_ps(raw + 20);
    __m128 zb = _mm_loadu_ps(raw + 24);
    __m128 tb = _mm_loadu_ps(raw + 28);
    _MM_TRANSPOSE4_PS(xb, yb, zb, tb);
    const __m256 x = _mm256_set_m128(xb, xa);
    const __m256 y = _mm256_set_m128(yb, ya);
    const __m256 z = _mm256_set_m128(zb, za);
    const __m256 texelBits = _mm256_set_m128(tb, ta);

    const __m256 dx = _mm256_mul_ps(_mm256_sub_ps(x, run.centreX), run.scaleX);
    const __m256 dy = _mm256_mul_ps(_mm256_sub_ps(y, run.centreY), run.scaleY);
    const __m256 dz = _mm256_mul_ps(_mm256_sub_ps(z, run.centreZ), run.scaleZ);
    const __m256 distanceSquared = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz));
    const __m256 near =
        _mm256_and_ps(wanted, _mm256_cmp_ps(distanceSquared, run.radiusSquared, _CMP_LE_OS));
    const int nearBits = _mm256_movemask_ps(near);
    if (nearBits == 0)
        return;

    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 distance = _mm256_sqrt_ps(distanceSquared);
    const __m256 inside = _mm256_and_ps(near, _mm256_cmp_ps(distance, run.radius, _CMP_LE_OS));
    const __m256 t = _mm256_div_ps(distance, run.radius);
    const __m256 ramp = _mm256_min_ps(
        _mm256_max_ps(_mm256_div_ps(_mm256_sub_ps(one, t), run.rampDivisor), zero), one);
    const __m256 strength = _mm256_and_ps(
        inside, _mm256_blendv_ps(ramp, one, _mm256_cmp_ps(t, run.hardness, _CMP_LE_OS)));
    const __m256 reached = _mm256_cmp_ps(strength, zero, _CMP_GT_OS);
    run.reached |= _mm256_movemask_ps(reached);

    alignas(32) std::uint32_t texels[8];
    const __m256i texelInts = _mm256_castps_si256(texelBits);
    _mm256_store_si256(reinterpret_cast<__m256i*>(texels), texelInts);
    std::uint8_t* alphas[8];
    for (int k = 0; k < 8; ++k)
        alphas[k] = pass.rgba + static_cast<std::size_t>(texels[k]) * 4 + 3;
    const __m256i before = _mm256_set_epi32(*alphas[7], *alphas[6], *alphas[5], *alphas[4],
                                            *alphas[3], *alphas[2], *alphas[1], *alphas[0]);
    if (pass.sampling) {
        const __m256i dirty =
            _mm256_and_si256(_mm256_castps_si256(near),
                             _mm256_cmpgt_epi32(before, _mm256_set1_epi32(pass.minimumAlpha - 1)));
        run.sampledReached += std::popcount(static_cast<unsigned>(nearBits));
        run.sampledDirty +=
            std::popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(dirty))));
    }

    const __m256 amount = _mm256_mul_ps(run.amount, strength);
    const __m256 value = _mm256_cvtepi32_ps(before);
    const __m256 result =
        Restore ? _mm256_add_ps(value,
                                _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(255.0f), value), amount))
                : _mm256_mul_ps(value, _mm256_sub_ps(one, amount));
    const __m256i truncated = _mm256_cvttps_epi32(result);
    const __m256 roundUp = _mm256_cmp_ps(_mm256_sub_ps(result, _mm256_cvtepi32_ps(truncated)),
                                         _mm256_set1_ps(0.5f), _CMP_GE_OS);
    const __m256i rounded = _mm256_sub_epi32(truncated, _mm256_castps_si256(roundUp));
    const __m256i painted =
        _mm256_min_epi32(_mm256_max_epi32(rounded, _mm256_setzero_si256()), _mm256_set1_epi32(255));
    const __m256i next = _mm256_blendv_epi8(before, painted, _mm256_castps_si256(reached));
    alignas(32) std::uint32_t after[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(after), next);
    for (int k = 0; k < 8; ++k)
        *alphas[k] = static_cast<std::uint8_t>(after[k]);

    const __m256 changed =
        _mm256_andnot_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(next, before)), reached);
    const int changedBits = _mm256_movemask_ps(changed);
    if (changedBits == 0)
        return;
    run.changed += std::popcount(static_cast<unsigned>(changedBits));
    const __m256 texel = _mm256_cvtepi32_ps(texelInts);
    const __m256 row =
        _mm256_cvtepi32_ps(_mm256_cvttps_epi32(_mm256_mul_ps(texel, run.inverseWidth)));
    __m256 column = _mm256_sub_ps(texel, _mm256_mul_ps(row, run.width));
    column =
        _mm256_add_ps(column, _mm256_and_ps(_mm256_cmp_ps(column, zero, _CMP_LT_OS), run.width));
    column = _mm256_sub_ps(column,
                           _mm256_and_ps(_mm256_cmp_ps(column, run.width, _CMP_GE_OS), run.width));
    const __m256 none = _mm256_set1_ps(LaneTally::kNone);
    const __m256 below = _mm256_set1_ps(-1.0f);
    run.firstTexel = _mm256_min_ps(run.firstTexel, _mm256_blendv_ps(none, texel, changed));
    run.lastTexel = _mm256_max_ps(run.lastTexel, _mm256_blendv_ps(below, texel, changed));
    run.x0 = _mm256_min_ps(run.x0, _mm256_blendv_ps(none, column, changed));
    run.x1 = _mm256_max_ps(run.x1, _mm256_blendv_ps(below, column, changed));
}

// paintNearRun on eight lanes: groups of eight, then the rest on four lanes. Only for passes
// whose lanes fit (see BrushPass::wide).
template <bool Restore>
__attribute__((target("avx2"))) void paintNearRunWide(const BrushPass& pass, PaintTally& out,
                                                      const TexelSurfaceMap::SurfaceTexel* first,
                                                      const TexelSurfaceMap::SurfaceTexel* last,
                                                      const TexelSurfaceMap::SurfaceTexel* end) {
    WideRun run;
    run.centreX = _mm256_set1_ps(pass.centre.x);
    run.centreY = _mm256_set1_ps(pass.centre.y);
    run.centreZ = _mm256_set1_ps(pass.centre.z);
    run.scaleX = _mm256_set1_ps(pass.scale.x);
    run.scaleY = _mm256_set1_ps(pass.scale.y);
    run.scaleZ = _mm256_set1_ps(pass.scale.z);
    run.radius = _mm256_set1_ps(pass.radius);
    run.radiusSquared = _mm256_set1_ps(pass.radiusSquared);
    run.hardness = _mm256_set1_ps(pass.hardness);
    run.rampDivisor = _mm256_set1_ps(pass.rampDivisor);
    run.amount = _mm256_set1_ps(pass.amount);
    run.width = _mm256_set1_ps(static_cast<float>(pass.rowWidth));
    run.inverseWidth = _mm256_set1_ps(1.0f / static_cast<float>(pass.rowWidth));
    run.firstTexel = _mm256_set1_ps(LaneTally::kNone);
    run.lastTexel = _mm256_set1_ps(-1.0f);
    run.x0 = _mm256_set1_ps(LaneTally::kNone);
    run.x1 = _mm256_set1_ps(-1.0f);
    const __m256 all = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    const auto* e = first;
    for (; last - e >= 8; e += 8)
        paintEight<Restore>(pass, run, e, all);

    out.applied = out.applied || run.reached != 0;
    out.reached += run.sampledReached;
    out.dirty += run.sampledDirty;
    if (run.changed > 0) {
        const __m128 lowFirst = _mm_min_ps(_mm256_castps256_ps128(run.firstTexel),
                                           _mm256_extractf128_ps(run.firstTexel, 1));
        const __m128 highLast = _mm_max_ps(_mm256_castps256_ps128(run.lastTexel),
                                           _mm256_extractf128_ps(run.lastTexel, 1));
        const __m128 lowX =
            _mm_min_ps(_mm256_castps256_ps128(run.x0), _mm256_extractf128_ps(run.x0, 1));
        const __m128 highX =
            _mm_max_ps(_mm256_castps256_ps128(run.x1), _mm256_extractf128_ps(run.x1, 1));
        out.changed += run.changed;
        out.firstTexel =
            std::min(out.firstTexel, static_cast<std::uint32_t>(LaneTally::lowest(lowFirst)));
        out.lastTexel =
            std::max(out.lastTexel, static_cast<std::uint32_t>(LaneTally::highest(highLast)));
        out.x0 = std::min(out.x0, static_cast<std::uint32_t>(LaneTally::lowest(lowX)));
        out.x1 = std::max(out.x1, static_cast<std::uint32_t>(LaneTally::highest(highX)));
    }
    if (e != last)
        paintNearRun<Restore>(pass, out, e, last, end);
}

#endif

#else

template <bool>
void paintNearRun(const BrushPass& pass, PaintTally& out,
                  const TexelSurfaceMap::SurfaceTexel* first,
                  const TexelSurfaceMap::SurfaceTexel* last, const TexelSurfaceMap::SurfaceTexel*) {
    PaintTally tally;
    for (const auto* e = first; e != last; ++e)
        paintNear(pass, tally, *e);
    out.merge(tally);
}

#endif

// Paints a run of the map's points, which lie in one or more grid cells, all wholly inside the
// full-strength core or not.
void paintRun(const BrushPass& pass, PaintTally& out, const TexelSurfaceMap::SurfaceTexel* first,
              const TexelSurfaceMap::SurfaceTexel* last, bool inner,
              const TexelSurfaceMap::SurfaceTexel* end) {
    if (inner) {
        PaintTally tally;
        paintInnerCell(pass, tally, first, last);
        out.merge(tally);
    } else {
#if defined(KORVANE_PAINT_WIDE_LANES)
        if (pass.wide) {
            if (pass.restore)
                paintNearRunWide<true>(pass, out, first, last, end);
            else
                paintNearRunWide<false>(pass, out, first, last, end);
            return;
        }
#endif
        if (pass.restore)
            paintNearRun<true>(pass, out, first, last, end);
        else
            paintNearRun<false>(pass, out, first, last, end);
    }
}

// Cells that follow each other in the grid's order and in the points' (the cells along a row
// of the grid) are painted as one run when they are painted the same way, so that cells of a
// few points do not each pay for a start and a tail.
class RunPainter {
  public:
    RunPainter(const BrushPass& pass, PaintTally& tally, const TexelSurfaceMap::SurfaceTexel* end)
        : pass_(pass), tally_(tally), end_(end) {}
    void add(const TexelSurfaceMap::SurfaceTexel* first, const TexelSurfaceMap::SurfaceTexel* last,
             float farthestSquared) {
        const bool inner = farthestSquared <= pass_.innerSquared;
        if (first == last_ && inner == inner_) {
            last_ = last;
            return;
        }
        flush();
        first_ = first;
        last_ = last;
        inner_ = inner;
    }
    void flush() {
        if (first_ != last_)
            paintRun(pass_, tally_, first_, last_, inner_, end_);
        first_ = last_ = nullptr;
    }

  private:
    const BrushPass& pass_;
    PaintTally& tally_;
    const TexelSurfaceMap::SurfaceTexel* end_;
    const TexelSurfaceMap::SurfaceTexel* first_ = nullptr;
    const TexelSurfaceMap::SurfaceTexel* last_ = nullptr;
    bool inner_ = false;
};

}  // namespace

std::uint8_t SpherePainter::paintedAlpha(std::uint8_t alpha, float amount, PaintMode mode) {
    const float a = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    return paintedAlphaOf(alpha, a, mode == PaintMode::Restore);
}

int SpherePainter::paintAt(engine::SceneObject& target, const engine::Vec3& worldPoint) {
    return paint(target, worldPoint, nullptr, 0);
}

int SpherePainter::paintAt(engine::SceneObject& target, const engine::Vec3& worldPoint,
                           Reach& reach, int minimumAlpha) {
    return paint(target, worldPoint, &reach, minimumAlpha);
}

int SpherePainter::paint(engine::SceneObject& target, const engine::Vec3& worldPoint, Reach* reach,
                         int minimumAlpha) {
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return 0;
    const float amount = std::clamp(std::isfinite(opacity) ? opacity : 0.0f, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        // Nothing is painted, but the dirt under the brush is there to be counted.
        if (reach) {
            const Reach under = dirtUnder(target, worldPoint, minimumAlpha);
            reach->reached += under.reached;
            reach->dirty += under.dirty;
        }
        return 0;
    }
    const auto* filter = target.getComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh)
        return 0;
    const std::vector<PaintTexture*> textures = target.getComponents<PaintTexture>();
    if (textures.empty())
        return 0;

    const engine::Transform& transform = target.transform();
    const engine::Vec3 scale = glm::abs(transform.lossyScale());
    if (!(std::min({scale.x, scale.y, scale.z}) > 1e-6f))
        return 0;  // flattened object: nothing to measure on
    const engine::Vec3 centre = transform.inverseTransformPoint(worldPoint);

    BrushPass pass{};
    pass.centre = centre;
    pass.scale = scale;
    pass.radius = radius;
    pass.radiusSquared = radius * radius;
    pass.hardness = std::clamp(std::isfinite(hardness) ? hardness : 1.0f, 0.0f, 1.0f);
    const float innerRadius = pass.hardness * radius;
    pass.innerSquared = innerRadius * innerRadius * (1.0f - 1e-5f);
    pass.rampDivisor = pass.hardness < 1.0f ? 1.0f - pass.hardness : 1.0f;
    pass.amount = amount;
    pass.restore = mode == PaintMode::Restore;
    // The table depends on the amount and the mode only; the water's pressure, which sets
    // the opacity, stays the same over many paints.
    if (!(fullStrengthAmount_ == amount) || fullStrengthRestore_ != pass.restore) {
        for (int a = 0; a < 256; ++a)
            fullStrength_[static_cast<std::size_t>(a)] =
                paintedAlphaOf(static_cast<std::uint8_t>(a), amount, pass.restore);
        fullStrengthAmount_ = amount;
        fullStrengthRestore_ = pass.restore;
    }
    pass.fullStrength = fullStrength_.data();
    pass.minimumAlpha = std::clamp(minimumAlpha, 0, 256);
    // dirtUnder counts the first texture that can receive paint only.
    bool sampleNext = reach != nullptr;

    auto& cache = runtime().system<TexelSurfaceMapCache>();
    int changedTotal = 0;
    for (PaintTexture* paintTexture : textures) {
        if (!paintTexture->canReceivePaint())
            continue;
        const std::shared_ptr<engine::Texture> texture = paintTexture->current();
        if (!texture)
            continue;
        pass.sampling = sampleNext;
        sampleNext = false;
        const int width = texture->width();
        const auto map = cache.get(filter->mesh, width, texture->height());
        if (map->empty())
            continue;

        pass.rgba = texture->data().data();
        pass.rowWidth = static_cast<std::uint64_t>(width);
        pass.rowScale = ((std::uint64_t{1} << 40) / pass.rowWidth) + 1;
        pass.lanesFit =
            static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(texture->height()) <=
            (std::uint64_t{1} << 24);
#if defined(KORVANE_PAINT_WIDE_LANES)
        pass.wide = pass.lanesFit && wideLanes && cpuHasWideLanes();
#endif
        PaintTally tally;
        if (!map->hasSharedTexels()) {
            const std::vector<TexelSurfaceMap::SurfaceTexel>& points = map->points();
            RunPainter runs(pass, tally, points.data() + points.size());
            map->forEachCellNearSphere(
                centre, radius, scale,
                [&runs](const TexelSurfaceMap::SurfaceTexel* first,
                        const TexelSurfaceMap::SurfaceTexel* last,
                        float farthestSquared) { runs.add(first, last, farthestSquared); });
            runs.flush();
        } else {
            // A texel that shows in several places is painted once, with its nearest point.
            scratch_.clear();
            const float radiusSquared = pass.radiusSquared;
            map->forEachCellNearSphere(
                centre, radius, scale,
                [&](const TexelSurfaceMap::SurfaceTexel* first,
                    const TexelSurfaceMap::SurfaceTexel* last, float) {
                    for (const auto* e = first; e != last; ++e) {
                        const engine::Vec3 d = (e->point - centre) * scale;
                        const float distanceSquared = glm::dot(d, d);
                        if (distanceSquared <= radiusSquared)
                            scratch_.push_back(Hit{e->texel, distanceSquared});
                    }
                });
            if (pass.sampling) {
                // Every point counts, as often as its texel shows, before any is painted.
                for (const Hit& hit : scratch_)
                    tally.sample(pass, pass.rgba[static_cast<std::size_t>(hit.texel) * 4 + 3]);
            }
            std::sort(scratch_.begin(), scratch_.end(), [](const Hit& a, const Hit& b) {
                return a.texel != b.texel ? a.texel < b.texel : a.distance < b.distance;
            });
            for (std::size_t i = 0; i < scratch_.size(); ++i) {
                if (i > 0 && scratch_[i].texel == scratch_[i - 1].texel)
                    continue;
                paintTexel(pass, tally, scratch_[i].texel, scratch_[i].distance);
            }
        }

        // The texture counts as painted whenever paint reached it, even where it left every
        // texel as it was (spray on a spot already washed); only the changed area is marked
        // for the readers' re-shrinking. Texel numbers grow row by row, so the first and last
        // changed texel give the rows.
        if (pass.sampling) {
            reach->reached += tally.reached;
            reach->dirty += tally.dirty;
        }
        if (tally.applied)
            paintTexture->markModified();
        if (tally.changed > 0) {
            const auto y0 = static_cast<int>(pass.rowOf(tally.firstTexel));
            const auto y1 = static_cast<int>(pass.rowOf(tally.lastTexel));
            texture->markChanged(static_cast<int>(tally.x0), y0, static_cast<int>(tally.x1) + 1,
                                 y1 + 1);
            changedTotal += tally.changed;
        }
    }
    return changedTotal;
}

SpherePainter::Reach SpherePainter::dirtUnder(const engine::SceneObject& target,
                                              const engine::Vec3& worldPoint,
                                              int minimumAlpha) const {
    Reach reach;
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return reach;
    const auto* filter = target.getComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh)
        return reach;
    const engine::Transform& transform = target.transform();
    const engine::Vec3 scale = glm::abs(transform.lossyScale());
    if (!(std::min({scale.x, scale.y, scale.z}) > 1e-6f))
        return reach;
    for (const PaintTexture* paintTexture : target.getComponents<PaintTexture>()) {
        if (!paintTexture->canReceivePaint())
            continue;
        const std::shared_ptr<engine::Texture> texture = paintTexture->current();
        if (!texture)
            continue;
        const auto map = runtime().system<TexelSurfaceMapCache>().get(
            filter->mesh, texture->width(), texture->height());
        const std::uint8_t* rgba = texture->data().data();
        map->forEachInSphere(transform.inverseTransformPoint(worldPoint), radius, scale,
                             [&](std::uint32_t texel, float) {
                                 ++reach.reached;
                                 if (rgba[static_cast<std::size_t>(texel) * 4 + 3] >= minimumAlpha)
                                     ++reach.dirty;
                             });
        break;
    }
    return reach;
}

}  // namespace paint
