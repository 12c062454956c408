#include "platform/render_gl/detail/shader_sources.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Platform::ShaderSources {
namespace {

constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// The light and haze uniforms, read by vertex and fragment code alike.
constexpr const char* kLightUniforms = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
)";

// Blob shadows and haze, shared by the surfaces and the effects.
constexpr const char* kShadowsAndHaze = R"(
uniform float u_shadowStrength;
uniform int u_blobCount;
uniform int u_flatBlobCount;
uniform vec4 u_blobs[SHADOW_MAX_BLOBS];
uniform vec4 u_blobShapes[SHADOW_MAX_BLOBS];

// Soft round shadows under the objects above this point: the darkest one wins, so shadows
// that overlap don't add up. Each blob is an object's footprint, shifted along the sunlight,
// wider and paler the higher the object floats. The loop runs for every pixel over every blob
// the draw receives, so a draw gets only those that can reach it, in one of two forms:
// - on a flat receiver (the ground, a path) a blob is the same at every pixel: worked out
//   beforehand as centre (shifted) and inverse radii, with its strength in the shape's x;
// - elsewhere as centre (x, bottom, z) and strength, the shape holding its radii and the
//   square of how far from its centre it can reach.
// One of the two counts is 0.
// A program has one of the two loops (FLAT_BLOBS or FULL_BLOBS) or none (NO_BLOBS).
float BlobShadow(vec3 p) {
    float shade = 0.0;
#ifdef FLAT_BLOBS
    for (int i = 0; i < u_flatBlobCount; ++i) {
        vec4 blob = u_blobs[i];
        vec2 q = (p.xz - blob.xy) * blob.zw;
        shade = max(shade, (1.0 - smoothstep(SHADOW_SOFT_FROM, 1.0, length(q))) * u_blobShapes[i].x);
    }
#endif
#ifdef FULL_BLOBS
    vec2 lean = u_lightDirection.xz / max(-u_lightDirection.y, SHADOW_LOWEST_SUN);
    for (int i = 0; i < u_blobCount; ++i) {
        vec4 blob = u_blobs[i];
        vec4 shape = u_blobShapes[i];
        vec2 offset = p.xz - blob.xz;
        if (dot(offset, offset) > shape.z) continue;
        float height = blob.y - p.y;
        float band = smoothstep(-SHADOW_BAND, 0.0, height);
        if (band <= 0.0) continue;
        float lift = max(height, 0.0);
        vec2 radii = shape.xy * (1.0 + SHADOW_SPREAD * lift);
        vec2 q = (offset - lean * lift * SHADOW_LEAN) / radii;
        float k = (1.0 - smoothstep(SHADOW_SOFT_FROM, 1.0, length(q))) * band * blob.w / (1.0 + SHADOW_FADE * lift);
        shade = max(shade, k);
    }
#endif
    return shade * u_shadowStrength;
}

// Without the haze (NO_HAZE) for what lies wholly nearer than where it starts.
vec3 Haze(vec3 color, vec3 p) {
#ifdef NO_HAZE
    return color;
#else
    float haze = smoothstep(u_fog.x, u_fog.y, distance(p, u_cameraPosition));
    return mix(color, u_fogColor, haze);
#endif
}
)";

// The lighting of a surface's face, split as the shadow darkens it: the ambient part and the
// sun's part, each times the base colour.
constexpr const char* kFaceLight = R"(
void FaceLight(vec3 base, vec3 n, out vec3 ambientPart, out vec3 sunPart) {
    float sun = max(dot(n, -u_lightDirection), 0.0);
    ambientPart = base * mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    sunPart = base * u_lightColor * sun;
}

vec3 Shadowed(vec3 ambientPart, vec3 sunPart, float shadow) {
    return ambientPart * (1.0 - SHADOW_AMBIENT_TAKEN * shadow) + sunPart * (1.0 - SHADOW_SUN_TAKEN * shadow);
}
)";

// Sun, ambient, blob shadows and haze at one point, for effects' fragment code.
constexpr const char* kShade = R"(
vec3 Shade(vec3 base, vec3 p, vec3 n) {
    vec3 ambientPart, sunPart;
    FaceLight(base, n, ambientPart, sunPart);
    return Haze(Shadowed(ambientPart, sunPart, BlobShadow(p)), p);
}
)";

/// A float as a GLSL literal that reads back as the same float: the shortest such decimal, as
/// one would write it.
std::string FloatLiteral(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string literal = text;
    if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
    return literal;
}

/// The header of the world's programs: the shadows' shared numbers as defines.
std::string WorldHeader() {
    return std::string(kHeader) + ShadowDefines();
}

const char* Keep(std::string text) {
    // Built once and kept for the program's life.
    static std::vector<std::unique_ptr<std::string>> kept;  // a function's static: no order of start-up
    kept.push_back(std::make_unique<std::string>(std::move(text)));
    return kept.back()->c_str();
}

}  // namespace

