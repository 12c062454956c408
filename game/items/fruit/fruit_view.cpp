/*
 * Creates the fruit's content and keeps at most one model instance that this view made. OnCreate
 * shows the default model, and SetRefinedView swaps it for the refined one.
 */
#include "game/items/fruit/fruit_view.hpp"

#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"

namespace Internal::Scripts::Fruit {

void FruitView::OnCreate() {
    if (!_targetCreator)
        throw Platform::NullReferenceException("FruitView on '" + Owner().Name() + "' has no _targetCreator");
    Target.SetValue(std::shared_ptr<Fruit>(_targetCreator->Create<Fruit>()));
    if (const auto* view = _targetCreator->DefaultView().Root())
        _currentView = &GetScene().Instantiate(*view, &Container());
}

void FruitView::SetRefinedView() {
    // Tested before any change, so a refused call leaves the flag and the model as they were.
    if (!_targetCreator || !_targetCreator->RefiningMethod().ShouldRefine())
        throw Platform::InvalidOperationException("Fruit should not be refined");
    isRefine = true;
    if (auto* current = _currentView.Get()) GetScene().Destroy(*current);
    // Cleared so that CurrentView() gives null when the rule has no refined template.
    _currentView = nullptr;
    if (const auto* refined = _targetCreator->RefiningMethod().RefinedView().Root())
        _currentView = &GetScene().Instantiate(*refined, &Container());
}

Platform::Transform& FruitView::Container() const {
    return _viewsContainer ? *_viewsContainer : GetTransform();
}

}  // namespace Internal::Scripts::Fruit
