/*
 * Supplies the factory step that makes a `TutorialComponent`, neither started nor finished; the
 * component's header includes the creator's, hence the separate source.
 */
#include "backbone/users/components/specific/tutorial/tutorial_component_creator.hpp"

#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial {

std::unique_ptr<BackBone::Contents::IContent> TutorialComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<TutorialComponent>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial
