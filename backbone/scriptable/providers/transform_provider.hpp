#pragma once

#include "backbone/scriptable/providers/scriptable_provider.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/transform.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides a scene node's transform.
class TransformProvider : public ScriptableProvider<Platform::Ref<Platform::Transform>> {};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
