/*
 * Matches a refiner to the rule by comparing creator addresses.
 */
#include "game/items/fruit/refining_method/common_refining.hpp"

#include "game/items/refiners/refiner_creator.hpp"

namespace Internal::Scripts::Fruit::RefiningMethod {

// The null test keeps an unset creator from matching a refiner whose model is null.
bool CommonRefining::CanRefineBy(const Items::Refiners::Refiner& refiner) const {
    return _targetCreator && refiner.Model() == _targetCreator;
}

}  // namespace Internal::Scripts::Fruit::RefiningMethod
