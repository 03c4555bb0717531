#pragma once

// The renderer's GLSL, written in the common subset of GLSL 3.30 core and GLSL ES 3.00: no
// version line (GlProgram puts the right one in front), explicit attribute locations, one
// fragment output, texture() for sampling, and no integer-only or desktop-only built-ins.
namespace app::window::shaders {

// What both stages of the lit surfaces share: the light uniforms, the sun and sky, point and
// spot lights, the linear-light conversions, the sky colour and the fog. Put in front of
// kSurfaceVertex and kSurfaceFragment.
extern const char* const kLightingCommon;
// Lit surfaces. Defines: DIRT_SHADER (the dirt shaders' dirt layer), DIRT_TEX, EMISSION,
// DIRT_EMISSION, ALPHA (blended), VERTEX_LIGHTING (the sun, the ambient and the fog worked out
// per vertex), LOW_QUALITY (no highlights), PIXEL_LIGHTS (point and spot lights per pixel),
// SHADOWS (the sun's shadow map darkens the per-pixel sun).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth from the sun, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A gradient sky with a sun, drawn behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Particles as camera-facing soft discs, one instance per particle; HARD_EDGES draws flat
// discs (the lowest quality level).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// The anti-aliasing pass: a screen-covering triangle that smooths the stair-steps of the
// image in u_image (edges found by contrast, blended along their direction).
extern const char* const kEdgeSmoothVertex;
extern const char* const kEdgeSmoothFragment;
// UI: textured, tinted triangles in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace app::window::shaders
