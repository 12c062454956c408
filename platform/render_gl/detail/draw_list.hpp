#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/bounds.hpp"
#include "platform/render_gl/detail/shadow_blobs.hpp"

namespace Platform {

class Material;
class Renderer;
class RenderLooks;
class Scene;
struct Mesh;
struct ShaderEffect;

/// One renderer as this frame draws it.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    /// Its registered effect, or null for the plain lit surface.
    const ShaderEffect* effect = nullptr;
    std::shared_ptr<const Mesh> mesh;
    /// Node, pose hooks and the effect's placement.
    glm::mat4 model{1.0f};
    Bounds bounds;    // world
    float depth = 0;  // of its centre along the camera's view
    float alpha = 1;
    /// Renderers faded together (same root object, same alpha) are drawn as one whole.
    const void* group = nullptr;
    /// A merged batch of settled scenery (see `StaticBatches`), drawn in place of `mesh`, its
    /// first member's renderer and material standing for all.
    const struct GpuMesh* batch = nullptr;
};

/// Blended renderers of one fading object, drawn together.
struct FadeGroup {
    std::vector<const DrawItem*> items;
    float depth = 0;  // the farthest item's
};

/// What a frame draws: opaque items, blended ones and the shadow casters.
struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<ShadowCaster> casters;
    std::vector<FadeGroup> fades;  // made by `SortDrawList`, pointing into `blended`
};

/// Collection: every active, enabled renderer with a visible first material and a mesh,
/// posed by the looks' hooks, split by alpha; shadow casters beside them.
void CollectDrawList(const Scene& scene, const RenderLooks& looks, const glm::vec3& eye,
                     const glm::vec3& forward, DrawList& list);
/// Leaves out the items wholly outside the view (`viewProjection`'s frustum), but not those
/// drawn by an effect; their shadows stay among the casters. Returns how many went.
int CullOutsideView(DrawList& list, const glm::mat4& viewProjection);
/// Whether world bounds lie wholly outside one of the view's six planes.
bool OutsideView(const glm::mat4& viewProjection, const Bounds& bounds);
/// Sorting: opaque nearest first (less overdraw); blended renderers grouped by fading object,
/// the groups farthest first, each group's items farthest first.
void SortDrawList(DrawList& list);

}  // namespace Platform
