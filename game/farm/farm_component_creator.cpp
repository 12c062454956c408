/*
 * Makes the empty `FarmComponent` a profile starts from; including the component's header here
 * keeps it out of the creator's own header.
 */
#include "game/farm/farm_component_creator.hpp"

#include "game/farm/farm_component.hpp"

namespace Internal::Scripts::Farm {

std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> FarmComponentCreator::CreateConcreteInstance()
    const {
    return std::make_unique<FarmComponent>();
}

}  // namespace Internal::Scripts::Farm
