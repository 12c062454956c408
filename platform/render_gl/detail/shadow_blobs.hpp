#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/bounds.hpp"

namespace Platform {

/// Something that casts a blob shadow: its world bounds, how opaque it is, and the group it
/// belongs to (the renderers of one object share their parent node).
struct ShadowCaster {
    Bounds bounds;
    float alpha = 1.0f;
    const void* group = nullptr;
};

/// One soft round shadow on the ground: under `centre` (x, bottom height, z), `radii` wide
/// along x and z, `strength` 0..1.
struct ShadowBlob {
    glm::vec3 centre{0.0f};
    glm::vec2 radii{0.0f};
    float strength = 1.0f;
};

/// The blob shadows of a scene's casters. Parts of one object (same group) whose footprints
/// touch make one blob, so a crate with its slats or a character with its limbs casts one
/// shadow, while things that merely share a parent (the rocks of a field) keep their own.
/// A blob is a little wider than its footprint. Only the `limit` blobs that look biggest from
/// `eye` are kept (the footprint's narrow side, under 10 cm counted as 10 cm, over distance),
/// biggest first: large objects far off keep their shadows before small ones close by, and a
/// long thin fence counts for the thin strip of shadow it casts.
/// When `seen` is given, objects it says no to (out of the view) cast none and take no place.
std::vector<ShadowBlob> MakeShadowBlobs(const std::vector<ShadowCaster>& casters, const glm::vec3& eye,
                                        std::size_t limit,
                                        const std::function<bool(const Bounds&)>& seen = {});

}  // namespace Platform
