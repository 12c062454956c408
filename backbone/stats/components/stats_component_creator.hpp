/*
 * Carries the reference from which a stats component makes its container. It is filled through the
 * field description or by the setter, and the component reads it when its own model is set.
 */
#pragma once

#include <memory>

#include "backbone/users/components/user_component_creator.hpp"

namespace TavrinGames::Kestrel::Stats {
// A forward declaration is enough, since only a pointer is kept here.
class StatsContainerCreator;
}

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Creator of the stats component; "_statsCreator" makes its container.
class StatsComponentCreator : public UserComponentCreator {
public:
    ::TavrinGames::Kestrel::Stats::StatsContainerCreator* StatsCreator() const { return _statsCreator; }
    /// For creators made in code.
    void SetStatsCreator(::TavrinGames::Kestrel::Stats::StatsContainerCreator* creator) {
        // Not owned, so it must stay alive until the component has used it. Null is accepted here
        // and refused only when the component makes its stats.
        _statsCreator = creator;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
        f.Add("_statsCreator", &StatsComponentCreator::_statsCreator);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    ::TavrinGames::Kestrel::Stats::StatsContainerCreator* _statsCreator = nullptr;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
