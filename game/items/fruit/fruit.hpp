#pragma once

#include "backbone/contents/content.hpp"
#include "game/items/fruit/fruit_creator.hpp"

namespace Internal::Scripts::Fruit {

/// One fruit's content; its kind is its model.
class Fruit : public Tavrin::Kestrel::BackBone::Contents::Content<FruitCreator> {
public:
    const RefiningMethod::IRefiningMethod& RefiningMethod() const;
    /// Not what stations test: they read the view's `isRefine`.
    bool IsRefined = false;
};

}  // namespace Internal::Scripts::Fruit
