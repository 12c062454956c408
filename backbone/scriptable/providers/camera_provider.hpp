#pragma once

#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "backbone/scriptable/providers/scriptable_provider.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides a camera component.
class CameraProvider : public ScriptableProvider<Platform::Ref<Platform::Camera>> {};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
