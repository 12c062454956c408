#pragma once

#include "backbone/scriptable/providers/scriptable_provider.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides a 32-bit floating-point number.
class FloatProvider : public ScriptableProvider<float> {};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
