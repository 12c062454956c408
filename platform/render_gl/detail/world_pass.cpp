#include "platform/render_gl/detail/world_pass.hpp"

#include <glm/common.hpp>

#include "platform/render/camera.hpp"
#include "platform/render/render_looks.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/pass_clock.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/detail/shadow_blobs.hpp"
#include "platform/render_gl/render_settings.hpp"

namespace Platform {

namespace {

constexpr float kShadowReach = 10.0f;  // how far below a caster its shadow may land

}  // namespace

void WorldPass::Draw(const Scene& scene, const Camera* camera, const RenderSettings& settings,
                     const RenderLooks& looks, glm::ivec2 viewport, PassTimes& times,
                     const std::vector<glm::ivec4>& hidden) {
    PassClock clock(settings.finishEachPass);
    ++_frameNumber;
    _stats = {};
    _meshes.NextFrame();
    _frame.settings = &settings;
    _frame.stats = &_stats;
    _frame.view = camera ? camera->ViewMatrix() : glm::mat4(1.0f);
    _frame.viewProjection = camera ? camera->ProjectionMatrix() * _frame.view : glm::mat4(1.0f);
    _frame.eye = camera ? camera->GetTransform().Position() : glm::vec3(0.0f);
    _frame.viewport = glm::max(viewport, glm::ivec2(1));
    glViewport(0, 0, viewport.x, viewport.y);

    _sky.Clear(_frame);
    if (!camera) _sky.Draw(_frame, false);
    if (camera && !hidden.empty()) {
        // Where the UI will paint over everything, the depth is the nearest: each pixel there
        // fails the depth test before any shading (and the sky, drawn on the far plane, too).
        glEnable(GL_SCISSOR_TEST);
        glClearDepthf(0.0f);
        for (const glm::ivec4& rect : hidden) {
            glScissor(rect.x, rect.y, rect.z, rect.w);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glClearDepthf(1.0f);
        glDisable(GL_SCISSOR_TEST);
        _stats.hiddenByUi = static_cast<int>(hidden.size());
    }
    if (camera) {
        CollectDrawList(scene, looks, _frame.eye, camera->GetTransform().Forward(), _list);
        ChooseShadows();
        _stats.opaque = static_cast<int>(_list.opaque.size());
        _batches.Merge(_list.opaque, _frame.eye, camera->GetTransform().Forward());
        _stats.staticBatches = _batches.Count();
        _stats.transparent = static_cast<int>(_list.blended.size());
        // After merging: a batch is kept whole while the camera moves, and culled as one.
        _stats.culled = CullOutsideView(_list, _frame.viewProjection);
        SortDrawList(_list);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        clock.Lap(times.prepare);
        DrawOpaque(looks, clock, times);
        _sky.Draw(_frame, true);
        clock.Lap(times.sky);
        DrawFading(looks);
        clock.Lap(times.fading);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        _stats.particles = _particles.Draw(scene, _frame);
        clock.Lap(times.particles);
        for (const auto* items : {&_list.opaque, &_list.blended})
            for (const Platform::DrawItem& item : *items)
                if (item.effect) ++_stats.effects;
    }

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _stats.cachedMeshes = _meshes.Count();
    if (!camera) clock.Lap(times.sky);
}

void WorldPass::ChooseShadows() {
    // A shadow falls below its caster, a little wider than it: the column under a caster (one
    // above the top of the view, say) is what must be in view for its shadow to show.
    const glm::mat4& viewProjection = _frame.viewProjection;
    auto seen = [&](const Bounds& caster) {
        glm::vec3 margin = caster.Size() * 0.1f + glm::vec3(0.05f);
        glm::vec3 low = caster.Min() - glm::vec3(margin.x, kShadowReach, margin.z);
        glm::vec3 high = caster.Max() + glm::vec3(margin.x, 0.0f, margin.z);
        return !OutsideView(viewProjection, Bounds::FromMinMax(low, high));
    };
    _frame.shadows = MakeShadowBlobs(_list.casters, _frame.eye, ShaderSources::Shadow::kMaxBlobs, seen);
    _stats.shadowBlobs = static_cast<int>(_frame.shadows.size());
}

void WorldPass::DrawItem(const RenderLooks& looks, const Platform::DrawItem& item) {
    const GpuMesh& mesh = item.batch ? *item.batch : _meshes.For(item.mesh);
    if (item.effect && _effects.Draw(_frame, looks, item, mesh, _frameNumber)) return;
    _surfaces.Use(_frame, _frameNumber);
    _surfaces.Draw(_frame, item, mesh);
}

void WorldPass::DrawOpaque(const RenderLooks& looks, PassClock& clock, PassTimes& times) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    _decals.Clear();
    _frame.decals = &_decals;
    for (const Platform::DrawItem& item : _list.opaque)
        DrawItem(looks, item);
    _frame.decals = nullptr;
    clock.Lap(times.opaque);
    _stats.drawCalls += _decals.Draw(_frame);
    clock.Lap(times.decals);
}

void WorldPass::DrawFading(const RenderLooks& looks) {
    // A half-transparent character must look like a ghost of itself, not show its arms through
    // its body: each fading object lays down its depth first, then only its front shows.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const FadeGroup& group : _list.fades) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        for (const Platform::DrawItem* item : group.items)
            DrawItem(looks, *item);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        for (const Platform::DrawItem* item : group.items)
            DrawItem(looks, *item);
    }
}

}  // namespace Platform
