#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

/// An axis-aligned box given by its centre and its full size (not half extents).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
    glm::vec3 Extents() const { return size * 0.5f; }
    bool Contains(const glm::vec3& point) const;
    /// Grows the box to hold `point`.
    void Encapsulate(const glm::vec3& point);
    /// The box around this one after `matrix` (the box of its eight transformed corners).
    Bounds Transformed(const glm::mat4& matrix) const;

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, max - min};
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Platform