std::string ShadowDefines() {
    struct Entry {
        const char* name;
        float value;
    };
    static const Entry kTable[] = {
        {"SHADOW_SPREAD", Shadow::kSpread},      {"SHADOW_LEAN", Shadow::kLean},
        {"SHADOW_FADE", Shadow::kFade},          {"SHADOW_BAND", Shadow::kBand},
        {"SHADOW_SOFT_FROM", Shadow::kSoftFrom}, {"SHADOW_AMBIENT_TAKEN", Shadow::kAmbientTaken},
        {"SHADOW_SUN_TAKEN", Shadow::kSunTaken}, {"SHADOW_LOWEST_SUN", Shadow::kLowestSun},
    };
    std::string text = "#define SHADOW_MAX_BLOBS " + std::to_string(Shadow::kMaxBlobs) + "\n";
    for (const Entry& entry : kTable)
        text += std::string("#define ") + entry.name + " " + FloatLiteral(entry.value) + "\n";
    return text;
}

// The sky's direction is worked out at the corners: the far point a pixel sees, taken back to
// the world, is linear across the screen (before its division), and so is its direction from
// the eye before normalizing, which leaves the pixels a normalize and a square root.
const char* SkyVertex() {
    static const char* source = Keep(std::string(kHeader) + R"(
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform bool u_hasCamera;
out vec2 v_ndc;
out vec3 v_direction;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    vec4 far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    v_direction = u_hasCamera ? (far.xyz - u_cameraPosition * far.w) * sign(far.w) : vec3(0.0, 1.0, 0.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)");
    return source;
}

const char* SkyFragment() {
    static const char* source = Keep(std::string(kHeader) + R"(
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform bool u_hasCamera;
in vec2 v_ndc;
in vec3 v_direction;
out vec4 o_color;
void main() {
    float up = u_hasCamera ? v_direction.y * inversesqrt(dot(v_direction, v_direction)) * 2.0 : v_ndc.y * 0.5 + 0.5;
    o_color = vec4(mix(u_horizon, u_top, sqrt(clamp(up, 0.0, 1.0))), 1.0);
}
)");
    return source;
}

// Surfaces lit per face: the face's light is the same all over it (its normal is, and the eye
// is on one side of its plane), so the vertex code works it out from the face normal each
// corner carries, and only the shadows and the haze are left to every pixel. Smooth shading
// lights every pixel from the interpolated normal instead.
const char* SurfaceVertex(bool flat) {
    static const char* sources[2] = {};
    const char*& source = sources[flat ? 1 : 0];
    if (source) return source;
    source = Keep(WorldHeader() + (flat ? "#define FLAT_FACES\n" : "") + kLightUniforms + R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_faceNormal;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec4 u_color;
out vec3 v_world;
#ifdef FLAT_FACES
)" + kFaceLight + R"(
flat out vec3 v_ambientPart;
flat out vec3 v_sunPart;
#else
out vec3 v_normal;
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
#ifdef FLAT_FACES
    vec3 n = normalize(u_normalMatrix * a_faceNormal);
    if (dot(n, u_cameraPosition - world.xyz) < 0.0) n = -n;
    FaceLight(u_color.rgb, n, v_ambientPart, v_sunPart);
#else
    v_normal = u_normalMatrix * a_normal;
#endif
    gl_Position = u_viewProjection * world;
}
)");
    return source;
}

namespace {

std::string Defines(BlobForm blobs) {
    switch (blobs) {
        case BlobForm::kFlat:
            return "#define BLOB_SHADOWS\n#define FLAT_BLOBS\n";
        case BlobForm::kFull:
            return "#define BLOB_SHADOWS\n#define FULL_BLOBS\n";
        case BlobForm::kNone:
            break;
    }
    return "";
}

}  // namespace

std::string SurfaceFragment(bool flat, BlobForm blobs, bool haze) {
    return WorldHeader() + (flat ? "#define FLAT_FACES\n" : "") + Defines(blobs) +
           (haze ? "#define HAZE\n" : "") + kLightUniforms + kShadowsAndHaze + kFaceLight + R"(
uniform vec4 u_color;
in vec3 v_world;
#ifdef FLAT_FACES
flat in vec3 v_ambientPart;
flat in vec3 v_sunPart;
#else
in vec3 v_normal;
#endif
out vec4 o_color;
void main() {
#ifdef FLAT_FACES
    vec3 ambientPart = v_ambientPart, sunPart = v_sunPart;
#else
    vec3 n = normalize(v_normal);
    if (dot(n, u_cameraPosition - v_world) < 0.0) n = -n;
    vec3 ambientPart, sunPart;
    FaceLight(u_color.rgb, n, ambientPart, sunPart);
#endif
#ifdef BLOB_SHADOWS
    vec3 lit = Shadowed(ambientPart, sunPart, BlobShadow(v_world));
#else
    vec3 lit = ambientPart + sunPart;
#endif
#ifdef HAZE
    lit = Haze(lit, v_world);
#endif
    o_color = vec4(lit, u_color.a);
}
)";
}

