/*
 * Builds the profile's stats container from the component creator's stats creator when the
 * model-set event fires, then hands it out by reference. The constructor only subscribes, so there
 * is no container until the model arrives.
 */
#include "backbone/stats/components/stats_component.hpp"

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

using ::TavrinGames::Kestrel::Stats::StatsContainer;

StatsComponent::StatsComponent() {
    ModelSet().Subscribe([this] { MakeStats(); });
}

StatsComponent::~StatsComponent() = default;

void StatsComponent::MakeStats() {
    auto* creator = SpecificModel()->StatsCreator();
    // Checked before anything is made, so a creator left without its stats creator fails here with
    // an identifier in the message, and `_stats` stays as it was.
    if (!creator)
        throw Platform::NullReferenceException("Stats component creator \"" + Id().ToString() +
                                               "\" has no stats container creator");
    _stats = creator->Create<StatsContainer>();
}

StatsContainer& StatsComponent::Stats() const {
    if (!_stats) throw Platform::InvalidOperationException("The stats component has no model: no stats yet");
    return *_stats;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
