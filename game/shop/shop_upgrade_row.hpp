#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Button;
class TextLabel;
}  // namespace Platform
namespace Tavrin::Orchardly::Users::Upgrades {
class IStatUpgrades;
}

namespace Orchardly::Game::Shop {

class ShopPanel;

/// One upgrade in the shop: its title, current level, the next level's effect and price, and
/// a buy button (its click bound to "Buy"). The button (through a `UiGroup` on its object) is
/// greyed out while the coins don't
/// cover the price but still takes a tap, which the panel answers with its message; at the
/// highest level the row says so instead of offering a price. The next level's effect is the
/// shop's percentage or amount, unless the title's key with `kOwnEffectSuffix` has a text of its
/// own ("shop.upgrade.regrowth.next_effect": "Next level: {0}%" for a change that lowers the
/// stat, shown with its sign), filled the same way. The same row sells one of the panel's
/// seedlings (`BindSeedling`): its name, how many the inventory holds and its price, or, while
/// the farm's level is too low, the level that unlocks it and no buy button.
class ShopUpgradeRow : public Platform::Component {
public:
    static constexpr float kGreyedAlpha = 0.4f;
    static constexpr const char* kOwnEffectSuffix = ".next_effect";

    /// Set by the panel that made the row.
    void Bind(ShopPanel& panel, Tavrin::Orchardly::Users::Upgrades::IStatUpgrades& upgrades,
              std::string titleKey);
    /// Set by the panel for the row of its seedling `index`.
    void BindSeedling(ShopPanel& panel, std::size_t index, std::string titleKey);
    /// Shows the upgrade as it is now; `canPay` says whether the coins cover its price.
    /// Shows the upgrade: `lockedUntil` is the farm level it waits for (0: on sale).
    void Refresh(bool canPay, unsigned lockedUntil = 0);
    /// Shows the seedling: `lockedUntil` is the farm level it waits for (0: on sale).
    void RefreshSeedling(std::uint32_t price, bool canPay, std::size_t held, unsigned lockedUntil);
    /// The panel's seedling this row sells; none for an upgrade's row.
    const std::optional<std::size_t>& SeedlingIndex() const { return _seedling; }
    /// True while the row's seedling waits for a higher farm level.
    bool IsLocked() const { return _locked; }
    /// The click action: asks the panel to buy the next level.
    void Buy();

    Tavrin::Orchardly::Users::Upgrades::IStatUpgrades* Upgrades() const { return _upgrades; }
    Platform::Button* BuyButton() const { return _buyButton.Get(); }
    /// True while the buy button is shown greyed out.
    bool IsGreyedOut() const { return _greyedOut; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_title", &ShopUpgradeRow::_title);
        f.Add("_level", &ShopUpgradeRow::_level);
        f.Add("_effect", &ShopUpgradeRow::_effect);
        f.Add("_price", &ShopUpgradeRow::_price);
        f.Add("_priceGroup", &ShopUpgradeRow::_priceGroup);
        f.Add("_buyButton", &ShopUpgradeRow::_buyButton);
        f.Add("_buyLabel", &ShopUpgradeRow::_buyLabel);
    }

protected:
    void OnCreate() override;

private:
    void SetGreyed(bool greyed);
    /// The line under the title: the level that unlocks the row while it waits for one, else
    /// `key` with its arguments.
    void ShowLevelLine(unsigned lockedUntil, const char* key, std::vector<std::string> arguments);

    Platform::Ref<Platform::LocalizedLabel> _title;
    Platform::Ref<Platform::LocalizedLabel> _level;
    Platform::Ref<Platform::LocalizedLabel> _effect;
    Platform::Ref<Platform::TextLabel> _price;
    Platform::Ref<Platform::SceneObject> _priceGroup;
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<Platform::LocalizedLabel> _buyLabel;
    Platform::Ref<ShopPanel> _panel;
    Tavrin::Orchardly::Users::Upgrades::IStatUpgrades* _upgrades = nullptr;
    std::string _titleKey;
    std::optional<std::size_t> _seedling;
    bool _greyedOut = false;
    bool _locked = false;
};

}  // namespace Orchardly::Game::Shop
