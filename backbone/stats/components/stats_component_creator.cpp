/*
 * Makes the bare component, whose container follows when its model is set; defined out of line
 * because the component's header includes the creator's.
 */
#include "backbone/stats/components/stats_component_creator.hpp"

#include "backbone/stats/components/stats_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

std::unique_ptr<BackBone::Contents::IContent> StatsComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<StatsComponent>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
