#pragma once

#include "backbone/contents/i_saveable.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

/// A runtime object made by a creator (its model), whose identifier it carries.
class IContent : public virtual ISaveable {
public:
    /// Raised once, right after the model is set (inside the creator's `Create`).
    virtual Platform::Event<>& ModelSet() = 0;
    virtual ICreator* Model() const = 0;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
