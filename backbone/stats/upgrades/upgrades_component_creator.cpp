/*
 * Makes a blank upgrades component, which fills itself once its model is set and its user is
 * assigned.
 */
#include "backbone/stats/upgrades/upgrades_component_creator.hpp"

#include "backbone/stats/upgrades/upgrades_component.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

std::unique_ptr<Kestrel::BackBone::Contents::IContent> UpgradesComponentCreator::CreateConcreteInstance()
    const {
    return std::make_unique<UpgradesComponent>();
}

}  // namespace Tavrin::Orchardly::Users::Upgrades
