#pragma once

#include <typeindex>

#include "backbone/contents/identifiers/i_identified.hpp"

namespace TavrinGames::Kestrel::Stats {

/// Names a stat of one value type.
class IStatModel : public virtual Tavrin::Kestrel::Backbone::Identifiers::IIdentified {
public:
    /// The value type of the stats it names.
    virtual std::type_index ValueType() const = 0;
    /// Whether a rise of the stat counts as positive for the player (shown to readers only).
    virtual bool IsIncreasePositive() const = 0;
};

}  // namespace TavrinGames::Kestrel::Stats
