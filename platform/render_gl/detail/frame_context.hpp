#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {

class GlProgram;
struct RenderSettings;
struct WorldStats;

/// What every pass of one world drawing shares: the camera, the light and the chosen blob
/// shadows (as the lighting uniforms take them).
struct FrameContext {
    const RenderSettings* settings = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    std::vector<glm::vec4> blobs;  // centre (x, bottom, z) and strength
    std::vector<glm::vec2> radii;
    WorldStats* stats = nullptr;
};

/// Sets the light, haze and blob shadow uniforms that the lighting code of a program reads.
void SetLighting(const GlProgram& program, const FrameContext& frame);

}  // namespace Platform
