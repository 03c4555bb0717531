/*
 * GLSL source text for the renderer's passes, kept as raw strings that must have a version line
 * and their defines put in front before they compile. A lit surface goes through kSurfaceVertex
 * and kSurfaceFragment, both built on kLightingCommon, and the two stages split the lights between
 * them by the same uniforms. The sky, particle, UI and shadow shaders stand alone and declare
 * their own uniforms. Edge smoothing reads an image that is already drawn, so it has to run after
 * the passes it smooths. Varyings, defines and repeated formulas tie the strings together, so a
 * change to one often needs the same change in its partner.
 */
#include "app/window/ShaderSources.h"

namespace app::window::shaders {

// The first two functions belong together: toLinear() squares and toScreen() ends in a square
// root, so lighting adds up in between. The sun's wrap leaves 0.15 / 1.15 = 0.13 of its light on a
// surface edge-on to it and reaches zero at a dot product of -0.15. Halfway to its range a local
// light has fall 0.75 and attenuation 0.5625 / 2 = 0.28. A spot value w of -2 puts both cone edges
// below -1, so the light shines in every direction; w must stay below 1 or smoothstep() gets equal
// edges. skyColour() expects a unit direction.
const char* const kLightingCommon = R"(
// Up to MAX_LIGHTS point and spot lights per draw, the ones worked out per pixel first:
// [0, u_pixelLights) per pixel, [u_pixelLights, u_lightCount) per vertex.
#define MAX_LIGHTS 4
uniform vec4 u_lightPosRange[MAX_LIGHTS];  // position, range
uniform vec4 u_lightColor[MAX_LIGHTS];     // colour × intensity
uniform vec4 u_lightSpot[MAX_LIGHTS];      // direction it shines along, cos of half the cone
uniform int u_lightCount;
uniform int u_pixelLights;

uniform vec3 u_sunDir;  // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;     // light from the sky, on surfaces facing up
uniform vec3 u_groundAmbient;  // light bounced off the ground, on surfaces facing down
uniform vec3 u_cameraPos;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec2 u_fogRange;  // start, end (metres from the camera)

// Lighting is worked out on linear colours: a colour c as authored is about c² in light.
vec3 toLinear(vec3 c) {
    return c * c;
}
// Back to the screen: a filmic tone curve (a fitted ACES-like curve: a gentle toe that keeps
// the shadows deep, a long shoulder so bright sun and highlights roll off instead of clipping),
// then a mild grade (a little more saturation, a touch of warmth) so the yard looks clean and
// bright rather than grey, and about the square root back to the screen's scale.
vec3 toScreen(vec3 linear) {
    vec3 x = max(linear, vec3(0.0)) * 1.1;
    vec3 mapped = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
    float luma = dot(mapped, vec3(0.2126, 0.7152, 0.0722));
    mapped = max(mix(vec3(luma), mapped, 1.15), vec3(0.0)) * vec3(1.02, 1.0, 0.97);
    return sqrt(clamp(mapped, 0.0, 1.0));
}

// Hemisphere ambient (sky above, ground bounce below) and the sun, wrapped a little around
// the terminator; `sunVisible` is how much of the sun reaches the point (the shadow map's).
vec3 sunAndSky(vec3 n, float sunVisible) {
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    float ndl = max((dot(n, u_sunDir) + 0.15) / 1.15, 0.0);
    return ambient + u_sunColor * (ndl * sunVisible);
}

// Light i arriving at a surface point: colour in rgb, the direction towards it in `l`.
vec3 localLight(int i, vec3 position, out vec3 l) {
    vec3 toLight = u_lightPosRange[i].xyz - position;
    float d = length(toLight);
    l = toLight / max(d, 0.0001);
    float x = clamp(d / max(u_lightPosRange[i].w, 0.0001), 0.0, 1.0);
    // Bright close by, falling smoothly to nothing at the range.
    float fall = 1.0 - x * x;
    float attenuation = fall * fall / (1.0 + 4.0 * x * x);
    float cosOuter = u_lightSpot[i].w;
    float cosInner = cosOuter + (1.0 - cosOuter) * 0.2;
    float cone = smoothstep(cosOuter, cosInner, dot(-l, u_lightSpot[i].xyz));
    return u_lightColor[i].rgb * (attenuation * cone);
}

// Diffuse light from the lights in [first, last).
vec3 localDiffuse(int first, int last, vec3 position, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= last)
            break;
        if (i < first)
            continue;
        vec3 l;
        vec3 c = localLight(i, position, l);
        sum += c * max(dot(n, l), 0.0);
    }
    return sum;
}

