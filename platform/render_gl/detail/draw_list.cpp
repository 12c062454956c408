/*
 * Turns a scene into what one frame draws, in three steps that share one `DrawList`. Collection
 * empties the list and refills it from the scene, culling erases what the view cannot show, and
 * sorting orders the rest and builds the fade groups. Sorting has to come last: the groups hold
 * pointers into `blended`, which a later erase or refill would leave dangling.
 */
#include "platform/render_gl/detail/draw_list.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/render/material.hpp"
#include "platform/render/render_looks.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace Platform {

void CollectDrawList(const Scene& scene, const RenderLooks& looks, const glm::vec3& eye,
                     const glm::vec3& forward, DrawList& list) {
    list.opaque.clear();
    list.blended.clear();
    list.casters.clear();
    list.fades.clear();
    bool posed = looks.HasPoseHooks();
    for (SceneObject* root : scene.RootObjects()) {
        for (const Renderer* renderer : root->GetComponentsInChildren<Renderer>()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            const Material& material = renderer->DrawMaterial(0);
            float alpha = material.Alpha();
            // Written as a negated comparison so that a NaN alpha is skipped too.
            if (!(alpha > 0.001f)) continue;
            DrawItem item;
            item.renderer = renderer;
            item.material = &material;
            item.effect = looks.FindShaderEffect(material.Shader());
            item.mesh = item.effect && item.effect->mesh ? item.effect->mesh : renderer->SharedMesh();
            if (item.mesh->indices.empty()) continue;
            glm::mat4 node = renderer->GetTransform().LocalToWorldMatrix();
            // The pose multiplies from the left, so it acts in world space, after the node's own
            // transform.
            if (posed) node = looks.Pose(*renderer) * node;
            // Shadows and sorting go by the renderer's own mesh, wherever an effect draws.
            item.bounds = renderer->LocalBounds().Transformed(node);
            // Placement multiplies from the right: it moves the effect's mesh within node space,
            // before node and pose apply.
            item.model =
                item.effect && item.effect->placement ? node * item.effect->placement(*renderer) : node;
            item.depth = glm::dot(item.bounds.Center() - eye, forward);
            item.alpha = alpha;
            item.group = root;
            // Anything at most 0.02 high in world space casts nothing, and a material opts out
            // only by having `_CastShadow` set to exactly 0.
            bool casts = (!item.effect || item.effect->castsShadow) && item.bounds.Size().y > 0.02f &&
                         !(material.HasFloat("_CastShadow") && material.GetFloat("_CastShadow") == 0.0f);
            if (casts) list.casters.push_back({item.bounds, alpha, renderer->GetTransform().Parent()});
            (alpha < 0.999f ? list.blended : list.opaque).push_back(std::move(item));
        }
    }
}

bool OutsideView(const glm::mat4& viewProjection, const Bounds& bounds) {
    // glm indexes matrices column first, so each row is gathered across the four columns.
    glm::vec4 rows[4] = {
        glm::vec4(viewProjection[0][0], viewProjection[1][0], viewProjection[2][0], viewProjection[3][0]),
        glm::vec4(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1], viewProjection[3][1]),
        glm::vec4(viewProjection[0][2], viewProjection[1][2], viewProjection[2][2], viewProjection[3][2]),
        glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3])};
    // A point is inside when -w <= x, y, z <= w in clip space; row 3 plus row 0, for instance, is
    // the plane for x >= -w.
    glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                           rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    glm::vec3 centre = bounds.Center(), half = bounds.Size() * 0.5f;
    for (const glm::vec4& plane : planes) {
        glm::vec3 normal(plane);
        // How far the box extends along the normal. The planes need no normalising, since both
        // sides of the test scale alike. With normal (1, 0, 0), w 1 and half width 0.5, a centre
        // at x = -1.6 gives -0.6 < -0.5: outside.
        float reach = glm::dot(glm::abs(normal), half);
        if (glm::dot(normal, centre) + plane.w < -reach) return true;
    }
    // A box beyond a frustum corner may still get here, which costs a needless draw but never
    // loses a visible item.
    return false;
}

int CullOutsideView(DrawList& list, const glm::mat4& viewProjection) {
    int culled = 0;
    for (auto* items : {&list.opaque, &list.blended}) {
        auto kept = std::remove_if(items->begin(), items->end(), [&](const DrawItem& item) {
            // An effect may draw beyond its renderer's bounds: it is always drawn.
            return !item.effect && OutsideView(viewProjection, item.bounds);
        });
        // Counted before the erase, which invalidates `kept`.
        culled += static_cast<int>(items->end() - kept);
        items->erase(kept, items->end());
    }
    return culled;
}

void SortDrawList(DrawList& list) {
    std::sort(list.opaque.begin(), list.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(list.blended.begin(), list.blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    std::map<std::pair<const void*, float>, std::size_t> index;
    for (const DrawItem& item : list.blended) {
        // Groups are found by index because `fades` may reallocate as it grows. Alpha is matched
        // exactly, so parts of one object at 0.5 and 0.6 form two groups.
        auto [at, added] = index.try_emplace({item.group, item.alpha}, list.fades.size());
        if (added) list.fades.push_back({{}, item.depth});  // items come farthest first
        list.fades[at->second].items.push_back(&item);
    }
    std::stable_sort(list.fades.begin(), list.fades.end(),
                     [](const FadeGroup& a, const FadeGroup& b) { return a.depth > b.depth; });
}

}  // namespace Platform
