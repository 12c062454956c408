#pragma once

#include "platform/render/renderer.hpp"

namespace Platform {

/// A renderer of a rigid mesh (fruit, crates, pots, the liquid surface).
class MeshRenderer : public Renderer {};

}  // namespace Platform
