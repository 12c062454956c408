/*
 * Stands in for a real station and records what the interaction system does to it. Tests set
 * `canInteract` to open or close it, then read `interactions` and `updates` to see which
 * characters used it and how often it was refreshed. The button comes from a template, set either
 * by the scene data or in code.
 */
#pragma once

#include <vector>

#include "game/characters/character.hpp"
#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace OrchardlyTest {

/// A station for tests: usable while `canInteract` holds; records every interaction.
class TestStation
    : public Internal::Scripts::Items::CommonInteractable<Internal::Scripts::UI::CommonInteractionButton> {
public:
    void Interact(Internal::Scripts::Characters::Character* interactor) override {
        interactions.push_back(interactor);
    }
    bool CanInteractWith(Internal::Scripts::Characters::Character* interactor) override {
        (void)interactor;
        // The answer is the same for every character and is read afresh on each call, so a test
        // can flip it in the middle of a scene.
        return canInteract;
    }
    void UpdateInteractable() override {
        ++updates;
        // The base still does its own update; the count is only added in front of it.
        CommonInteractable::UpdateInteractable();
    }
    void SetInteractionButton(Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton> button) {
        _interactionButton = std::move(button);
    }

    bool canInteract = true;
    int updates = 0;
    std::vector<Internal::Scripts::Characters::Character*> interactions;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        // These names are the keys under which scene data sets the fields. The two recording
        // members are left out, so they start empty in each loaded scene.
        f.Add("_interactionButton", &TestStation::_interactionButton);
        f.Add("canInteract", &TestStation::canInteract);
    }

protected:
    const Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton>&
    GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    Platform::TemplateRef<Internal::Scripts::UI::CommonInteractionButton> _interactionButton;
};

}  // namespace OrchardlyTest
