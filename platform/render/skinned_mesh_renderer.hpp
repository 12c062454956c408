#pragma once

#include "platform/render/renderer.hpp"

namespace Platform {

/// A renderer of a deformable mesh: the character's body. It draws like a mesh renderer; its
/// node's animation controller (`Animator`) tells the drawing backend which motion to show.
/// Stations find it with `GetComponentInChildren<SkinnedMeshRenderer>()` to fade the
/// character through its own materials.
class SkinnedMeshRenderer : public Renderer {};

}  // namespace Platform
