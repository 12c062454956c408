/*
 * Tests, grows and transforms boxes by going through their minimum and maximum corners, then
 * converting back to centre and size. Points on a face count as inside.
 */
#include "platform/render/bounds.hpp"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace Platform {

bool Bounds::Contains(const glm::vec3& point) const {
    glm::vec3 min = Min(), max = Max();
    return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x && point.y <= max.y &&
           point.z <= max.z;
}

void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    glm::vec3 min = Min(), max = Max();
    glm::vec3 first(matrix * glm::vec4(min, 1.0f));
    // Starts at a real corner; a default box would drag the origin into the result.
    Bounds result{first, glm::vec3(0.0f)};
    // Bits pick max for x, y, z: corner 5 (binary 101) is max.x, min.y, max.z.
    for (int corner = 1; corner < 8; ++corner) {
        glm::vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                        (corner & 4) ? max.z : min.z);
        result.Encapsulate(glm::vec3(matrix * glm::vec4(local, 1.0f)));
    }
    return result;
}

}  // namespace Platform
