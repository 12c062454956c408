#pragma once

#include <glm/vec3.hpp>

#include "platform/core/color.hpp"

namespace Platform {

/// The light and air of the drawn world: a pale sky, one soft sun, a sky-and-ground ambient
/// light, blob shadows and a haze towards the horizon. The defaults are the farm's look.
struct RenderSettings {
    Color skyTop{0.58f, 0.79f, 0.95f, 1.0f};
    Color skyHorizon{0.9f, 0.95f, 0.98f, 1.0f};
    /// Direction the sunlight travels (from the sun into the scene).
    glm::vec3 lightDirection{0.45f, -0.8f, 0.55f};
    Color lightColor{0.62f, 0.6f, 0.54f, 1.0f};
    Color ambientSky{0.56f, 0.6f, 0.68f, 1.0f};
    Color ambientGround{0.46f, 0.44f, 0.38f, 1.0f};
    /// How dark a blob shadow is right under an object standing on the ground (0..1).
    float shadowStrength = 0.7f;
    /// Distance from the camera where the haze starts and where it hides everything.
    float fogStart = 18.0f;
    float fogEnd = 60.0f;
    /// Surfaces are lit per face (the low-poly look) rather than smoothly.
    bool flatShading = true;
    /// Over 1: the world is drawn into a multisampled framebuffer of the renderer's own,
    /// resolved into the bound one, and the UI drawn over it (a window without multisampling
    /// of its own opens quicker and still shows smooth edges).
    int worldSamples = 0;
    /// Without `worldSamples`: the world drawn into a picture of its own, its edges smoothed
    /// by a filter as it is copied into the bound framebuffer, the UI drawn after it. On a
    /// software GL it costs about what 4x multisampling does (see docs/rendering.md).
    bool smoothEdges = false;
    /// Waits for the GL at the end of every pass, so `GlRenderer::Passes()` tells where the
    /// drawing went (for measuring: it stalls the pipeline).
    bool finishEachPass = false;
};

}  // namespace Platform
