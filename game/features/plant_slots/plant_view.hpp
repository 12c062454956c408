#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "backbone/reactive/reactive.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/minigames/minigame_base.hpp"
#include "game/ui/interactables/common_interactable.hpp"
#include "game/ui/timer_interaction_button.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/template_ref.hpp"
#include "platform/time/time_span.hpp"

class PlantSlot;

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

namespace Platform {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace Platform

namespace Internal::Scripts::Items::Plants {

/// A growing plant. A tap on its button while it is grown starts its minigame; the fruits won
/// drop into its slot's box and the plant regrows for `_duration` seconds, the countdown shown
/// on its button.
class PlantView : public CommonInteractable<UI::TimerInteractionButton> {
public:
    static constexpr int kDefaultDurationSeconds = 70;

    void Interact(Characters::Character* interactor) override;
    /// The button shows whenever the character is near; during regrowth it takes no taps.
    bool CanInteractWith(Characters::Character* interactor) override {
        (void)interactor;
        return true;
    }

    MiniGames::MinigameBase* Minigame() const { return _minigame.Get(); }
    void AssignParentSlot(::PlantSlot* slot);
    ::PlantSlot* CurrentSlot() const;
    void StartMinigame();

    bool IsCooldown() const { return _isCooldown; }
    /// Seconds of regrowth left.
    float Timer() const { return timer; }
    Platform::TimeSpan Duration() const { return duration; }
    /// The authored regrowth time in seconds (a template's too, which is never created).
    int RegrowthSeconds() const { return _duration; }

    /// The share of `_duration` the next regrowth lasts (1: all of it; a faster regrowth is
    /// less). A countdown already running keeps its length.
    float RegrowthScale() const { return _regrowthScale; }
    /// Refuses a scale not above 0 or above 1 (argument out of range), changing nothing.
    void SetRegrowthScale(float scale);

    /// The plant kind.
    PlantCreator* Creator() const { return _creator; }
    /// Sets the regrowth left (the kept farm's restore, time passed while away): more than 0
    /// regrows for that long, showing the countdown; 0 or less lets a regrowing plant be ready
    /// at its next frame, and leaves a grown one as it is.
    void ResumeRegrowth(float seconds);

    void SetCreator(PlantCreator* creator) { _creator = creator; }
    void SetMinigame(MiniGames::MinigameBase* minigame) { _minigame = minigame; }
    /// The fruit the model shows while grown: hidden while the plant regrows, grown back when
    /// it is ready (optional; a plant without it looks the same throughout).
    void SetRipeFruit(std::vector<Platform::Ref<Platform::SceneObject>> fruit) {
        _ripeFruit = std::move(fruit);
    }
    /// Whether the model shows its fruit (false only while it regrows, when it has fruit to hide).
    bool ShowsFruit() const { return _showsFruit; }
    void SetInteractionButton(Platform::TemplateRef<UI::TimerInteractionButton> button) {
        _interactionButton = std::move(button);
    }

    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<std::shared_ptr<Plant>> Target;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        CommonInteractable::DescribeFields(f);
        f.Add("_interactionButton", &PlantView::_interactionButton);
        f.Add("_creator", &PlantView::_creator);
        f.Add("_minigame", &PlantView::_minigame);
        f.Add("_duration", &PlantView::_duration);
        f.Add("_harvestReported", &PlantView::_harvestReported);
        f.Add("_ripeFruit", &PlantView::_ripeFruit);
    }

    /// Every editor-set part must be set: an authoring error naming the field, when the file loads.
    void Validate() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    const Platform::TemplateRef<UI::TimerInteractionButton>& GetInteractionButtonTemplate() const override {
        return _interactionButton;
    }

private:
    void MinigameFinish(int fruitCount);
    void CharacterFadeOut(float endValue);
    void ShowFruit(bool ripe);

    Platform::TemplateRef<UI::TimerInteractionButton> _interactionButton;
    PlantCreator* _creator = nullptr;
    Platform::Ref<MiniGames::MinigameBase> _minigame;
    int _duration = kDefaultDurationSeconds;
    Platform::TimeSpan duration{0};
    float timer = 0.0f;
    bool _isCooldown = false;
    Platform::Ref<Platform::SkinnedMeshRenderer> _skinnedRenderer;
    Platform::Ref<::PlantSlot> _currentSlot;
    std::vector<Platform::Ref<Platform::MeshRenderer>> _fruitInArm;
    // Optional authored event, raised once the minigame reported and the fruits are on their way.
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _harvestReported = nullptr;
    // Optional authored look: the model's fruit, bare while regrowing.
    std::vector<Platform::Ref<Platform::SceneObject>> _ripeFruit;
    std::vector<glm::vec3> _ripeScales;
    bool _showsFruit = true;
    float _regrowthScale = 1.0f;
};

}  // namespace Internal::Scripts::Items::Plants