// The highlight's falloff, x^48 by squaring (pow() costs far more on software renderers).
float highlight(float x) {
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    float x16 = x8 * x8;
    return x16 * x16 * x16;
}

// The sky's colour in a direction (without the sun), as the sky pass draws it.
vec3 skyColour(vec3 dir) {
    float up = dir.y;
    return up >= 0.0 ? mix(u_horizon, u_zenith, sqrt(up))
                     : mix(u_horizon, u_ground, clamp(-up * 4.0, 0.0, 1.0));
}

// How much of a point at `distanceToEye` is hidden in the haze: none before the fog's start,
// all of it at the far clip, so what the far clip cuts off has faded into the sky already.
float fogAmount(float distanceToEye) {
    float f = clamp((distanceToEye - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001),
                    0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
}
)";

// With three lights and u_pixelLights at 1, this stage adds lights 1 and 2 and leaves light 0 to
// the fragment stage. That stage handles it only under PIXEL_LIGHTS, so without that define
// u_pixelLights must be 0 or the light is lost. VERTEX_LIGHTING has to match in both stages: set
// only here the sun counts twice, set only there it goes missing. The sun added here has full
// visibility, so the shadow map does not darken it. v_uv stays unscaled because the dirt and wet
// masks cover the surface once, while v_mainUv may tile.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_mainTexST;  // scale in xy, offset in zw

out vec2 v_uv;
out vec2 v_mainUv;
out vec3 v_normal;
out vec3 v_worldPos;
// Light worked out per vertex: the sun and ambient with VERTEX_LIGHTING, and the per-vertex
// point and spot lights.
out vec3 v_light;
// The sky's colour behind the vertex, which the haze fades towards. (The haze's amount is
// worked out per pixel: large surfaces have vertices far beyond what they show near by.)
out vec4 v_fog;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = normalize(u_normalMatrix * a_normal);
    v_uv = a_uv;
    v_mainUv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
    v_light = localDiffuse(u_pixelLights, u_lightCount, world.xyz, v_normal);
    vec3 toPoint = world.xyz - u_cameraPos;
    float d = length(toPoint);
    v_fog = vec4(skyColour(toPoint / max(d, 0.0001)), 0.0);
#ifdef VERTEX_LIGHTING
    v_light += sunAndSky(v_normal, 1.0);
#endif
    gl_Position = u_viewProj * world;
}
)";

// Order matters: dirt covers the base in authored colours, the result is squared, then wetness,
// light and highlights apply in linear light. Emission and haze follow toScreen() because they are
// screen colours, like the sky pass's output. At mask 0.5 the edge factor is 1, so blotches of
// 0.25 and 0.75 show 0.1 and 0.9 of the dirt; at 0 or 1 it is 0 and the noise has no effect. The
// shadow offset grows from half a texel facing the sun to 1.5 edge-on. WET reads `detail`, which
// exists only with DIRT_SHADER and without LOW_QUALITY.
const char* const kSurfaceFragment = R"(
in vec2 v_uv;
in vec2 v_mainUv;
in vec3 v_normal;
in vec3 v_worldPos;
in vec3 v_light;
in vec4 v_fog;

uniform sampler2D u_mainTex;
uniform sampler2D u_dirtTex;
uniform sampler2D u_wetTex;
uniform sampler2D u_detailTex;  // tiling grain: fine in r, blotches in g
uniform vec4 u_color;
uniform vec4 u_dirtColor;
uniform vec4 u_emissionColor;
uniform float u_gloss;

layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
// The sun's shadow map: depth from the sun over the part of the yard the camera sees.
uniform highp sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;  // world to the map's [0, 1] coordinates and depth
uniform vec2 u_shadowTexel;   // one texel of the map, in map coordinates and in metres

// How much of the sun reaches a point: 1 lit, 0 in shadow. The point is pushed out along its
// normal by about a texel, which keeps surfaces facing the sun from shadowing themselves
// (acne) without pulling the shadow away from its caster; the hardware's 2×2 comparison,
// filtered bilinearly, gives the edge a soft ramp a texel wide (the map's texels are a few
// centimetres, so one tap is enough, and each further tap cost about a millisecond a frame
// on a software renderer).
float sunShadow(vec3 worldPos, vec3 n) {
    float facing = clamp(dot(n, u_sunDir), 0.0, 1.0);
    vec3 offset = n * (u_shadowTexel.y * (1.5 - facing));
    vec4 p = u_shadowMatrix * vec4(worldPos + offset, 1.0);
    vec3 c = p.xyz / p.w;
    if (c.z >= 1.0)
        return 1.0;
    float lit = texture(u_shadowMap, c);
    // Outside the map: lit.
    vec2 inside = step(vec2(0.0), c.xy) * step(c.xy, vec2(1.0));
    return mix(1.0, lit, inside.x * inside.y);
}
#endif

