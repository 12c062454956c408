/*
 * Provides the two refining rules a fruit kind can hold, one that allows refining and one that
 * refuses it. Callers ask ShouldRefine() first and then use RefinedView(), so they need not know
 * which rule they have.
 */
#pragma once

#include "game/items/fruit/refining_method/i_refining_method.hpp"

namespace Internal::Scripts::Items::Refiners {
// A forward declaration is enough here, since the header only handles pointers to it.
class RefinerCreator;
}

namespace Internal::Scripts::Fruit::RefiningMethod {

/// Refinable by one kind of refiner, into `_refinedView`.
class CommonRefining : public IRefiningMethod {
public:
    const Platform::TemplateRef<>& RefinedView() const override { return _refinedView; }
    bool ShouldRefine() const override { return true; }
    /// True exactly when the refiner was made by `_targetCreator`.
    bool CanRefineBy(const Items::Refiners::Refiner& refiner) const override;

    Items::Refiners::RefinerCreator* TargetCreator() const { return _targetCreator; }
    void SetTargetCreator(Items::Refiners::RefinerCreator* creator) { _targetCreator = creator; }
    void SetRefinedView(Platform::TemplateRef<> view) { _refinedView = std::move(view); }

    // Not owned; while null, CanRefineBy answers false although ShouldRefine() stays true.
    Items::Refiners::RefinerCreator* _targetCreator = nullptr;
    Platform::TemplateRef<> _refinedView;
};

/// Not refinable at all.
class NoRefining : public IRefiningMethod {
public:
    const Platform::TemplateRef<>& RefinedView() const override { return _none; }
    bool ShouldRefine() const override { return false; }
    bool CanRefineBy(const Items::Refiners::Refiner&) const override { return false; }

private:
    // RefinedView() returns a reference, so the rule needs a member that lives as long as it does.
    Platform::TemplateRef<> _none;
};

}  // namespace Internal::Scripts::Fruit::RefiningMethod
