#pragma once

#include "backbone/scriptable/providers/scriptable_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides a camera component.
class CameraProvider : public ScriptableProvider<Platform::Ref<Platform::Camera>> {};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