void main() {
    vec4 base = u_color * texture(u_mainTex, v_mainUv);
#if defined(DIRT_SHADER) && !defined(LOW_QUALITY) && (defined(DIRT_TEX) || defined(WET))
    // The tiling grain at the surface texture's scale: fine in r, blotches in g, froth in b.
    vec4 detail = texture(u_detailTex, v_mainUv * 0.5);
#endif
    vec3 albedo = base.rgb;
    float alpha = base.a;
    float dirt = 0.0;
#if defined(DIRT_SHADER) && (defined(DIRT_TEX) || defined(DIRT_EMISSION))
    vec4 dirtSample = texture(u_dirtTex, v_uv);
#endif
#if defined(DIRT_SHADER) && defined(DIRT_TEX)
    // The dirt block. The mask's alpha is how much dirt is left (what the counters count);
    // the look only shapes it: noise breaks up its edges where it is partly washed (a fully
    // dirty or fully clean texel shows as it is), and a grain at the surface texture's own
    // scale gives the dirt detail as sharp as the surface under it.
#ifdef LOW_QUALITY
    // The cheap dirt: the mask as it is.
    dirt = dirtSample.a * u_dirtColor.a;
    albedo = mix(albedo, dirtSample.rgb * u_dirtColor.rgb, dirt);
#else
    vec4 blotch = texture(u_detailTex, v_uv * 2.0 + vec2(0.37, 0.61));
    float mask = dirtSample.a;
    float edge = 4.0 * mask * (1.0 - mask);
    float shown = clamp(mask + (blotch.g - 0.5) * 1.6 * edge, 0.0, 1.0);
    // Nor does the dirt stop in a straight line where its surface ends: it thins out, raggedly,
    // over the outermost few hundredths of the texture.
    vec2 border = min(v_uv, vec2(1.0) - v_uv);
    shown *= smoothstep(0.0, 0.07, min(border.x, border.y) + (blotch.r - 0.5) * 0.06);
    dirt = shown * (0.82 + 0.18 * detail.g) * u_dirtColor.a;
    vec3 dirtColour = dirtSample.rgb * u_dirtColor.rgb * (0.6 + 0.8 * detail.r);
    albedo = mix(albedo, dirtColour, dirt);
#endif
    alpha = mix(alpha, 1.0, dirt);
#endif
    albedo = toLinear(albedo);
#ifdef WET
    // Wet: water fills the surface's pores, so it looks darker, and its film shines.
    float wet = texture(u_wetTex, v_uv).a;
    albedo *= 1.0 - 0.6 * wet;
    // Where the water lands right now (only just soaked) it froths: a foam spot in the grain.
    float froth = detail.b;
    // A fine froth that lightens the surface's own colour: a flat near-white mixed in showed
    // as white blobs where the jet met a wall.
    float foam = smoothstep(0.9, 1.0, wet) * smoothstep(0.5, 0.8, froth) * 0.35;
    albedo = mix(albedo, albedo * 0.5 + vec3(0.3), foam);
#endif

    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 light = v_light;
    float sunVisible = 1.0;
#ifdef SHADOWS
    sunVisible = sunShadow(v_worldPos, n);
#endif
#ifndef VERTEX_LIGHTING
    light += sunAndSky(n, sunVisible);
#endif
    vec3 colour = albedo * light;
#ifndef LOW_QUALITY
    // Clean surfaces catch a modest highlight from each per-pixel light; dirt is matt.
    float shininess = u_gloss * (1.0 - dirt);
#ifdef WET
    shininess = mix(shininess, max(shininess, 0.7), wet);
#endif
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
#endif
#ifndef VERTEX_LIGHTING
#ifndef LOW_QUALITY
    // Written without branches: a software renderer runs both sides of one anyway.
    float sunFacing = step(0.0, dot(n, u_sunDir));
    float sunHalf = max(dot(n, normalize(toEye + u_sunDir)), 0.0);
    colour += u_sunColor * (highlight(sunHalf) * shininess * 0.6 * sunFacing * sunVisible);
#endif
#endif
#ifdef PIXEL_LIGHTS
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= u_pixelLights)
            break;
        vec3 l;
        vec3 c = localLight(i, v_worldPos, l);
        float ndl = dot(n, l);
        if (ndl <= 0.0)
            continue;
        colour += albedo * c * ndl;
