#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backbone/economics/currency_volume.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Platform {
class Locale;
}  // namespace Platform
namespace Tavrin::Kestrel::Backbone {
class IdentifiedAsset;
}
namespace Tavrin::Kestrel::BackBone::Contents {
class Creator;
}
namespace Orchardly::Game::Progress {
class UnlockTable;
}
namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users
namespace Tavrin::Orchardly::Users::Upgrades {
class IStatUpgrades;
}

namespace Orchardly::Game::Shop {

/// The title shown for one upgrade: the upgrade's creator asset and the text key of its name.
struct ShopUpgradeTitle {
    Tavrin::Kestrel::Backbone::IdentifiedAsset* upgrades = nullptr;
    std::string titleKey;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("upgrades", &ShopUpgradeTitle::upgrades);
        f.Add("titleKey", &ShopUpgradeTitle::titleKey);
    }
};

/// A seedling the shop sells: the plant kind whose content goes into the profile's inventory,
/// its price and the text key of its name. Adding a seedling to the shop is one such row.
struct ShopSeedling {
    Tavrin::Kestrel::BackBone::Contents::Creator* plant = nullptr;
    Tavrin::Kestrel::Economics::CurrencyVolume price;
    std::string titleKey;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("plant", &ShopSeedling::plant);
        f.Add("price", &ShopSeedling::price);
        f.Add("titleKey", &ShopSeedling::titleKey);
    }
};

/// The shop: a panel that lists every upgrade of the profile (one `_rowTemplate` copy per
/// upgrade, under `_rowsContainer`) and sells the next level of each through a withdrawal from
/// the profile's wallet. "Open" and "Close" are click actions (the cart and the close button).
/// A purchase the coins don't cover changes nothing and shows "Insufficient funds" on the panel;
/// the rows follow the balance and the levels while the panel is open. After the upgrades come
/// the `_seedlings`: a bought one goes into the profile's inventory; one the `_unlocks` table
/// keeps for a higher farm level shows that level ("Level 4") and can't be bought.
class ShopPanel : public Platform::Component {
public:
    static constexpr const char* kLevelKey = "shop.level";
    static constexpr const char* kNextEffectPercentKey = "shop.next_effect.percent";
    static constexpr const char* kNextEffectFlatKey = "shop.next_effect.flat";
    static constexpr const char* kMaxLevelKey = "shop.max_level";
    static constexpr const char* kBuyKey = "shop.buy";
    static constexpr const char* kInsufficientFundsKey = "shop.insufficient_funds";
    static constexpr const char* kUnnamedUpgradeKey = "shop.upgrade.unnamed";
    static constexpr const char* kSeedlingEffectKey = "shop.seedling.effect";
    static constexpr const char* kSeedlingHeldKey = "shop.seedling.held";
    static constexpr const char* kSeedlingLockedKey = "shop.seedling.locked";
    static constexpr const char* kLockedKey = "shop.locked";
    static constexpr const char* kHeldKey = "shop.seedling.already_held";

    void Open();
    void Close();
    bool IsOpen() const;

    /// Buys the next level of the row's upgrade: withdraws its price, then raises its level.
    void Buy(ShopUpgradeRow& row);
    /// Buys one seedling of the catalogue row: withdraws its price, then adds a content of its
    /// plant kind to the inventory. A row locked at the farm's level sells nothing.
    void BuySeedling(ShopUpgradeRow& row);
    const std::vector<ShopSeedling>& Seedlings() const { return _seedlings; }

    const std::vector<Platform::Ref<ShopUpgradeRow>>& Rows() const { return _rows; }
    /// The text key of the message shown on the panel (empty while there is none).
    const std::string& MessageKey() const { return _messageKey; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &ShopPanel::_userCarrier).Required();
        f.Add("_panel", &ShopPanel::_panel).Required();
        f.Add("_rowsContainer", &ShopPanel::_rowsContainer).Required();
        f.Add("_rowTemplate", &ShopPanel::_rowTemplate).Required();
        f.Add("_rowSpacing", &ShopPanel::_rowSpacing);
        f.Add("_message", &ShopPanel::_message);
        f.Add("_titles", &ShopPanel::_titles);
        f.Add("_seedlings", &ShopPanel::_seedlings);
        f.Add("_unlocks", &ShopPanel::_unlocks);
    }

protected:
    /// Binds the profile (restored by now) and builds the rows; the panel starts closed.
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    ShopUpgradeRow& AddRow(int index);
    /// The farm level at which the seedling row may be bought (1: from the start).
    unsigned UnlockLevelOf(const ShopSeedling& seedling) const;
    unsigned UnlockLevelOf(const Tavrin::Orchardly::Users::Upgrades::IStatUpgrades& upgrades) const;
    /// Withdraws the price: true once paid (with the purchase's pulse); coins short of it change
    /// nothing and show "Insufficient funds".
    bool Pay(const Tavrin::Kestrel::Economics::CurrencyVolume& price);
    /// The farm's level now (1 without an unlock table).
    unsigned CurrentLevel() const;
    void ShowMessage(std::string key);
    std::string TitleKeyOf(const Tavrin::Orchardly::Users::Upgrades::IStatUpgrades& upgrades) const;

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Platform::Ref<Platform::SceneObject> _panel;
    Platform::Ref<Platform::Transform> _rowsContainer;
    Platform::TemplateRef<ShopUpgradeRow> _rowTemplate;
    float _rowSpacing = 280.0f;
    Platform::Ref<Platform::LocalizedLabel> _message;
    std::vector<ShopUpgradeTitle> _titles;
    std::vector<ShopSeedling> _seedlings;
    Orchardly::Game::Progress::UnlockTable* _unlocks = nullptr;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    std::vector<Platform::Ref<ShopUpgradeRow>> _rows;
    std::string _messageKey;
    bool _dirty = true;
    Platform::Subscribable<>::Connection _walletChanged;
    Platform::Subscribable<>::Connection _inventoryChanged;
};

}  // namespace Orchardly::Game::Shop
