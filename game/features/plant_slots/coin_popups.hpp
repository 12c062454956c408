#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/features/plant_slots/fruit_box.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Orchardly::Game::Economy {
class UserRewardAsset;
}

namespace Internal::Scripts::PlantSlots {

/// The coins a fruit pays, seen: each fruit that lands in a crate of the scene shows the
/// reward's amount ("+5") rising from the crate to the coin balance, where it fades. Only a
/// view: the reward itself is paid by the drop's authored event.
///
///     {"_type": "CoinPopups", "_reward": "<reward asset>", "_popup": "Canvas/CoinPopups/Coin",
///      "_target": "Canvas/CoinBalance:RectTransform"}
class CoinPopups : public Platform::Component {
public:
    static constexpr double kRiseSeconds = 1.0;
    static constexpr double kFadeSeconds = 0.3;
    /// How far above the crate's floor the coins start, in metres.
    static constexpr float kAboveCrate = 0.9f;

    /// The amount one fruit pays; 0 for a reward that pays no coins (then nothing shows).
    std::uint32_t Amount() const;
    /// Shows one popup over `box` now.
    void ShowOver(const FruitBox& box);
    /// What the authored fields say, for popups made in code.
    void SetReward(Orchardly::Game::Economy::UserRewardAsset* reward) { _reward = reward; }
    void SetPopup(Platform::SceneObject* popup) { _popup = popup; }
    void SetTarget(Platform::RectTransform* target) { _target = target; }
    /// The popups rising now.
    std::vector<Platform::SceneObject*> Popups() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_reward", &CoinPopups::_reward);
        f.Add("_popup", &CoinPopups::_popup).Required();
        f.Add("_target", &CoinPopups::_target);
    }

protected:
    /// Follows every crate of the scene.
    void OnStart() override;

private:
    Orchardly::Game::Economy::UserRewardAsset* _reward = nullptr;
    // The hidden original every popup is a copy of: a text label.
    Platform::Ref<Platform::SceneObject> _popup;
    Platform::Ref<Platform::RectTransform> _target;
    std::vector<Platform::Event<FruitBox&>::Connection> _landings;
    std::vector<Platform::Ref<Platform::SceneObject>> _shown;
};

}  // namespace Internal::Scripts::PlantSlots
