#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render_gl/gl_program.hpp"

namespace Platform {

class Camera;
class Scene;
struct Mesh;
struct RenderSettings;

/// What the last world drawing held.
struct WorldStats {
    int opaque = 0;
    int transparent = 0;
    int liquids = 0;
    int particles = 0;
    int shadowBlobs = 0;
    int cachedMeshes = 0;
};

/// Draws a scene's world as its main camera sees it: the sky, every active mesh and skinned
/// mesh renderer with its own material (shader "Standard" and any unknown name: a lit flat
/// colour; "Liquid": the vortex surface), blob shadows under the objects, particle effects as
/// billboards. Materials whose alpha is below 1 are blended, farthest first; alpha 0 is not
/// drawn. Needs a current GL context.
///
/// Material parameters it reads: "_Color" (colour and alpha); "_CastShadow" 0 turns an
/// object's blob shadow off; the liquid's "_Depth" (how far its centre sinks, world units,
/// times "_DepthScale", 1.5 by default), "_RotationValue" (turns of its swirl; falling values
/// turn it clockwise as seen from above). A liquid renderer's surface is a disc across the top
/// of its mesh's bounds. A renderer under an `Animator` whose "Run" flag is set hops.
class WorldPass {
public:
    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    /// Draws into the bound framebuffer, whose size is `viewport`; without a camera only the sky.
    void Draw(const Scene& scene, const Camera* camera, const RenderSettings& settings, glm::ivec2 viewport);
    const WorldStats& Stats() const { return _stats; }

private:
    struct GpuMesh {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        std::uint64_t lastFrame = 0;
    };
    GpuMesh Upload(const Mesh& mesh) const;
    static void Release(GpuMesh& mesh);
    const GpuMesh& MeshFor(const Mesh& mesh);

    GlProgram _sky, _surface, _liquid, _particles;
    GpuMesh _disc;
    unsigned int _emptyVao = 0;
    unsigned int _particleVao = 0, _cornerVbo = 0, _instanceVbo = 0;
    std::size_t _instanceCapacity = 0;
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::uint64_t _frame = 0;
    WorldStats _stats;
};

}  // namespace Platform
