#pragma once

#include <memory>

#include "backbone/stats/components/stats_component_creator.hpp"
#include "backbone/stats/stats_container.hpp"
#include "backbone/users/components/user_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Gives the profile its stats container, made with the creator's stats creator when the model
/// is set. Stats are not saved: every start rebuilds them at their initial values, and the
/// owners of modifiers (the upgrades) apply theirs again; the payload is empty.
class StatsComponent : public UserComponent<StatsComponentCreator> {
public:
    StatsComponent();
    ~StatsComponent() override;

    /// The container; it exists once the model is set and is never replaced. Without a model,
    /// reading it fails with an invalid-operation error.
    ::TavrinGames::Kestrel::Stats::StatsContainer& Stats() const;

    /// `Stats().Find(model)`.
    template <class TValue>
    ::TavrinGames::Kestrel::Stats::Stat<TValue>& Find(
        const ::TavrinGames::Kestrel::Stats::StatModel<TValue>* model) const {
        return Stats().Find(model);
    }

private:
    void MakeStats();

    std::unique_ptr<::TavrinGames::Kestrel::Stats::StatsContainer> _stats;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
