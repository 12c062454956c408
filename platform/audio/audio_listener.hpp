#pragma once

#include "platform/scene/component.hpp"

namespace Platform {

/// Where the scene is heard from (the node's pose); one per scene.
class AudioListener : public Component {};

}  // namespace Platform
