/*
 * Merges opaque items that have stayed unchanged for long enough into shared world-space vertex
 * buffers, so that many small draws become few. Each call of `Merge` counts as one frame: it
 * updates what it remembers of every plain renderer, groups the settled items by a hash of patch,
 * height and colour, and rebuilds a group's buffer when its members' signature changes. Merged
 * items leave the list and one item per batch is appended. Records and batches not stamped with
 * the current frame number are dropped.
 */
#include "platform/render_gl/detail/static_batches.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render_gl/detail/draw_list.hpp"
#include "platform/render_gl/detail/frame_context.hpp"

namespace Platform {
namespace {

constexpr int kMostCorners = 4096;  // bigger meshes gain nothing from merging

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// Hashes the value's raw bytes, so a pointer counts by its address, not by what it points to.
template <typename T>
std::uint64_t Mix(std::uint64_t hash, const T& value) {
    return Mix(hash, &value, sizeof value);
}

bool Same(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

StaticBatches::~StaticBatches() {
    for (auto& [key, batch] : _batches)
        GpuMeshes::Release(batch.gpu);
}

void StaticBatches::Merge(std::vector<DrawItem>& opaque, const glm::vec3& eye, const glm::vec3& forward) {
    ++_frame;
    _built = 0;
    // Which items have settled, and into which group they go.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        const DrawItem& item = opaque[i];
        if (item.effect || item.batch) continue;
        Color c = item.material->Color();
        glm::vec4 color(c.r, c.g, c.b, c.a);
        auto [at, added] = _seen.try_emplace(item.renderer);
        Seen& seen = at->second;
        // A renderer missing for even one frame starts again, as does one with a new placement,
        // mesh or colour. The weak pointer keeps no mesh alive, and it locks to null once its mesh
        // is gone, so a new mesh at the same address is not taken for the old one.
        if (added || seen.lastFrame + 1 != _frame || !Same(seen.model, item.model) ||
            seen.mesh.lock() != item.mesh || seen.color != color) {
            seen.model = item.model;
            seen.mesh = item.mesh;
            seen.color = color;
            seen.since = _frame;
        }
        seen.lastFrame = _frame;
        // An item first seen in frame 1 is merged from frame 31 on, when 31 - 1 reaches 30.
        if (_frame - seen.since < kSettleFrames) continue;
        glm::vec3 size = item.bounds.Size();
        if (size.x > kPatch || size.z > kPatch || static_cast<int>(item.mesh->indices.size()) > kMostCorners)
            continue;
        // Flat things merge only with flat things at their height, so the batch stays flat.
        bool flat = size.y < kFlatReceiver;
        glm::vec3 centre = item.bounds.Center();
        // Rounding down, not towards zero, keeps the patches equal in size: a centre at x = -1
        // falls in patch -1, not in patch 0.
        std::int32_t key[5] = {
            static_cast<std::int32_t>(std::floor(centre.x / kPatch)),
            static_cast<std::int32_t>(std::floor(centre.z / kPatch)),
            flat ? static_cast<std::int32_t>(std::floor(item.bounds.Min().y / kFlatReceiver))
                 : std::numeric_limits<std::int32_t>::min(),
            0, 0};
        std::uint64_t hash = Mix(Mix(0xcbf29ce484222325ull, key), color);
        groups[hash].push_back(i);
    }
    for (auto it = _seen.begin(); it != _seen.end();)
        it = it->second.lastFrame != _frame ? _seen.erase(it) : std::next(it);

    std::vector<DrawItem> merged;
    std::vector<bool> taken(opaque.size(), false);
    for (auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        // Members come in the scene's order (not by address): the batch's triangles, and so
        // which of two that meet wins a pixel, are the same from one build to the next.
        std::uint64_t signature = 0xcbf29ce484222325ull;
        for (std::size_t i : members) {
            // The hash depends on order, so members that come in another order also cause a
            // rebuild. Colour is left out because the group key already holds it.
            signature = Mix(Mix(Mix(signature, opaque[i].renderer), opaque[i].mesh.get()), opaque[i].model);
        }
        Batch& batch = _batches[key];
        if (batch.gpu.vao == 0 || batch.signature != signature) {
            std::vector<float> vertices;
            for (std::size_t i : members)
                GpuMeshes::AppendVertices(*opaque[i].mesh, &opaque[i].model, vertices);
            GpuMeshes::Release(batch.gpu);
            batch.gpu = GpuMeshes::Upload(vertices);
            batch.signature = signature;
            ++_built;
        }
        batch.lastFrame = _frame;
        // The first member lends the batch its material. The placement becomes the identity
        // because the vertices are already in world space; bounds and depth are worked out anew
        // for the whole group.
        DrawItem item = opaque[members.front()];
        glm::vec3 low = item.bounds.Min(), high = item.bounds.Max();
        for (std::size_t i : members) {
            low = glm::min(low, opaque[i].bounds.Min());
            high = glm::max(high, opaque[i].bounds.Max());
            taken[i] = true;
        }
        item.bounds = Bounds::FromMinMax(low, high);
        item.model = glm::mat4(1.0f);
        item.depth = glm::dot(item.bounds.Center() - eye, forward);
        item.batch = &batch.gpu;
        merged.push_back(std::move(item));
    }
    // This must come before the early return below, or the last batches would keep their buffers
    // once nothing merges any more.
    for (auto it = _batches.begin(); it != _batches.end();) {
        if (it->second.lastFrame != _frame) {
            GpuMeshes::Release(it->second.gpu);
            it = _batches.erase(it);
        } else {
            ++it;
        }
    }
    if (merged.empty()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < opaque.size(); ++i)
        if (!taken[i]) opaque[kept++] = std::move(opaque[i]);
    opaque.resize(kept);
    for (DrawItem& item : merged)
        opaque.push_back(std::move(item));
}

}  // namespace Platform