// A blob shadow on a flat receiver, drawn again where the shadow falls: the picture there is
// multiplied by what the shadow leaves of its light, less so in the haze (its colour is not
// shadowed). The receiver's corners are placed as the surface's program places them.
const char* DecalVertex() {
    static const char* source = Keep(std::string(kHeader) + R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
out vec3 v_world;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = u_viewProjection * world;
}
)");
    return source;
}

const char* DecalFragment() {
    static const char* source = Keep(WorldHeader() + R"(
uniform vec3 u_darken;
uniform float u_shadowStrength;
uniform vec2 u_fog;
uniform vec3 u_cameraPosition;
uniform vec4 u_blob;       // centre, inverse radii
uniform float u_strength;
in vec3 v_world;
out vec4 o_color;
void main() {
    vec2 q = (v_world.xz - u_blob.xy) * u_blob.zw;
    float shade = (1.0 - smoothstep(SHADOW_SOFT_FROM, 1.0, length(q))) * u_strength * u_shadowStrength;
    shade *= 1.0 - smoothstep(u_fog.x, u_fog.y, distance(v_world, u_cameraPosition));
    o_color = vec4(vec3(1.0) - u_darken * shade, 1.0);
}
)");
    return source;
}

std::string EffectVertex(const std::string& body) {
    return std::string(kHeader) + R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
)" + body;
}

std::string EffectFragment(const std::string& body, BlobForm blobs, bool haze) {
    return WorldHeader() + Defines(blobs) + (haze ? "" : "#define NO_HAZE\n") + kLightUniforms +
           kShadowsAndHaze + kFaceLight + kShade + R"(
uniform vec4 u_color;
out vec4 o_color;
)" + body;
}

const char* ParticleVertex() {
    static const char* source = Keep(std::string(kHeader) + R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_center;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 p = a_center.xyz + (u_right * a_corner.x + u_up * a_corner.y) * (a_center.w * 0.5);
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(p, 1.0);
}
)");
    return source;
}

const char* ParticleFragment() {
    static const char* source = Keep(std::string(kHeader) + R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d = length(v_corner);
    float aa = max(fwidth(d), 1e-3);
    float coverage = 1.0 - smoothstep(1.0 - aa, 1.0, d);
    float shine = 1.0 - smoothstep(0.0, 0.55, length(v_corner - vec2(-0.3, 0.35)));
    o_color = vec4(mix(v_color.rgb, vec3(1.0), 0.4 * shine), v_color.a * coverage);
}
)");
    return source;
}

const char* UiVertex() {
    static const char* source = Keep(std::string(kHeader) + R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_local;
out vec2 v_uv;
void main() {
    v_local = a_position;
    v_uv = a_uv;
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
)");
    return source;
}

std::string UiFragment(int features) {
    // Text and shapes are programs of their own, and so are the radial cut (its arc tangent is
    // dear), rounded corners and sprites: a software rasteriser runs every side of a branch for
    // every pixel, and a plain rectangle (a backdrop over the whole screen) needs none of them.
    std::string defines;
    if (features & kUiText) defines += "#define TEXT\n";
    if (features & kUiRadial) defines += "#define RADIAL\n";
    if (features & kUiRounded) defines += "#define ROUNDED\n";
    if (features & kUiSprite) defines += "#define SPRITE\n";
    return std::string(kHeader) + defines + R"(
uniform vec4 u_color;
uniform vec4 u_shape;        // centre and half size of the rounded shape
uniform float u_radius;      // corner radius
uniform vec4 u_radial;       // y: amount, zw: centre
uniform sampler2D u_texture;
uniform vec4 u_outlineColor;
uniform float u_outline;     // outline width in distance-field units (0..0.5)
in vec2 v_local;
in vec2 v_uv;
out vec4 o_color;

float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    vec4 color = u_color;
#ifdef TEXT
    float d = texture(u_texture, v_uv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    bool outlined = u_outline > 0.0;
    float rim = outlined ? smoothstep(0.5 - u_outline - w, 0.5 - u_outline + w, d) : 0.0;
    vec3 rimColor = outlined ? u_outlineColor.rgb : color.rgb;
    o_color = vec4(mix(rimColor, color.rgb, fill), mix(u_outlineColor.a * rim, color.a, fill));
#else
    float coverage = 1.0;
#ifdef ROUNDED
    float d = RoundedBox(v_local - u_shape.xy, u_shape.zw, u_radius);
    float aa = max(fwidth(d), 1e-4);
    coverage = 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d);
#endif
#ifdef SPRITE
    vec4 picture = texture(u_texture, v_uv);
    color *= vec4(picture.rgb / max(picture.a, 1e-4), picture.a);
#endif
#ifdef RADIAL
    vec2 c = v_local - u_radial.zw;
    float turn = fract(atan(c.x, c.y) / 6.2831853 + 1.0);  // 0 at the top, growing clockwise
    float edge = min(fwidth(turn), 0.01);
    coverage *= u_radial.y >= 1.0 ? 1.0 : smoothstep(-edge, edge, u_radial.y - turn);
#endif
    o_color = vec4(color.rgb, color.a * coverage);
#endif
}
)";
}

}  // namespace Platform::ShaderSources
