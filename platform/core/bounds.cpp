/*
 * Boxes a transformed box again by growing a new one around its corners.
 */
#include "platform/core/bounds.hpp"

#include <glm/vec4.hpp>

namespace Platform {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    glm::vec3 min = Min(), max = Max();
    // Seeded with corner 0, because a default box would also take in the origin.
    Bounds result(glm::vec3(matrix * glm::vec4(min, 1.0f)), glm::vec3(0.0f));
    for (int corner = 1; corner < 8; ++corner) {
        // Corner 5 (binary 101) is max.x, min.y, max.z.
        glm::vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                        (corner & 4) ? max.z : min.z);
        result.Encapsulate(glm::vec3(matrix * glm::vec4(local, 1.0f)));
    }
    return result;
}

}  // namespace Platform
