#pragma once

#include "backbone/scriptable/providers/scriptable_provider.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/object.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides the scene's audio listener component.
class AudioListenerProvider : public ScriptableProvider<Platform::Ref<Platform::AudioListener>> {};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
