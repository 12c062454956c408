/*
 * Shows a rising coin label whenever a fruit lands in a crate. `OnStart` hides the original label
 * and connects to the crates; each landing calls `ShowOver`, which copies the original, places it
 * on screen over the crate and tweens it to the target. The end of that move destroys the copy, so
 * `_shown` holds references that turn null by themselves.
 */
#include "game/features/plant_slots/coin_popups.hpp"

#include <string>

#include "backbone/economics/rewards/currency_reward.hpp"
#include "game/economy/user_reward_asset.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/text_label.hpp"

namespace Internal::Scripts::PlantSlots {

void CoinPopups::OnStart() {
    if (auto* original = _popup.Get()) original->SetActive(false);
    // Crates are collected once, at start; one created later is not followed.
    for (Platform::SceneObject* root : GetScene().RootObjects())
        for (FruitBox* box : root->GetComponentsInChildren<FruitBox>(true)) {
            // The callback holds a `Ref` instead of `this`, so a landing after this component is
            // gone finds null and does nothing.
            Platform::Ref<CoinPopups> self(this);
            _landings.push_back(box->FruitLanded.Connect([self](FruitBox& landed) {
                if (CoinPopups* popups = self.Get()) popups->ShowOver(landed);
            }));
        }
}

std::uint32_t CoinPopups::Amount() const {
    using Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward;
    // A missing reward, or one that is not a `CurrencyReward`, gives null here and so an amount of
    // 0.
    const auto* coins = _reward ? dynamic_cast<const CurrencyReward*>(_reward->Reward()) : nullptr;
    return coins ? coins->CurrencyVolume().Volume : 0;
}

// Finished popups stay in `_shown` as null references until the next `ShowOver` prunes them, so
// they are filtered out here.
std::vector<Platform::SceneObject*> CoinPopups::Popups() const {
    std::vector<Platform::SceneObject*> shown;
    for (const auto& popup : _shown)
        if (Platform::SceneObject* alive = popup.Get()) shown.push_back(alive);
    return shown;
}

void CoinPopups::ShowOver(const FruitBox& box) {
    const std::uint32_t amount = Amount();
    Platform::SceneObject* original = _popup.Get();
    Platform::Camera* camera = Platform::Camera::Main(GetScene());
    if (amount == 0 || !original || !camera) return;
    const glm::vec3 start =
        camera->WorldToScreenPoint(box.GetTransform().Position() + glm::vec3(0, kAboveCrate, 0));
    if (start.z <= 0.0f) return;  // the crate is behind the camera
    Platform::Scene& scene = GetScene();
    // Beside this object, which stays invisible (so that it never counts as a panel over the farm).
    Platform::Transform* layer = GetTransform().Parent();
    Platform::SceneObject& popup = scene.Instantiate(*original, layer ? layer : &GetTransform());
    popup.SetActive(true);
    if (auto* label = popup.GetComponent<Platform::TextLabel>()) label->SetText("+" + std::to_string(amount));
    Platform::Transform& node = popup.GetTransform();
    // The screen point's depth has served its purpose in the test above; the label itself lies
    // flat at z = 0.
    node.SetPosition({start.x, start.y, 0.0f});
    // To the balance (or straight up, without one), fading as it arrives.
    glm::vec3 end = {start.x, start.y + 400.0f, 0.0f};
    if (auto* target = _target.Get()) end = target->Position();
    end.z = 0.0f;
    Platform::Ref<Platform::SceneObject> shown(&popup);
    Platform::Tweens::Move(node, end, kRiseSeconds).OnComplete([shown] {
        if (Platform::SceneObject* gone = shown.Get()) gone->GetScene().Destroy(*gone);
    });
    // The fade waits 1.0 - 0.3 = 0.7 s and then takes 0.3 s, so it ends together with the move and
    // the label is already invisible when it is destroyed.
    if (auto* label = popup.GetComponent<Platform::TextLabel>())
        Platform::Tweens::Fade(*label, 0.0f, kFadeSeconds).SetDelay(kRiseSeconds - kFadeSeconds);
    // Pruning on each new popup keeps the list from growing with every fruit that lands.
    std::erase_if(_shown,
                  [](const Platform::Ref<Platform::SceneObject>& ref) { return ref.Get() == nullptr; });
    _shown.push_back(shown);
}

}  // namespace Internal::Scripts::PlantSlots