#ifndef LOW_QUALITY
        float nh = max(dot(n, normalize(toEye + l)), 0.0);
        colour += c * (highlight(nh) * shininess * 0.6);
#endif
    }
#endif
    colour = toScreen(colour);

#ifdef EMISSION
    vec3 emission = u_emissionColor.rgb;
#if defined(DIRT_SHADER) && defined(DIRT_EMISSION)
    // The remaining-dirt preview: where dirt remains the surface turns towards the glow's own
    // hue, whatever its colour (an added glow alone washes out to white on a light surface).
    float strength = max(emission.r, max(emission.g, emission.b));
    vec3 hue = emission / max(strength, 0.001);
    colour = mix(colour, hue, strength * dirtSample.a * 0.85);
    emission *= dirtSample.a * 0.3;
#endif
    colour += emission;
#endif

    colour = mix(colour, v_fog.rgb, fogAmount(length(v_worldPos - u_cameraPos)));
#ifdef ALPHA
    fragColor = vec4(colour, alpha);
#else
    fragColor = vec4(colour, 1.0);
#endif
}
)";

// The surface shader looks depths up through u_shadowMatrix, which has to describe the same
// projection as u_lightViewProj, only rescaled from [-1, 1] to [0, 1]; if one changes without the
// other, shadows slide off their casters. The position sits at location 0 as in kSurfaceVertex, so
// a mesh's vertex layout works for both passes.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProj;
void main() {
    gl_Position = u_lightViewProj * (u_model * vec4(a_position, 1.0));
}
)";

// The body is empty because the rasteriser writes depth by itself and the pass needs no colour
// output. The stage still has to exist, since an OpenGL ES 3.0 program does not link without a
// fragment shader. Nothing is discarded, so a mesh casts the shadow of its whole geometry whatever
// its texture's alpha.
const char* const kShadowFragment = R"(
void main() {
}
)";

// Drawn as three vertices with no attributes: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3),
// and the screen's far corner (1, 1) lies exactly on the long side. z equal to w puts the sky at
// depth 1, so against a depth buffer cleared to 1 the test must accept equal values or nothing is
// drawn. v_dir is left at its natural length, because normalising it per vertex would bend the
// interpolation; the fragment stage does that.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
out vec3 v_dir;
void main() {
    // One triangle that covers the screen. The far plane's points are an affine function of
    // the screen position, so the view direction interpolates exactly.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
    v_dir = far.xyz / far.w - u_cameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient repeats skyColour() from kLightingCommon, and both must change together or distant
// surfaces fade into a colour that differs from the sky behind them. The exponents add up as 3 ×
// 256 + 32 = 800 and 8 + 4 = 12. Two degrees from the sun's centre the disc term is still at about
// 0.61 of its peak and at five degrees about 0.05, so its rim is soft. The sum is written without
// toScreen(), so these uniforms are screen colours.
const char* const kSkyFragment = R"(
in vec3 v_dir;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(v_dir);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(u_horizon, u_zenith, sqrt(up))
                         : mix(u_horizon, u_ground, clamp(-up * 4.0, 0.0, 1.0));
    // The sun's disc (x^800) and its glow (x^12), by squaring.
    float x = max(dot(dir, u_sunDir), 0.0);
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    float x32 = x8 * x8 * x8 * x8;
    float x256 = x32 * x32 * x32 * x32 * x32 * x32 * x32 * x32;
    sky += u_sunColor * (x256 * x256 * x256 * x32 * 2.0 + x8 * x4 * 0.18);
    fragColor = vec4(sky, 1.0);
}
)";

