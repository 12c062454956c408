#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render_gl/detail/gpu_meshes.hpp"

namespace Platform {

class Renderer;
struct DrawItem;
struct Mesh;

/// Scenery that stands still drawn in few draws: plain opaque renderers whose placement, mesh
/// and colour have not changed for `kSettleFrames` frames are merged, by colour and by patch of
/// ground (so each merged draw still receives only the blob shadows near it), into one buffer
/// placed in world space. A renderer that moves, changes or goes leaves its batch at once: the
/// batch is made again without it and it is drawn on its own until it settles again.
class StaticBatches {
public:
    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    /// Replaces the settled items of `opaque` by their batches (items with `batch` set).
    void Merge(std::vector<DrawItem>& opaque, const glm::vec3& eye, const glm::vec3& forward);
    /// Batches drawn last time, and batches made last time (new or made again).
    int Count() const { return static_cast<int>(_batches.size()); }
    int Built() const { return _built; }

    static constexpr std::uint64_t kSettleFrames = 30;
    /// Side of the square patches of ground that batches are made of, in metres.
    static constexpr float kPatch = 4.0f;

private:
    struct Seen {
        glm::mat4 model{1.0f};
        std::weak_ptr<const Mesh> mesh;
        glm::vec4 color{0.0f};
        std::uint64_t since = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Batch {
        std::uint64_t signature = 0;
        GpuMesh gpu;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const Renderer*, Seen> _seen;
    std::unordered_map<std::uint64_t, Batch> _batches;  // by group key
    std::uint64_t _frame = 0;
    int _built = 0;
};

}  // namespace Platform
