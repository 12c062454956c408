#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

namespace Platform {

struct Mesh;

/// A mesh in GL buffers, drawn as `count` vertices (triangles, no indices): each corner has its
/// position (attribute 0), the mesh's normal (1) and its triangle's normal (2).
struct GpuMesh {
    unsigned int vao = 0, vbo = 0;
    int count = 0;
    std::uint64_t lastFrame = 0;
};

/// The world's meshes in GL buffers, keyed by content: renderers with equal shapes share one
/// buffer, and a changed mesh never meets a stale one. A mesh unused for a while is released.
class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    static constexpr int kFloatsPerVertex = 9;
    /// Appends the mesh's corners as `Upload` lays them out, placed by `model` when given
    /// (normals turned with it, mirrored faces turned back to front).
    static void AppendVertices(const Mesh& mesh, const glm::mat4* model, std::vector<float>& vertices);
    static GpuMesh Upload(const Mesh& mesh);
    static GpuMesh Upload(const std::vector<float>& vertices);
    static void Release(GpuMesh& mesh);

    /// The buffers of `mesh`, uploaded on first use. A mesh is hashed once while it lives
    /// (meshes are immutable once shared), not every frame.
    const GpuMesh& For(const std::shared_ptr<const Mesh>& mesh);
    /// Starts a frame; meshes unused for `kEvictAfterFrames` are released.
    void NextFrame();
    int Count() const { return static_cast<int>(_meshes.size()); }

    static constexpr std::uint64_t kEvictAfterFrames = 300;

private:
    struct Known {
        std::weak_ptr<const Mesh> mesh;  // expired: the address now holds another mesh
        std::uint64_t hash = 0;
    };
    std::unordered_map<const Mesh*, Known> _known;
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::uint64_t _frame = 0;
};

}  // namespace Platform
