#pragma once

#include "backbone/scriptable/providers/scriptable_provider.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Provides a flag.
class BoolProvider : public ScriptableProvider<bool> {
public:
    /// Assigns the negation of the current item, so every call changes it and raises
    /// `ItemChanged`; meant to be bound to controls in authored data.
    void Switch() { AssignItem(!Item()); }
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
