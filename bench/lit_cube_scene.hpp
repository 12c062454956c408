#pragma once

// The benchmarks' baseline scene: one lit box filling a third of the picture, nothing else.

#include <glm/vec2.hpp>

#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/screen.hpp"

namespace Orchardly::Bench {

/// Fills an empty scene with the lit cube seen from its camera, on a screen of `size`.
inline void BuildLitCube(Platform::Scene& scene, glm::ivec2 size) {
    Platform::Screen::Of(scene).SetSize(size.x, size.y);
    Platform::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -4});
    camera.AddComponent<Platform::Camera>();
    auto& box = scene.CreateObject("Box").AddComponent<Platform::MeshRenderer>();
    Platform::MeshShape shape;
    shape.kind = Platform::MeshKind::Box;
    box.SetShape(shape);
}

}  // namespace Orchardly::Bench
