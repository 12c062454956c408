#pragma once

#include <memory>

#include "backbone/reactive/reactive.hpp"
#include "game/items/fruit/fruit.hpp"
#include "game/items/fruit/fruit_refine_type.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Fruit {

/// A fruit in the world or in the hand: makes its `Fruit` from `_targetCreator` on creation and
/// shows the kind's default model under `_viewsContainer`, or the refined one once refined.
class FruitView : public Platform::Component {
public:
    FruitCreator* GetFruitCreator() const { return _targetCreator; }
    /// Replaces the shown model by the refined one. Fails with "Fruit should not be refined"
    /// (nothing changes) for a kind that can't be refined.
    void SetRefinedView();
    /// The model shown now (a child of the views container), or null.
    Platform::SceneObject* CurrentView() const { return _currentView.Get(); }

    void SetTargetCreator(FruitCreator* creator) { _targetCreator = creator; }
    void SetViewsContainer(Platform::Transform* container) { _viewsContainer = container; }

    /// The processing this fruit is meant for.
    Internal::Scripts::Fruit::FruitRefineType FruitRefineType = FruitRefineType::None;
    bool isRefine = false;
    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<std::shared_ptr<Fruit>> Target;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_viewsContainer", &FruitView::_viewsContainer);
        f.Add("_targetCreator", &FruitView::_targetCreator);
        f.Add("FruitRefineType", &FruitView::FruitRefineType);
        f.Add("isRefine", &FruitView::isRefine);
    }

protected:
    void OnCreate() override;

private:
    Platform::Transform& Container() const;

    Platform::Ref<Platform::Transform> _viewsContainer;
    FruitCreator* _targetCreator = nullptr;
    Platform::Ref<Platform::SceneObject> _currentView;
};

}  // namespace Internal::Scripts::Fruit
