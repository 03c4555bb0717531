#include "app/window/ShaderSources.h"

namespace app::window::shaders {

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_mainTexST;  // scale in xy, offset in zw
uniform vec3 u_sunDir;     // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;

out vec2 v_uv;
out vec2 v_mainUv;
out vec3 v_normal;
out vec3 v_worldPos;
#ifdef VERTEX_LIGHTING
out vec3 v_light;
#endif

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = normalize(u_normalMatrix * a_normal);
    v_uv = a_uv;
    v_mainUv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
#ifdef VERTEX_LIGHTING
    float ndl = max(dot(v_normal, u_sunDir), 0.0);
    v_light = mix(u_groundAmbient, u_skyAmbient, v_normal.y * 0.5 + 0.5) + u_sunColor * ndl;
#endif
    gl_Position = u_viewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec2 v_uv;
in vec2 v_mainUv;
in vec3 v_normal;
in vec3 v_worldPos;
#ifdef VERTEX_LIGHTING
in vec3 v_light;
#endif

uniform sampler2D u_mainTex;
uniform sampler2D u_dirtTex;
uniform vec4 u_color;
uniform vec4 u_dirtColor;
uniform vec4 u_emissionColor;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start, end (metres from the camera)
uniform float u_gloss;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 base = u_color * texture(u_mainTex, v_mainUv);
    vec3 albedo = base.rgb;
    float alpha = base.a;
    float dirt = 0.0;
#if defined(DIRT_SHADER) && (defined(DIRT_TEX) || defined(DIRT_EMISSION))
    vec4 dirtSample = texture(u_dirtTex, v_uv);
#endif
#if defined(DIRT_SHADER) && defined(DIRT_TEX)
    dirt = dirtSample.a * u_dirtColor.a;
    albedo = mix(albedo, dirtSample.rgb * u_dirtColor.rgb, dirt);
    alpha = mix(alpha, 1.0, dirt);
#endif

    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
#ifdef VERTEX_LIGHTING
    vec3 light = v_light;
    vec3 colour = albedo * light;
#else
    float ndl = max(dot(n, u_sunDir), 0.0);
    vec3 light = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5) + u_sunColor * ndl;
    vec3 colour = albedo * light;
    // Clean surfaces catch the sun; dirt is matt.
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
    vec3 halfway = normalize(toEye + u_sunDir);
    float shine = pow(max(dot(n, halfway), 0.0), 48.0) * u_gloss * (1.0 - dirt);
    colour += u_sunColor * shine * step(0.0, ndl);
#endif

#ifdef EMISSION
    vec3 emission = u_emissionColor.rgb;
#if defined(DIRT_SHADER) && defined(DIRT_EMISSION)
    emission *= dirtSample.a;
#endif
    colour += emission;
#endif

    float distanceToEye = length(u_cameraPos - v_worldPos);
    float fog = clamp((distanceToEye - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001),
                      0.0, 1.0);
    colour = mix(colour, u_fogColor, fog * fog);
#ifdef ALPHA
    fragColor = vec4(colour, alpha);
#else
    fragColor = vec4(colour, 1.0);
#endif
}
)";

const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.6))
                         : mix(u_horizon, u_ground, clamp(-up * 4.0, 0.0, 1.0));
    float toSun = max(dot(dir, u_sunDir), 0.0);
    sky += u_sunColor * (pow(toSun, 800.0) * 2.0 + pow(toSun, 12.0) * 0.18);
    fragColor = vec4(sky, 1.0);
}
)";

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

const char* const kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
uniform vec3 u_light;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(v_corner);
    if (r >= 1.0)
        discard;
    // Soft edge, a brighter core: a drop of water catching the light.
    float edge = 1.0 - smoothstep(0.35, 1.0, r);
    vec3 colour = v_color.rgb * u_light + vec3(0.25) * (1.0 - smoothstep(0.0, 0.5, r));
    fragColor = vec4(colour, v_color.a * edge);
}
)";

const char* const kComposeVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kComposeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(u_scene, v_uv).rgb, 1.0);
}
)";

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

const char* const kUiFragment = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = u_color * texture(u_texture, v_uv);
}
)";

}  // namespace app::window::shaders
