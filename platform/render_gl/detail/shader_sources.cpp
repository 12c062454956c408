#include "platform/render_gl/detail/shader_sources.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Platform::ShaderSources {
namespace {

constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Light, blob shadows and haze, shared by the surfaces and the liquid.
constexpr const char* kLighting = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
uniform float u_shadowStrength;
uniform int u_blobCount;
uniform vec4 u_blobs[32];
uniform vec4 u_blobShapes[32];

// Soft round shadows under the objects above this point: the darkest one wins, so shadows
// that overlap don't add up. Each blob is an object's footprint, shifted along the sunlight,
// wider and paler the higher the object floats. A blob's shape holds its radii and the square
// of how far from its centre it can reach this draw: every other blob is passed over at once
// (the loop runs for every pixel, and most blobs are far from most pixels).
float BlobShadow(vec3 p) {
    float shade = 0.0;
    vec2 lean = u_lightDirection.xz / max(-u_lightDirection.y, 0.3);
    for (int i = 0; i < 32; ++i) {
        if (i >= u_blobCount) break;
        vec4 blob = u_blobs[i];
        vec4 shape = u_blobShapes[i];
        vec2 offset = p.xz - blob.xz;
        if (dot(offset, offset) > shape.z) continue;
        float height = blob.y - p.y;
        float band = smoothstep(-0.06, 0.0, height);
        if (band <= 0.0) continue;
        float lift = max(height, 0.0);
        vec2 radii = shape.xy * (1.0 + 0.25 * lift);
        vec2 q = (offset - lean * lift * 0.25) / radii;
        float k = (1.0 - smoothstep(0.2, 1.0, length(q))) * band * blob.w / (1.0 + 0.45 * lift);
        shade = max(shade, k);
    }
    return shade * u_shadowStrength;
}

vec3 Shade(vec3 base, vec3 p, vec3 n) {
    float shadow = BlobShadow(p);
    float sun = max(dot(n, -u_lightDirection), 0.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient * (1.0 - 0.45 * shadow) + u_lightColor * sun * (1.0 - 0.85 * shadow));
    float haze = smoothstep(u_fog.x, u_fog.y, distance(p, u_cameraPosition));
    return mix(color, u_fogColor, haze);
}
)";

const char* Keep(std::string text) {
    // Built once and kept for the program's life.
    static std::vector<std::unique_ptr<std::string>> kept;  // a function's static: no order of start-up
    kept.push_back(std::make_unique<std::string>(std::move(text)));
    return kept.back()->c_str();
}

}  // namespace

const char* SkyVertex() {
    static const char* source = Keep(std::string(kHeader) + R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)");
    return source;
}

const char* SkyFragment() {
    static const char* source = Keep(std::string(kHeader) + R"(
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform bool u_hasCamera;
in vec2 v_ndc;
out vec4 o_color;
void main() {
    float up;
    if (u_hasCamera) {
        vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
        vec3 direction = normalize(far.xyz / far.w - u_cameraPosition);
        up = clamp(direction.y * 2.0, 0.0, 1.0);
    } else {
        up = clamp(v_ndc.y * 0.5 + 0.5, 0.0, 1.0);
    }
    o_color = vec4(mix(u_horizon, u_top, sqrt(up)), 1.0);
}
)");
    return source;
}

const char* SurfaceVertex() {
    static const char* source = Keep(std::string(kHeader) + R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
out vec3 v_world;
out vec3 v_normal;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    gl_Position = u_viewProjection * world;
}
)");
    return source;
}

const char* SurfaceFragment() {
    static const char* source = Keep(std::string(kHeader) + kLighting + R"(
uniform vec4 u_color;
uniform bool u_flat;
in vec3 v_world;
in vec3 v_normal;
out vec4 o_color;
void main() {
    vec3 n = u_flat ? normalize(cross(dFdx(v_world), dFdy(v_world))) : normalize(v_normal);
    if (dot(n, u_cameraPosition - v_world) < 0.0) n = -n;
    o_color = vec4(Shade(u_color.rgb, v_world, n), u_color.a);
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

std::string EffectFragment(const std::string& body) {
    return std::string(kHeader) + kLighting + R"(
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

const char* UiFragment() {
    static const char* source = Keep(std::string(kHeader) + R"(
uniform int u_mode;          // 0 shape, 1 sprite, 2 text
uniform vec4 u_color;
uniform vec4 u_shape;        // centre and half size of the rounded shape
uniform float u_radius;      // corner radius; negative: square corners, no edge smoothing
uniform vec4 u_radial;       // x: cut radially, y: amount, zw: centre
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
    if (u_mode == 2) {
        float d = texture(u_texture, v_uv).r;
        float w = max(fwidth(d) * 0.75, 1e-4);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        if (u_outline > 0.0) {
            float rim = smoothstep(0.5 - u_outline - w, 0.5 - u_outline + w, d);
            o_color = vec4(mix(u_outlineColor.rgb, color.rgb, fill), mix(u_outlineColor.a * rim, color.a, fill));
        } else {
            o_color = vec4(color.rgb, color.a * fill);
        }
        return;
    }
    float coverage = 1.0;
    if (u_radius >= 0.0) {
        float d = RoundedBox(v_local - u_shape.xy, u_shape.zw, u_radius);
        float aa = max(fwidth(d), 1e-4);
        coverage = 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d);
    }
    if (u_mode == 1) {
        vec4 t = texture(u_texture, v_uv);
        color *= vec4(t.rgb / max(t.a, 1e-4), t.a);
    }
    if (u_radial.x > 0.5) {
        vec2 c = v_local - u_radial.zw;
        float t = fract(atan(c.x, c.y) / 6.2831853 + 1.0);  // 0 at the top, growing clockwise
        float w = min(fwidth(t), 0.01);
        coverage *= u_radial.y >= 1.0 ? 1.0 : smoothstep(-w, w, u_radial.y - t);
    }
    o_color = vec4(color.rgb, color.a * coverage);
}
)");
    return source;
}

}  // namespace Platform::ShaderSources
