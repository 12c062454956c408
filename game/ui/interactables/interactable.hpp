#pragma once

#include <type_traits>

#include "backbone/scriptable/providers/transform_provider.hpp"
#include "game/characters/character.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::Items {

/// A station that shows a `TInteractionUi` button while the character is in its zone: the
/// button is created under the container `_uiParentProvider` names when the character enters,
/// shown only while `CanInteractWith` holds, and destroyed when the character leaves.
template <class TInteractionUi>
class Interactable : public InteractableBase {
    static_assert(std::is_base_of_v<UI::InteractionButton, TInteractionUi>,
                  "a station's button is an InteractionButton");

public:
    void UpdateInteractable() override { SetUiVisibility(CanInteractWith(CurrentInteractor())); }

    void HandleTriggerEnter(Characters::Character* triggerInteractor) override {
        if (_currentInteractor.Get() == triggerInteractor) return;
        _currentInteractor = triggerInteractor;
        CreateInteractionUI(triggerInteractor);
    }

    void HandleTriggerExit(Characters::Character* triggerInteractor) override {
        if (_currentInteractor.Get() != triggerInteractor)
            throw Platform::ArgumentException("Incorrect trigger interactor");
        _currentInteractor = nullptr;
        DestroyLastCreatedInteractionUI();
    }

    /// Shows or hides the last button; touches its object only when its own flag differs.
    void SetUiVisibility(bool visible) {
        TInteractionUi* ui = LastUi();
        if (!ui) return;
        if (ui->Owner().ActiveSelf() != visible) ui->Owner().SetActive(visible);
    }

    void DestroyLastCreatedInteractionUI() {
        if (TInteractionUi* ui = LastUi()) GetScene().Destroy(ui->Owner());
    }

    /// The button created last; none once it has been destroyed.
    TInteractionUi* LastUi() const { return _lastUi.Get(); }

    void SetUiParentProvider(Tavrin::Kestrel::Backbone::Scriptable::Providers::TransformProvider* provider) {
        _uiParentProvider = provider;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_uiParentProvider", &Interactable::_uiParentProvider);
    }

protected:
    Characters::Character* CurrentInteractor() const { return _currentInteractor.Get(); }

    virtual const Platform::TemplateRef<TInteractionUi>& GetInteractionButtonTemplate() const = 0;

    virtual void CreateInteractionUI(Characters::Character* interactor) {
        Platform::Transform* parent = _uiParentProvider ? _uiParentProvider->Item().Get() : nullptr;
        // A button outside the UI layer would float in the world: refuse it.
        if (!parent)
            throw Platform::InvalidOperationException(
                "Station on '" + Owner().Name() +
                "': _uiParentProvider names no UI container for its button");
        TInteractionUi& ui = GetInteractionButtonTemplate().Instantiate(GetScene(), parent);
        ui.Interactor = interactor;
        ui.Item = this;
        _lastUi = &ui;
    }

private:
    Platform::Ref<Characters::Character> _currentInteractor;
    Tavrin::Kestrel::Backbone::Scriptable::Providers::TransformProvider* _uiParentProvider = nullptr;
    Platform::Ref<TInteractionUi> _lastUi;
};

}  // namespace Internal::Scripts::Items
