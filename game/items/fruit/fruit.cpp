/*
 * Reads a fruit's refining rule from its kind, and throws when it has no kind.
 */
#include "game/items/fruit/fruit.hpp"

#include "platform/core/errors.hpp"

namespace Internal::Scripts::Fruit {

const RefiningMethod::IRefiningMethod& Fruit::RefiningMethod() const {
    if (!SpecificModel()) throw Platform::NullReferenceException();
    return SpecificModel()->RefiningMethod();
}

}  // namespace Internal::Scripts::Fruit
