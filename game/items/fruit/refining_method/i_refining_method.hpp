#pragma once

#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::Items::Refiners {
class Refiner;
}

namespace Internal::Scripts::Fruit::RefiningMethod {

/// The refining rule of a fruit kind, stored inside its `FruitCreator`.
class IRefiningMethod {
public:
    virtual ~IRefiningMethod() = default;
    /// The template of the refined model; empty when the kind can't be refined.
    virtual const Platform::TemplateRef<>& RefinedView() const = 0;
    virtual bool ShouldRefine() const = 0;
    virtual bool CanRefineBy(const Items::Refiners::Refiner& refiner) const = 0;
};

}  // namespace Internal::Scripts::Fruit::RefiningMethod
