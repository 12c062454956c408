/*
 * Extends the station's button creation with one step that puts the station's icon on the new
 * button.
 */
#pragma once

#include <type_traits>

#include "game/ui/common_interaction_button.hpp"
#include "game/ui/interactables/interactable.hpp"
#include "platform/ui/image.hpp"

namespace Internal::Scripts::Items {

/// A station whose button shows the station's icon (`_interactionIcon`).
template <class TInteractionUi>
class CommonInteractable : public Interactable<TInteractionUi> {
    // CreateInteractionUI reads the button's Icon, which the plain button type lacks.
    static_assert(std::is_base_of_v<UI::CommonInteractionButton, TInteractionUi>,
                  "a common station's button is a CommonInteractionButton");

public:
    // Only stores the sprite: a button already on screen keeps its icon until the next one is
    // created.
    void SetInteractionIcon(const Platform::Sprite* icon) { _interactionIcon = icon; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Interactable<TInteractionUi>::DescribeFields(f);
        f.Add("_interactionIcon", &CommonInteractable::_interactionIcon);
    }

protected:
    void CreateInteractionUI(Characters::Character* interactor) override {
        // The base call must come first, since it creates the button that LastUi returns.
        Interactable<TInteractionUi>::CreateInteractionUI(interactor);
        if (auto* ui = this->LastUi())
            if (auto* icon = ui->Icon.Get()) icon->SetSprite(_interactionIcon);
    }

    const Platform::Sprite* _interactionIcon = nullptr;
};

}  // namespace Internal::Scripts::Items
