#pragma once

#include "backbone/reactive/reactive.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace Internal::Scripts::Characters {
class Character;
}
namespace Internal::Scripts::Items {
class InteractableBase;
}

namespace Internal::Scripts::UI {

/// The root of every interaction button template. A tap (the template binds the UI button's
/// click to "HandleClick") runs the station's interaction for the character. Every change of
/// `IsInteractable` is pushed to the UI button; the first value is the template's own.
class InteractionButton : public Platform::Component {
public:
    void HandleClick();

    Platform::Ref<Items::InteractableBase> Item;
    Platform::Ref<Characters::Character> Interactor;
    Platform::Ref<Platform::Button> Button;
    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<bool> IsInteractable{true};

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("Button", &InteractionButton::Button);
    }

protected:
    void OnCreate() override;
};

}  // namespace Internal::Scripts::UI
