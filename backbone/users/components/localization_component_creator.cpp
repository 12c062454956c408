/*
 * Supplies the factory step that makes a `LocalizationComponent` with no locale remembered yet;
 * the component's header includes the creator's, so both meet here.
 */
#include "backbone/users/components/localization_component_creator.hpp"

#include "backbone/users/components/localization_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

std::unique_ptr<BackBone::Contents::IContent> LocalizationComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<LocalizationComponent>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
