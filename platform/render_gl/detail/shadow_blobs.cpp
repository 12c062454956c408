#include "platform/render_gl/detail/shadow_blobs.hpp"

#include <algorithm>
#include <unordered_map>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Platform {
namespace {

constexpr float kTouch = 0.05f;  // footprints this close count as touching
constexpr float kWiden = 1.1f;

// Compares x and z only, so parts stacked at different heights still touch.
bool Touch(const Bounds& a, const Bounds& b) {
    glm::vec3 lo = a.Min() - kTouch, hi = a.Max() + kTouch;
    glm::vec3 otherLo = b.Min(), otherHi = b.Max();
    return otherLo.x <= hi.x && otherHi.x >= lo.x && otherLo.z <= hi.z && otherHi.z >= lo.z;
}

struct Cluster {
    const void* group;
    Bounds bounds;
    float alpha;
};

}  // namespace

std::vector<ShadowBlob> MakeShadowBlobs(const std::vector<ShadowCaster>& casters, const glm::vec3& eye,
                                        std::size_t limit, const std::function<bool(const Bounds&)>& seen) {
    std::vector<Cluster> clusters;
    // A caster joins the first cluster of its own group that it touches: each group's clusters
    // are kept in a list of their own, so a caster looks only at its group's (a scene has
    // hundreds of groups).
    std::unordered_map<const void*, std::vector<std::size_t>> byGroup;
    byGroup.reserve(casters.size());
    for (const ShadowCaster& caster : casters) {
        std::vector<std::size_t>& own = byGroup[caster.group];
        auto joined = std::find_if(own.begin(), own.end(),
                                   [&](std::size_t at) { return Touch(clusters[at].bounds, caster.bounds); });
        if (joined == own.end()) {
            own.push_back(clusters.size());
            clusters.push_back({caster.group, caster.bounds, caster.alpha});
        } else {
            Cluster& cluster = clusters[*joined];
            cluster.bounds = Bounds::FromMinMax(glm::min(cluster.bounds.Min(), caster.bounds.Min()),
                                                glm::max(cluster.bounds.Max(), caster.bounds.Max()));
            cluster.alpha = std::max(cluster.alpha, caster.alpha);
        }
    }
    // Objects out of the view (a minigame's set beside the farm, the fence behind the camera)
    // leave their places to the ones on the screen.
    if (seen)
        clusters.erase(std::remove_if(clusters.begin(), clusters.end(),
                                      [&](const Cluster& cluster) { return !seen(cluster.bounds); }),
                       clusters.end());
    // The shadows that matter most are the ones that look biggest: a tree across the field
    // before a sprout at the camera's feet. Footprint size over distance ranks them; the size
    // is the footprint's narrow side, so a fence's thin strip comes after the character's
    // round shadow, and gets a place when there are places left.
    auto apparent = [&](const Cluster& cluster) {
        glm::vec3 size = cluster.bounds.Size();
        float footprint = std::max(std::min(size.x, size.z), 0.1f);
        return footprint / std::max(glm::distance(cluster.bounds.Center(), eye), 0.5f);
    };
    std::stable_sort(clusters.begin(), clusters.end(),
                     [&](const Cluster& a, const Cluster& b) { return apparent(a) > apparent(b); });
    if (clusters.size() > limit) clusters.resize(limit);
    std::vector<ShadowBlob> blobs;
    for (const Cluster& cluster : clusters) {
        const Bounds& b = cluster.bounds;
        blobs.push_back({{b.Center().x, b.Min().y, b.Center().z},
                         glm::max(glm::vec2(b.Size().x, b.Size().z) * 0.5f * kWiden, glm::vec2(0.05f)),
                         std::clamp(cluster.alpha, 0.0f, 1.0f)});
    }
    return blobs;
}

}  // namespace Platform
