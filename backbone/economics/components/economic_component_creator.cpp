/*
 * Creates the wallet component for its creator; the new object holds no wallet until its model is
 * set.
 */
#include "backbone/economics/components/economic_component_creator.hpp"

#include "backbone/economics/components/economic_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

std::unique_ptr<BackBone::Contents::IContent> EconomicComponentCreator::CreateConcreteInstance() const {
    return std::make_unique<EconomicComponent>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
