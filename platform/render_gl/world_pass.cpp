/*
 * Draws one frame of a scene in a fixed order: clear, sky, opaque renderers, blended renderers,
 * particles. A first walk over the scene turns renderers into draw items and shadow casters,
 * because the finished blob list must reach the shaders before any surface is drawn. Mesh buffers
 * live in a cache keyed by a hash of the mesh's content; drawing stamps them with the frame
 * number, and the end of a frame drops those long unused. The passes share GL state, so each one
 * relies on the depth, blend and culling switches set just before it.
 */
#include "platform/render_gl/world_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/animation/animator.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render_gl/gl.hpp"
#include "platform/render_gl/render_settings.hpp"
#include "platform/render_gl/shader_sources.hpp"
#include "platform/render_gl/shadow_blobs.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {
namespace {

constexpr const char* kLiquidShader = "Liquid";
// A mesh last drawn in frame 100 outlives frame 400 and is released at the end of frame 401, if
// that frame has a camera.
constexpr std::uint64_t kEvictAfterFrames = 300;

// Continues from the hash passed in, so several arrays can be chained into one value. 20 bytes
// take two steps of eight and then four single ones.
std::uint64_t HashBytes(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    // Eight bytes a step: meshes are hashed every frame.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, which would break alignment and aliasing
        // rules.
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        // A multiplication carries bits only upwards; the shift brings the high ones back down, so
        // that the upper bytes of a word also affect the low bits of the result.
        hash ^= hash >> 29;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::uint64_t HashMesh(const Mesh& mesh) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The counts go in first to mark where each array ends. Otherwise two positions and one normal
    // would hash like one position and two normals made of the same bytes.
    std::size_t counts[3] = {mesh.positions.size(), mesh.normals.size(), mesh.indices.size()};
    hash = HashBytes(hash, counts, sizeof counts);
    hash = HashBytes(hash, mesh.positions.data(), mesh.positions.size() * sizeof(glm::vec3));
    hash = HashBytes(hash, mesh.normals.data(), mesh.normals.size() * sizeof(glm::vec3));
    return HashBytes(hash, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
}

/// A unit disc facing up, in rings, so the liquid's funnel can bend it.
Mesh DiscMesh(int rings, int segments) {
    // Vertex 0 is the centre, followed by the rings from the inside out. With 16 rings of 48
    // segments that makes 1 + 16 * 48 = 769 vertices and 1488 triangles.
    Mesh mesh;
    mesh.positions.push_back({0, 0, 0});
    for (int ring = 1; ring <= rings; ++ring) {
        float r = static_cast<float>(ring) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            mesh.positions.push_back({r * std::cos(a), 0.0f, r * std::sin(a)});
        }
    }
    mesh.normals.assign(mesh.positions.size(), glm::vec3(0, 1, 0));
    // Rings count from 1, and the segment wraps so that the last one joins the first: with 48
    // segments, at(1, 48) is vertex 1 again and at(2, 0) is vertex 49.
    auto at = [&](int ring, int s) {
        return static_cast<std::uint32_t>(1 + (ring - 1) * segments + (s % segments));
    };
    // The innermost ring is a fan around the centre; the loops after it join neighbouring rings
    // with two triangles per segment. All of them wind counterclockwise seen from above, in line
    // with the upward normals.
    for (int s = 0; s < segments; ++s)
        mesh.indices.insert(mesh.indices.end(), {0u, at(1, s + 1), at(1, s)});
    for (int ring = 1; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s)
            mesh.indices.insert(mesh.indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1),
                                                     at(ring, s), at(ring + 1, s + 1), at(ring + 1, s)});
    return mesh;
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The program must already be in use, since glUniform calls write to the current one. `blobs` and
// `radii` run in parallel: entry i of both describes the same shadow.
void SetLighting(const GlProgram& program, const RenderSettings& settings, const glm::vec3& cameraPosition,
                 const std::vector<glm::vec4>& blobs, const std::vector<glm::vec2>& radii) {
    // The direction may have any length except zero, which can't be normalized.
    glm::vec3 light = glm::normalize(settings.lightDirection);
    glUniform3fv(program.Uniform("u_cameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(program.Uniform("u_lightDirection"), 1, glm::value_ptr(light));
    glm::vec3 sun = Rgb(settings.lightColor), sky = Rgb(settings.ambientSky),
              ground = Rgb(settings.ambientGround);
    // The haze takes the horizon's colour, so far objects fade into the same colour the frame is
    // cleared to.
    glm::vec3 fog = Rgb(settings.skyHorizon);
    glUniform3fv(program.Uniform("u_lightColor"), 1, glm::value_ptr(sun));
    glUniform3fv(program.Uniform("u_ambientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(program.Uniform("u_ambientGround"), 1, glm::value_ptr(ground));
    glUniform3fv(program.Uniform("u_fogColor"), 1, glm::value_ptr(fog));
    // Keeps the end at least 0.01 beyond the start, so the fog range never has zero or negative
    // length: a start of 18 with an end of 10 is sent as 18 and 18.01.
    glUniform2f(program.Uniform("u_fog"), settings.fogStart,
                std::max(settings.fogEnd, settings.fogStart + 0.01f));
    glUniform1f(program.Uniform("u_shadowStrength"), settings.shadowStrength);
    glUniform1i(program.Uniform("u_blobCount"), static_cast<GLint>(blobs.size()));
    // The count is sent even when it is 0, but the arrays can't be: an empty vector has no element
    // 0 to point at.
    if (!blobs.empty()) {
        glUniform4fv(program.Uniform("u_blobs[0]"), static_cast<GLsizei>(blobs.size()),
                     glm::value_ptr(blobs[0]));
        glUniform2fv(program.Uniform("u_blobRadii[0]"), static_cast<GLsizei>(radii.size()),
                     glm::value_ptr(radii[0]));
    }
}

// One renderer's entry for the current frame. The pointers are borrowed from the scene, so an item
// must not outlive the `Draw` call that made it.
struct DrawItem {
    const Renderer* renderer;
    const Material* material;
    // Local to world, with the running hop already added.
    glm::mat4 model;
    float depth;  // along the camera's view, for sorting
    bool liquid;
};

}  // namespace

WorldPass::WorldPass()
    : _sky("sky", ShaderSources::SkyVertex(), ShaderSources::SkyFragment()),
      _surface("surface", ShaderSources::SurfaceVertex(), ShaderSources::SurfaceFragment()),
      _liquid("liquid", ShaderSources::LiquidVertex(), ShaderSources::LiquidFragment()),
      _particles("particles", ShaderSources::ParticleVertex(), ShaderSources::ParticleFragment()) {
    _disc = Upload(DiscMesh(16, 48));
    // The sky's three vertices have no attributes, yet a core profile context refuses to draw
    // without a vertex array bound.
    glGenVertexArrays(1, &_emptyVao);

    glGenVertexArrays(1, &_particleVao);
    glBindVertexArray(_particleVao);
    // The four corners in triangle strip order, shared by all particles.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &_cornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glEnableVertexAttribArray(1);
    // An instance is eight floats, 32 bytes: centre and size, then colour from byte 16 on. The
    // pointer call ties the attribute to the buffer bound at that moment, so `_instanceVbo` must
    // be bound here; `Draw` may later resize that buffer without setting the pointers again.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // Moves on once per instance instead of once per vertex, so all four corners read the same
    // particle.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

// Needs the GL context still current, as it deletes the buffers and vertex arrays this object
// owns.
WorldPass::~WorldPass() {
    for (auto& [hash, mesh] : _meshes)
        Release(mesh);
    Release(_disc);
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_cornerVbo);
    glDeleteBuffers(1, &_instanceVbo);
}

// Interleaves position and normal as six floats, 24 bytes a vertex. The caller owns the returned
// names and must hand them to `Release`.
WorldPass::GpuMesh WorldPass::Upload(const Mesh& mesh) const {
    GpuMesh gpu;
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // A mesh with fewer normals than positions gets upward ones for the rest.
        glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        vertices.insert(vertices.end(),
                        {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &gpu.ibo);
    // The index buffer binding is stored in the vertex array, so it has to happen while `gpu.vao`
    // is bound, and the array is unbound before other code can change that binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.count = static_cast<int>(mesh.indices.size());
    return gpu;
}

void WorldPass::Release(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
    // Back to zero names, which GL ignores on deletion, so releasing the same entry twice does no
    // harm.
    mesh = {};
}

const WorldPass::GpuMesh& WorldPass::MeshFor(const Mesh& mesh) {
    // Keyed by content: renderers with equal shapes share one buffer, and a changed mesh
    // never meets a stale one.
    std::uint64_t hash = HashMesh(mesh);
    auto found = _meshes.find(hash);
    if (found == _meshes.end()) found = _meshes.emplace(hash, Upload(mesh)).first;
    // The stamp keeps the entry from being evicted at the end of this frame. The returned
    // reference survives later insertions into the map, but not the entry's own removal.
    found->second.lastFrame = _frame;
    return found->second;
}

void WorldPass::Draw(const Scene& scene, const Camera* camera, const RenderSettings& settings,
                     glm::ivec2 viewport) {
    ++_frame;
    // Without a camera `Draw` returns early, and the counts all stay 0, `cachedMeshes` included.
    _stats = {};
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Must come before the clear: glClear obeys the depth mask and would leave old depths in place
    // with writing off.
    glDepthMask(GL_TRUE);
    glClearColor(settings.skyHorizon.r, settings.skyHorizon.g, settings.skyHorizon.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glm::mat4 view(1.0f), projection(1.0f);
    glm::vec3 eye(0.0f);
    if (camera) {
        view = camera->ViewMatrix();
        projection = camera->ProjectionMatrix();
        eye = camera->GetTransform().Position();
    }
    glm::mat4 viewProjection = projection * view;

    // Sky.
    glDisable(GL_DEPTH_TEST);
    // With the depth test off nothing is written to the depth buffer either, so the sky stays
    // behind whatever is drawn later.
    _sky.Use();
    glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_sky.Uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_sky.Uniform("u_cameraPosition"), 1, glm::value_ptr(eye));
    glm::vec3 top = Rgb(settings.skyTop), horizon = Rgb(settings.skyHorizon);
    glUniform3fv(_sky.Uniform("u_top"), 1, glm::value_ptr(top));
    glUniform3fv(_sky.Uniform("u_horizon"), 1, glm::value_ptr(horizon));
    glUniform1i(_sky.Uniform("u_hasCamera"), camera ? 1 : 0);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (!camera) {
        glBindVertexArray(0);
        return;
    }

    // What to draw, and the blob shadows it casts.
    static const int kRun = Animator::StringToHash("Run");
    double time = scene.GetTime().TimeSinceStart();
    glm::vec3 forward = camera->GetTransform().Forward();
    std::vector<DrawItem> opaque, blended;
    std::vector<ShadowCaster> casters;
    for (SceneObject* root : scene.RootObjects()) {
        for (const Renderer* renderer : root->GetComponentsInChildren<Renderer>()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            // Only the material in slot 0 is used, for the whole mesh.
            const Material& material = renderer->DrawMaterial(0);
            float alpha = material.Alpha();
            // Written as a negated comparison so that a NaN alpha is skipped too.
            if (!(alpha > 0.001f) || renderer->Mesh().indices.empty()) continue;
            DrawItem item{renderer, &material, renderer->GetTransform().LocalToWorldMatrix(), 0.0f,
                          material.Shader() == kLiquidShader};
            // While "Run" is set the height follows |sin(10t)|, peaking at 0.08 units about every
            // 0.31 seconds. It depends on scene time alone, so all runners hop in step.
            float hop = 0.0f;
            if (const auto* animator = renderer->Owner().GetComponentInParent<Animator>();
                animator && animator->IsActiveAndEnabled() && animator->GetBool(kRun))
                hop = static_cast<float>(std::abs(std::sin(time * 10.0))) * 0.08f;
            // Multiplied from the left, the offset acts in world space: straight up, whatever the
            // object's own rotation or scale. The bounds are taken afterwards, so sorting and
            // shadows see the raised position.
            if (hop > 0.0f) item.model = glm::translate(glm::mat4(1.0f), {0.0f, hop, 0.0f}) * item.model;
            Bounds bounds = renderer->LocalBounds().Transformed(item.model);
            // Distance of the bounds' centre along the view direction, not straight to the eye. An
            // alpha from 0.999 up counts as opaque, so tiny rounding errors don't send a solid
            // object to the blended list.
            item.depth = glm::dot(bounds.Center() - eye, forward);
            (alpha < 0.999f ? blended : opaque).push_back(item);

            // Liquids and things at most 0.02 units high, such as flat decals, cast nothing.
            // "_CastShadow" matters only when the material has it and it is exactly 0. Faded
            // objects still cast, passing on their alpha.
            bool casts = !item.liquid && bounds.Size().y > 0.02f &&
                         !(material.HasFloat("_CastShadow") && material.GetFloat("_CastShadow") == 0.0f);
            if (casts) casters.push_back({bounds, alpha, renderer->GetTransform().Parent()});
        }
    }
    std::vector<glm::vec4> blobs;
    std::vector<glm::vec2> radii;
    for (const ShadowBlob& blob : MakeShadowBlobs(casters, eye, ShaderSources::kMaxShadowBlobs)) {
        blobs.push_back({blob.centre, blob.strength});
        radii.push_back(blob.radii);
    }
    _stats.shadowBlobs = static_cast<int>(blobs.size());

    // Nearest first, so the depth test can reject hidden pixels early. The blended list runs the
    // other way, because each layer mixes with what is already behind it: depths 3 and 8 are drawn
    // 3, 8 when opaque and 8, 3 when blended.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(blended.begin(), blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Tell which program is current with its per-frame uniforms sent. Setting one clears the
    // other, so the order surface, surface, liquid, surface costs three setups, not four.
    bool surfaceReady = false, liquidReady = false;
    // Serves both lists; blending and depth writing are set outside, before each loop.
    auto draw = [&](const DrawItem& item) {
        const Material& material = *item.material;
        Color color = material.Color();
        if (item.liquid) {
            if (!liquidReady) {
                _liquid.Use();
                SetLighting(_liquid, settings, eye, blobs, radii);
                glUniformMatrix4fv(_liquid.Uniform("u_viewProjection"), 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                liquidReady = true;
                surfaceReady = false;
            }
            Bounds local = item.renderer->LocalBounds();
            // Half the shorter side, so the round surface stays inside the box: 2 by 3 units gives
            // a radius of 1.
            float radius = std::min(local.Size().x, local.Size().z) * 0.5f;
            // Read from right to left: the unit disc is scaled to the radius, moved to the centre
            // of the box's top, then placed in the world like the renderer itself.
            glm::mat4 model =
                item.model *
                glm::translate(glm::mat4(1.0f), {local.Center().x, local.Max().y, local.Center().z}) *
                glm::scale(glm::mat4(1.0f), {radius, 1.0f, radius});
            float scale = material.HasFloat("_DepthScale") ? material.GetFloat("_DepthScale") : 1.5f;
            // Negative depths count as 0, so with a positive scale the centre never rises into a
            // bump. A depth of 0.2 at the default scale sinks by 0.3.
            float depth = std::max(material.GetFloat("_Depth"), 0.0f);
            glUniformMatrix4fv(_liquid.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(model));
            glUniform4f(_liquid.Uniform("u_color"), color.r, color.g, color.b, color.a);
            glUniform1f(_liquid.Uniform("u_depth"), depth);
            glUniform1f(_liquid.Uniform("u_sink"), depth * scale);
            // In world units: the length of the matrix's first column is the scale along x, so a
            // local radius of 0.5 under a scale of 2 is sent as 1.
            glUniform1f(_liquid.Uniform("u_radius"), radius * glm::length(glm::vec3(item.model[0])));
            glUniform1f(_liquid.Uniform("u_rotation"), material.GetFloat("_RotationValue"));
            glDisable(GL_CULL_FACE);
            glBindVertexArray(_disc.vao);
            glDrawElements(GL_TRIANGLES, _disc.count, GL_UNSIGNED_INT, nullptr);
            // Liquids are counted here and again in the opaque or transparent total.
            ++_stats.liquids;
            return;
        }
        if (!surfaceReady) {
            _surface.Use();
            SetLighting(_surface, settings, eye, blobs, radii);
            glUniformMatrix4fv(_surface.Uniform("u_viewProjection"), 1, GL_FALSE,
                               glm::value_ptr(viewProjection));
            glUniform1i(_surface.Uniform("u_flat"), settings.flatShading ? 1 : 0);
            surfaceReady = true;
            liquidReady = false;
        }
        const GpuMesh& mesh = MeshFor(item.renderer->Mesh());
        glm::mat3 linear(item.model);
        // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2,
        // 1, 1) halves a normal's x instead of doubling it.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(_surface.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(_surface.Uniform("u_normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(_surface.Uniform("u_color"), color.r, color.g, color.b, std::min(color.a, 1.0f));
        // A mirrored node turns its faces inside out.
        glEnable(GL_CULL_FACE);
        // Culling is set anew for each surface, since a liquid drawn in between turns it off. A
        // scale of (-1, 1, 1) has determinant -1 and so makes clockwise faces the front.
        glCullFace(GL_BACK);
        glFrontFace(glm::determinant(linear) < 0.0f ? GL_CW : GL_CCW);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    };
    for (const DrawItem& item : opaque)
        draw(item);
    _stats.opaque = static_cast<int>(opaque.size());

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Testing stays on while writing goes off: opaque objects still hide blended ones, but blended
    // ones don't cut holes into each other. The particles rely on this as well.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended)
        draw(item);
    _stats.transparent = static_cast<int>(blended.size());

    // Particles: one instanced draw of camera-facing discs.
    std::vector<float> instances;
    for (SceneObject* root : scene.RootObjects()) {
        for (const ParticleEffect* effect : root->GetComponentsInChildren<ParticleEffect>()) {
            if (!effect->IsActiveAndEnabled()) continue;
            for (const Particle& particle : effect->Particles()) {
                // A lifetime of 0 or less counts as fully aged, so its fade is 0 and the particle
                // is skipped.
                float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
                // Full strength until 60% of the life, then a smooth fade to nothing: half is left
                // at 80%.
                float fade = 1.0f - glm::smoothstep(0.6f, 1.0f, life);
                // Grows from 40% to full size in the first 0.08 seconds; at 0.04 seconds it is at
                // 70%.
                float grow = std::min(particle.age / 0.08f, 1.0f);
                float alpha = particle.color.a * fade;
                if (alpha <= 0.002f) continue;
                instances.insert(instances.end(),
                                 {particle.position.x, particle.position.y, particle.position.z,
                                  particle.size * (0.4f + 0.6f * grow), particle.color.r, particle.color.g,
                                  particle.color.b, alpha});
            }
        }
    }
    _stats.particles = static_cast<int>(instances.size() / 8);
    if (!instances.empty()) {
        _particles.Use();
        glUniformMatrix4fv(_particles.Uniform("u_viewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        // The rows of the view matrix are the camera's axes in world space. glm indexes the column
        // first, hence the changing first index.
        glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
        glUniform3fv(_particles.Uniform("u_right"), 1, glm::value_ptr(right));
        glUniform3fv(_particles.Uniform("u_up"), 1, glm::value_ptr(up));
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        std::size_t bytes = instances.size() * sizeof(float);
        if (bytes > _instanceCapacity) {
            // At least doubles, so slowly rising counts don't reallocate every frame: from 1000
            // bytes, a need for 1200 gives 2000 and a need for 5000 gives 5000. It never shrinks.
            _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
        // The last surface drawn may have left culling on.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(_particleVao);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_stats.particles));
    }

    glBindVertexArray(0);
    // Depth writing, culling and blending go back to how the frame began; the depth test stays on.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // Runs after all drawing, when no mesh reference is in use any more. Erasing returns the next
    // entry, so the loop steps forward itself only when it keeps one.
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastFrame > kEvictAfterFrames) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    _stats.cachedMeshes = static_cast<int>(_meshes.size());
}

}  // namespace Platform
