/*
 * Gathers the visible particles of a scene's active effects into one float array, uploads it and
 * draws it as instanced quads turned to the camera. The constructor records the vertex layout once
 * in the vertex array, and Draw must fill the array in that same layout: eight floats per
 * particle, position and size, then colour and alpha. The array and the buffer's capacity carry
 * over between frames, so a steady particle count reallocates neither.
 */
#include "platform/render_gl/detail/particle_pass.hpp"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/particles/particle_effect.hpp"
#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/render_stats.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace Platform {

ParticlePass::ParticlePass()
    : _program("particles", ShaderSources::ParticleVertex(), ShaderSources::ParticleFragment()) {
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    // Corner order suits a triangle strip. They span -1 to 1 and the vertex shader scales them by
    // half the size, so a particle's size is its full width.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &_cornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glEnableVertexAttribArray(1);
    // The pointer call ties the attribute to the buffer bound at this moment, so the instance
    // buffer must be bound first.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_cornerVbo);
    glDeleteBuffers(1, &_instanceVbo);
}

int ParticlePass::Draw(const Scene& scene, const FrameContext& frame) {
    _instances.clear();
    for (SceneObject* root : scene.RootObjects()) {
        for (const ParticleEffect* effect : root->GetComponentsInChildren<ParticleEffect>()) {
            if (!effect->IsActiveAndEnabled()) continue;
            for (const Particle& particle : effect->Particles()) {
                // Without a positive lifetime a particle counts as fully aged, so its fade is 0
                // and it is skipped below.
                float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
                // At life 0.8 the smoothstep is at its midpoint, so half the alpha is left.
                float fade = 1.0f - glm::smoothstep(0.6f, 1.0f, life);
                float grow = std::min(particle.age / 0.08f, 1.0f);
                float alpha = particle.color.a * fade;
                if (alpha <= 0.002f) continue;
                // Size starts at 40 %: at age 0.04 grow is 0.5, giving 0.7 of the full size.
                _instances.insert(_instances.end(),
                                  {particle.position.x, particle.position.y, particle.position.z,
                                   particle.size * (0.4f + 0.6f * grow), particle.color.r, particle.color.g,
                                   particle.color.b, alpha});
            }
        }
    }
    int count = static_cast<int>(_instances.size() / 8);
    if (count == 0) return 0;
    _program.Use();
    glUniformMatrix4fv(_program.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    const glm::mat4& view = frame.view;
    // The rows of the view matrix's rotation are the camera's axes in world space; glm indexes the
    // column first.
    glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    glUniform3fv(_program.Uniform("u_right"), 1, glm::value_ptr(right));
    glUniform3fv(_program.Uniform("u_up"), 1, glm::value_ptr(up));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    std::size_t bytes = _instances.size() * sizeof(float);
    // Growing at least doubles the storage: 101 particles need 3232 bytes, so a capacity of 3200
    // becomes 6400.
    if (bytes > _capacity) {
        _capacity = std::max(bytes, _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++frame.stats->drawCalls;
    return count;
}

}  // namespace Platform
