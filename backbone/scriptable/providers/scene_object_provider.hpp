#pragma once

#include "backbone/scriptable/providers/scriptable_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/scene_object.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides a scene object.
class SceneObjectProvider : public ScriptableProvider<Platform::Ref<Platform::SceneObject>> {};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
