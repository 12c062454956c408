/*
 * Makes a blank audio component, whose cells hold their own defaults until the model is set.
 */
#include "backbone/users/components/audio_settings_component_creator.hpp"

#include "backbone/users/components/audio_settings_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

std::unique_ptr<BackBone::Contents::IContent> AudioSettingsComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<AudioSettingsComponent>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
