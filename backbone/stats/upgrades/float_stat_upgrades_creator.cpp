/*
 * Makes the float upgrades object, out of line because that class's header includes this
 * creator's.
 */
#include "backbone/stats/upgrades/float_stat_upgrades_creator.hpp"

#include "backbone/stats/upgrades/float_stat_upgrades.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

std::unique_ptr<Kestrel::BackBone::Contents::IContent> FloatStatUpgradesCreator::CreateConcreteInstance()
    const {
    return std::make_unique<FloatStatUpgrades>();
}

}  // namespace Tavrin::Orchardly::Users::Upgrades
