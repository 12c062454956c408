#pragma once

#include "game/features/pot/pot_minigame.hpp"
#include "game/ui/interactables/interactable.hpp"
#include "game/ui/pot_interaction_button.hpp"
#include "platform/async/task.hpp"
#include "platform/core/object.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

namespace Internal::Scripts::Features::Pot {

/// The pot as a station: a carried fruit goes into the liquid at a tap; the second one starts
/// the stirring game. Its button shows one icon per fruit in the pot.
class PotController : public Items::Interactable<UI::PotInteractionButton> {
public:
    /// At most two fruits are in the pot at once.
    static constexpr std::size_t kFruitsPerMix = 2;

    void Interact(Characters::Character* interactor) override;
    bool CanInteractWith(Characters::Character* interactor) override;

    /// The pot game must be on the same object: an authoring error, when the file loads.
    void Validate() override;

    /// The fruits in the pot, in the order they went in.
    const PotMinigame::FruitList& CurrentFruits() const { return _currentFruits; }
    PotMinigame* Minigame() const { return _potMinigame.Get(); }
    /// Lays a fruit in the pot without a character and without starting a mix (the kept farm's
    /// restore). Refuses, changing nothing, a fruit the pot can't float or a full pot.
    void PutFruit(Fruit::FruitView& fruit);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Interactable::DescribeFields(f);
        f.Add("_interactionButton", &PotController::_interactionButton).Required();
        f.Add("_filled", &PotController::_filled);
        f.Add("_stirred", &PotController::_stirred);
    }

protected:
    void OnStart() override;
    void CreateInteractionUI(Characters::Character* interactor) override;
    const Platform::TemplateRef<UI::PotInteractionButton>& GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    Platform::Task InteractAsync(Characters::Character* interactor);
    void Completion();
    void SyncIcons();

    Platform::TemplateRef<UI::PotInteractionButton> _interactionButton;
    Platform::Ref<PotMinigame> _potMinigame;
    PotMinigame::FruitList _currentFruits;
    // Optional: raised when the second fruit goes in, and when the stirring game ends.
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _filled = nullptr;
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _stirred = nullptr;
};

}  // namespace Internal::Scripts::Features::Pot
