/*
 * Draws items through programs compiled on demand from an effect's own shader bodies. A draw first
 * drops programs built for an older looks version, then plans the item, and the shadow form in
 * that plan picks which variant to build or reuse. Lighting, the effect's own uniforms and the
 * planned draw follow on that program. A false return leaves the item to the caller.
 */
#include "platform/render_gl/detail/effect_pass.hpp"

#include "platform/core/log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_looks.hpp"
#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/detail/frame_context.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/gpu_meshes.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/detail/surface_pass.hpp"

namespace Platform {
namespace {

// glUniform calls write to the program in use, so the wrapped program must be current while an
// effect sets values through this.
class GlEffectUniforms final : public EffectUniforms {
public:
    explicit GlEffectUniforms(const GlProgram& program) : _program(program) {}
    void SetFloat(const char* name, float value) override { glUniform1f(_program.Uniform(name), value); }
    void SetVector(const char* name, const glm::vec4& v) override {
        glUniform4f(_program.Uniform(name), v.x, v.y, v.z, v.w);
    }

private:
    const GlProgram& _program;
};

}  // namespace

bool EffectPass::Draw(FrameContext& frame, const RenderLooks& looks, const DrawItem& item,
                      const GpuMesh& mesh, std::uint64_t frameNumber) {
    const ShaderEffect& effect = *item.effect;
    if (_looksVersion != looks.Version()) {
        // A registration may have replaced an effect in place.
        _programs.clear();
        _looksVersion = looks.Version();
    }
    Programs& programs = _programs[&effect];
    if (programs.failed) return false;
    // Its `Shade` with only the shadows that reach it, in their form.
    PlanDraw(frame, item, mesh.count, true, _plan);
    Built& built = programs.variants[static_cast<int>(_plan.blobs)];
    if (!built.program) {
        try {
            built.program = std::make_unique<GlProgram>(
                item.material->Shader(), ShaderSources::EffectVertex(effect.vertexSource).c_str(),
                ShaderSources::EffectFragment(effect.fragmentSource, _plan.blobs).c_str());
        } catch (const std::exception& error) {
            Log::Error(std::string(error.what()) + "; its renderers are drawn as plain surfaces");
            // Stops all three variants, even ones already built; later draws return before
            // planning until a new looks version clears the map.
            programs.failed = true;
            return false;
        }
    }
    const GlProgram& program = *built.program;
    program.Use();
    // Uniform values stay with their program object, so a second item using this variant in the
    // same frame skips the lighting, while another variant sets its own.
    if (built.litFrame != frameNumber) {
        built.litFrame = frameNumber;
        SetLighting(program, frame);
    }
    if (effect.uniforms) {
        GlEffectUniforms uniforms(program);
        effect.uniforms(*item.renderer, *item.material, item.model, uniforms);
    }
    DrawPlanned(program, frame, item, mesh, _plan, effect.cullBackFaces);
    return true;
}

}  // namespace Platform
