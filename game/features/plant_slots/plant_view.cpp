/*
 * Runs a plant's cycle of harvest and regrowth. A tap fades the character out and starts the
 * minigame; its callback fades the character back in, sends the fruits to the slot's box and
 * starts the countdown. OnUpdate then counts `timer` down and makes the plant ready again.
 * `_isCooldown` marks which half of the cycle the plant is in, and ShowFruit keeps the model in
 * step with it.
 */
#include "game/features/plant_slots/plant_view.hpp"

#include <cmath>
#include <string>

#include "game/characters/character_current_item.hpp"
#include "game/events/raise_authored.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/minigames/minigame_base.hpp"
#include "game/minigames/staging.hpp"
#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"

namespace Internal::Scripts::Items::Plants {

void PlantView::Validate() {
    const char* missing = !_creator             ? "_creator"
                          : !_minigame.Get()    ? "_minigame"
                          : !_interactionButton ? "_interactionButton"
                                                : nullptr;
    // Only the first missing field is named: with both `_creator` and `_minigame` unset, the error
    // says `_creator`.
    if (missing) throw Platform::AuthoringError(missing, "must be set");
}

void PlantView::OnCreate() {
    // A plant made in code is never loaded: its kind is still needed here.
    if (!_creator)
        throw Platform::InvalidOperationException("PlantView on '" + Owner().Name() +
                                                  "': field '_creator' must be set");
    Target.SetValue(_creator->Create<Plant>());
    duration = Platform::TimeSpanFromSeconds(_duration);
}

void PlantView::ShowFruit(bool ripe) {
    // A repeated call must not restart the growth tween. `_showsFruit` starts true, so the first
    // call to get past here is one that hides the fruit, while the nodes still have their authored
    // sizes.
    if (_showsFruit == ripe) return;
    _showsFruit = ripe;
    // The authored sizes, taken while the fruit is still on (the kept farm may hide it first).
    if (_ripeScales.size() != _ripeFruit.size()) {
        // Measured again only when the counts differ; later calls must not take a size from the
        // middle of a growth tween as the full one.
        _ripeScales.clear();
        for (const auto& ref : _ripeFruit)
            _ripeScales.push_back(ref.Get() ? ref.Get()->GetTransform().LocalScale() : glm::vec3(1.0f));
    }
    // The fruit swells back from a bud as the plant gets ready.
    constexpr float kBud = 0.2f;
    constexpr double kGrowSeconds = 0.6;
    for (std::size_t i = 0; i < _ripeFruit.size(); ++i) {
        Platform::SceneObject* fruit = _ripeFruit[i].Get();
        if (!fruit) continue;
        Platform::Transform& node = fruit->GetTransform();
        glm::vec3 full = i < _ripeScales.size() ? _ripeScales[i] : glm::vec3(1.0f);
        // A growth tween still running would go on writing the scale over the one set below.
        Platform::Tweens::Kill(node);
        if (ripe) {
            // A fruit authored at scale 0.5 starts at 0.1 and swells back to 0.5 over 0.6 seconds.
            node.SetLocalScale(full * kBud);
            fruit->SetActive(true);
            Platform::Tweens::Scale(node, full, kGrowSeconds);
        } else {
            // The killed tween may have stopped halfway, so the full size is put back before
            // hiding.
            node.SetLocalScale(full);
            fruit->SetActive(false);
        }
    }
}

void PlantView::Interact(Characters::Character* interactor) {
    if (!interactor) return;
    // The body and the carried fruit are remembered here because the fade back in happens later,
    // in MinigameFinish, which isn't given the character.
    _skinnedRenderer = interactor->Owner().GetComponentInChildren<Platform::SkinnedMeshRenderer>(true);
    // Without this, renderers from the previous harvest would be faded along with the new ones.
    _fruitInArm.clear();
    Fruit::FruitView* fruit = nullptr;
    if (auto* hand = interactor->CurrentItem(); hand && hand->TryGetFruit(fruit))
        for (Platform::MeshRenderer* renderer :
             fruit->Owner().GetComponentsInChildren<Platform::MeshRenderer>(true))
            _fruitInArm.emplace_back(renderer);
    StartMinigame();
}

void PlantView::AssignParentSlot(::PlantSlot* slot) {
    _currentSlot = slot;
}

::PlantSlot* PlantView::CurrentSlot() const {
    return _currentSlot.Get();
}

void PlantView::StartMinigame() {
    CharacterFadeOut(0.0f);
    if (auto* minigame = _minigame.Get())
        minigame->StartGame(LastUi(), [self = Platform::Ref<PlantView>(this)](int fruitCount) {
            // The plant can be destroyed while the minigame runs, for example when its slot is
            // cleared; the result is then dropped.
            if (PlantView* plant = self.Get()) plant->MinigameFinish(fruitCount);
        });
}

void PlantView::CharacterFadeOut(float endValue) {
    for (const auto& ref : _fruitInArm)
        if (Platform::MeshRenderer* renderer = ref.Get())
            Platform::Tweens::Fade(*renderer, endValue, MiniGames::Staging::kFadeSeconds);
    if (Platform::SkinnedMeshRenderer* body = _skinnedRenderer.Get())
        Platform::Tweens::Fade(*body, endValue, MiniGames::Staging::kFadeSeconds);
}

void PlantView::MinigameFinish(int fruitCount) {
    CharacterFadeOut(1.0f);
    ::PlantSlot* slot = _currentSlot.Get();
    if (slot && slot->FruitBox()) slot->FruitBox()->SpawnFruit(_minigame->GetFruitTemplate(), fruitCount);
    // The regrowth as it stands now: a faster one shortens this countdown, not a running one.
    const Platform::TimeSpan next =
        _regrowthScale == 1.0f ? duration
                               : Platform::TimeSpanFromMilliseconds(
                                     std::round(Platform::TotalSeconds(duration) * _regrowthScale * 1000.0));
    // The button and `timer` start from the same span. With a duration of 70 seconds and a scale
    // of 0.5 that is 35000 ms, so `timer` becomes 35.
    timer = static_cast<float>(Platform::TotalSeconds(next));
    if (auto* ui = LastUi()) ui->SetTimeLeft(next);
    _isCooldown = true;
    ShowFruit(false);
    Events::RaiseAuthored(_harvestReported);
}

void PlantView::SetRegrowthScale(float scale) {
    // Never longer than authored: the kept farm holds no countdown beyond `_duration`.
    if (!std::isfinite(scale) || !(scale > 0.0f) || scale > 1.0f)
        throw Platform::ArgumentOutOfRangeException("PlantView on '" + Owner().Name() +
                                                    "': a regrowth scale of " + std::to_string(scale) +
                                                    " is not above 0 and at most 1");
    // Only stored here; MinigameFinish reads it when the next countdown starts.
    _regrowthScale = scale;
}

void PlantView::ResumeRegrowth(float seconds) {
    // Written as a negated comparison so that NaN also counts as no time left.
    if (!(seconds > 0.0f)) {
        // The plant isn't made ready here: a zero timer lets OnUpdate do it, so the minigame, the
        // fruit and the button are reset in one place.
        if (_isCooldown) timer = 0.0f;
        return;
    }
    timer = seconds;
    _isCooldown = true;
    ShowFruit(false);
    if (auto* ui = LastUi())
        ui->SetTimeLeft(Platform::TimeSpanFromMilliseconds(std::round(static_cast<double>(timer) * 1000.0)));
}

void PlantView::OnUpdate() {
    if (!_isCooldown) return;
    timer -= static_cast<float>(GetScene().GetTime().DeltaTime());
    // There may be no button at the moment; the countdown goes on without it and only the display
    // is skipped.
    auto* ui = LastUi();
    if (ui)
        ui->SetTimeLeft(Platform::TimeSpanFromMilliseconds(std::round(static_cast<double>(timer) * 1000.0)));
    if (timer <= 0.0f) {
        if (auto* minigame = _minigame.Get()) minigame->ResetMinigame();
        // Ends the countdown, so the steps in this block run once for each regrowth.
        _isCooldown = false;
        ShowFruit(true);
        if (ui) ui->ResetButton();
    }
}

}  // namespace Internal::Scripts::Items::Plants
