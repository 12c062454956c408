/*
 * Creates the settings component without passing the initial vibration value, which the component
 * reads from its model later.
 */
#include "game/haptics/haptics_settings_component_creator.hpp"

#include "game/haptics/haptics_settings_component.hpp"

namespace Orchardly::Game::Haptics {

std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent>
HapticsSettingsComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<HapticsSettingsComponent>();
}

}  // namespace Orchardly::Game::Haptics
