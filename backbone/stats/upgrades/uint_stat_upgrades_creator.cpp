/*
 * Makes a blank unsigned upgrade, out of the creator's header because the upgrade's own header
 * includes that one.
 */
#include "backbone/stats/upgrades/uint_stat_upgrades_creator.hpp"

#include "backbone/stats/upgrades/uint_stat_upgrades.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

std::unique_ptr<Kestrel::BackBone::Contents::IContent> UintStatUpgradesCreator::CreateConcreteInstance()
    const {
    return std::make_unique<UintStatUpgrades>();
}

}  // namespace Tavrin::Orchardly::Users::Upgrades
