/*
 * Supplies a kind's refining rule and its Fruit contents. The constructor and the setter both fall
 * back to NoRefining, because RefiningMethod() dereferences the pointer without a test.
 */
#include "game/items/fruit/fruit_creator.hpp"

#include "game/items/fruit/fruit.hpp"
#include "game/items/fruit/refining_method/common_refining.hpp"

namespace Internal::Scripts::Fruit {

FruitCreator::FruitCreator() : _refiningMethod(std::make_shared<RefiningMethod::NoRefining>()) {}

void FruitCreator::SetRefiningMethod(std::shared_ptr<RefiningMethod::IRefiningMethod> method) {
    _refiningMethod = method ? std::move(method) : std::make_shared<RefiningMethod::NoRefining>();
}

// Callers get the base type; the object is a Fruit.
std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> FruitCreator::CreateConcreteInstance() const {
    return std::make_unique<Fruit>();
}

}  // namespace Internal::Scripts::Fruit
