/*
 * Supplies the factory step that makes a `NicknameComponent` whose nickname is absent until set or
 * loaded.
 */
#include "backbone/users/components/nickname_component_creator.hpp"

#include "backbone/users/components/nickname_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

std::unique_ptr<BackBone::Contents::IContent> NicknameComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<NicknameComponent>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
