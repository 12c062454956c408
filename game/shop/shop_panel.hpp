#pragma once

#include <memory>
#include <string>
#include <vector>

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

/// The shop: a panel that lists every upgrade of the profile (one `_rowTemplate` copy per
/// upgrade, under `_rowsContainer`) and sells the next level of each through a withdrawal from
/// the profile's wallet. "Open" and "Close" are click actions (the cart and the close button).
/// A purchase the coins don't cover changes nothing and shows "Insufficient funds" on the panel;
/// the rows follow the balance and the levels while the panel is open.
class ShopPanel : public Platform::Component {
public:
    static constexpr const char* kLevelKey = "shop.level";
    static constexpr const char* kNextEffectPercentKey = "shop.next_effect.percent";
    static constexpr const char* kNextEffectFlatKey = "shop.next_effect.flat";
    static constexpr const char* kMaxLevelKey = "shop.max_level";
    static constexpr const char* kBuyKey = "shop.buy";
    static constexpr const char* kInsufficientFundsKey = "shop.insufficient_funds";
    static constexpr const char* kUnnamedUpgradeKey = "shop.upgrade.unnamed";

    void Open();
    void Close();
    bool IsOpen() const;

    /// Buys the next level of the row's upgrade: withdraws its price, then raises its level.
    void Buy(ShopUpgradeRow& row);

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
    }

protected:
    /// Binds the profile (restored by now) and builds the rows; the panel starts closed.
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    void ShowMessage(std::string key);
    std::string TitleKeyOf(const Tavrin::Orchardly::Users::Upgrades::IStatUpgrades& upgrades) const;

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Platform::Ref<Platform::SceneObject> _panel;
    Platform::Ref<Platform::Transform> _rowsContainer;
    Platform::TemplateRef<ShopUpgradeRow> _rowTemplate;
    float _rowSpacing = 280.0f;
    Platform::Ref<Platform::LocalizedLabel> _message;
    std::vector<ShopUpgradeTitle> _titles;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    std::vector<Platform::Ref<ShopUpgradeRow>> _rows;
    std::string _messageKey;
    bool _dirty = true;
    Platform::Subscribable<>::Connection _walletChanged;
};

}  // namespace Orchardly::Game::Shop