// Ids 0 to 3 give the corners in triangle strip order, and the attributes have to advance once per
// instance. A drop of diameter 0.02 at speed 5 with u_streak 0.01 covers 0.05, more than its
// radius of 0.01, so its half length becomes 0.01 + 0.025 = 0.035. That test also keeps a drop at
// rest away from the division by speed. A drop flying straight at the camera has no usable side
// vector and stays a round disc. v_corner remains within ±1, so the fragment stage's circle
// stretches into an ellipse.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 a_centreSize;  // world position, diameter
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec3 a_velocity;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_cameraPos;
uniform float u_streak;  // seconds of flight a drop is drawn stretched over
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec2 corner = vec2((gl_VertexID == 1 || gl_VertexID == 3) ? 1.0 : -1.0,
                       (gl_VertexID >= 2) ? 1.0 : -1.0);
    v_corner = corner;
    v_color = a_color;
    float radius = a_centreSize.w * 0.5;
    vec3 across = u_right;
    vec3 along = u_up;
    float halfLength = radius;
    // Fast drops are drawn as streaks along their flight, facing the camera.
    float speed = length(a_velocity);
    vec3 toEye = normalize(u_cameraPos - a_centreSize.xyz);
    if (speed * u_streak > radius) {
        vec3 dir = a_velocity / speed;
        vec3 side = cross(dir, toEye);
        if (dot(side, side) > 1e-6) {
            across = normalize(side);
            along = dir;
            halfLength = radius + speed * u_streak * 0.5;
        }
    }
    vec3 world = a_centreSize.xyz + across * (corner.x * radius) + along * (corner.y * halfLength);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// v_corner reaches a squared length of 2 at the quad's corners, so everything from 1 upwards is
// cut away to leave a disc; comparing squares spares the cheap variant a square root. The soft
// variant keeps full alpha out to r = 0.35, has half at 0.675 and none at 1. The added 0.12 is not
// scaled by u_light, so drops still glint in dim light. The colour is not multiplied by alpha, so
// blending has to weight it by source alpha.
const char* const kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
uniform vec3 u_light;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(v_corner, v_corner);
    if (r2 >= 1.0)
        discard;
#ifdef HARD_EDGES
    // The cheap drop: a flat disc.
    fragColor = vec4(v_color.rgb * u_light + vec3(0.12), v_color.a * 0.75);
#else
    // Soft edge, a brighter core: a drop of water catching the light.
    float r = sqrt(r2);
    float edge = 1.0 - smoothstep(0.35, 1.0, r);
    vec3 colour = v_color.rgb * u_light + vec3(0.12) * (1.0 - smoothstep(0.0, 0.5, r));
    fragColor = vec4(colour, v_color.a * edge);
#endif
}
)";

// On a 1280 × 720 screen, (0, 0) maps to (-1, -1) and (640, 360) to the centre. y grows upwards,
// so layouts measured from the top must be flipped before they get here. z is constant, so
// overlapping elements are ordered by when they are drawn, not by depth.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;  // screen pixels, origin bottom-left
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screen;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The tint multiplies alpha as well as colour, so fading an element out only takes a lower
// u_color.a. With a plain white texture the result is u_color itself, which lets flat shapes and
// textured ones share this program.
const char* const kUiFragment = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = u_color * texture(u_texture, v_uv);
}
)";

// The same oversized triangle as in kSkyVertex, again three vertices without attributes. v_uv runs
// from 0 to 2 at its far corners, which leaves exactly 0 to 1 across the visible screen.
const char* const kEdgeSmoothVertex = R"(
out vec2 v_uv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kEdgeSmoothFragment = R"(
in vec2 v_uv;
uniform sampler2D u_image;
uniform vec2 u_texel;  // one texel of the image, in texture coordinates
layout(location = 0) out vec4 fragColor;

float luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

// Edges found by their contrast in brightness are blended along themselves: the four diagonal
// neighbours give the edge's direction, and two or four taps along it replace the stair-step
// with the average across it. Where the neighbourhood is flat the pixel is kept as it is.
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 centre = texelFetch(u_image, at, 0).rgb;
    float lumaNW = luma(texelFetch(u_image, at + ivec2(-1, 1), 0).rgb);
    float lumaNE = luma(texelFetch(u_image, at + ivec2(1, 1), 0).rgb);
    float lumaSW = luma(texelFetch(u_image, at + ivec2(-1, -1), 0).rgb);
    float lumaSE = luma(texelFetch(u_image, at + ivec2(1, -1), 0).rgb);
    float lumaM = luma(centre);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.05, lumaMax * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
    vec3 near = 0.5 * (texture(u_image, v_uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                       texture(u_image, v_uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(u_image, v_uv - dir * 0.5).rgb +
                                    texture(u_image, v_uv + dir * 0.5).rgb);
    float lumaFar = luma(far);
    // The wide blend crossed another edge: keep the narrow one.
    fragColor = vec4((lumaFar < lumaMin || lumaFar > lumaMax) ? near : far, 1.0);
}
)";

}  // namespace app::window::shaders
