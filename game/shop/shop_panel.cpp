/*
 * Runs a shop list that sells stat upgrades and seedlings to the current profile. OnStart clones
 * one row per upgrade and then one per seedling with a plant, and Refresh pushes affordability,
 * held counts and lock levels into them. Purchases enter through Buy, which checks limits and
 * locks, withdraws the price through Pay and hands over the goods after payment succeeded. Wallet
 * and inventory signals merely set _dirty, which OnLateUpdate turns into one refresh while the
 * panel is open.
 */
#include "game/shop/shop_panel.hpp"

#include <string>

#include "backbone/contents/identified_asset.hpp"
#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/stats/upgrades/i_stat_upgrades.hpp"
#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/components/inventory_creator.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/progress/farm_levels.hpp"
#include "game/progress/unlock_table.hpp"
#include "game/shop/shop_scroll_list.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "platform/core/errors.hpp"
#include "platform/input/haptics.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace Orchardly::Game::Shop {

using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
using Tavrin::Kestrel::Backbone::Users::Components::Inventory;
using Tavrin::Orchardly::Users::Upgrades::IStatUpgrades;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;

void ShopPanel::OnStart() {
    // The user manager replaced the carrier's user while the scene was created: bind now.
    _user = _userCarrier->Current();
    if (!_user) throw Platform::NullReferenceException("ShopPanel: the carrier holds no profile");
    _walletChanged =
        _user->GetComponent<EconomicComponent>().TransactionProcessed().Connect([this] { _dirty = true; });
    // One counter runs through upgrades and seedlings, so both kinds share a single column without
    // gaps.
    int index = 0;
    for (IStatUpgrades* upgrades : _user->GetComponent<UpgradesComponent>().StatUpgrades()) {
        ShopUpgradeRow& row = AddRow(index++);
        row.Bind(*this, *upgrades, TitleKeyOf(*upgrades));
    }
    if (!_seedlings.empty()) {
        _inventoryChanged = _user->GetComponent<Inventory>().Changed().Connect([this] { _dirty = true; });
        // The row keeps i, its place in _seedlings, and not its place in the column. After three
        // upgrades, a list of plant, null, plant gives rows 3 and 4 with seedling indexes 0 and 2.
        for (std::size_t i = 0; i < _seedlings.size(); ++i)
            if (_seedlings[i].plant) AddRow(index++).BindSeedling(*this, i, _seedlings[i].titleKey);
    }
    // The rows' spacing is the step their scroll list settles on.
    if (auto* list = _rowsContainer->Owner().GetComponentInParent<ShopScrollList>())
        list->SetStep(_rowSpacing);
    // Starts closed; the refresh fills the new rows and clears _dirty.
    _panel->SetActive(false);
    Refresh();
}

ShopUpgradeRow& ShopPanel::AddRow(int index) {
    ShopUpgradeRow& row = _rowTemplate.Instantiate(GetScene(), _rowsContainer.Get());
    row.Owner().SetName(row.Owner().Name() + " " + std::to_string(index));
    // Rows run downward from the template's own position: at y -20 with a spacing of 100, row 2
    // lands at -220.
    if (auto* rect = row.Owner().GetComponent<Platform::RectTransform>())
        rect->SetAnchoredPositionY(rect->AnchoredPosition().y - _rowSpacing * static_cast<float>(index));
    _rows.emplace_back(&row);
    return row;
}

unsigned ShopPanel::UnlockLevelOf(const ShopSeedling& seedling) const {
    // Without a table nothing is locked, since 1 is the lowest level.
    return _unlocks && seedling.plant ? _unlocks->LevelOf(seedling.plant->AssetGuid()) : 1;
}

unsigned ShopPanel::UnlockLevelOf(const IStatUpgrades& upgrades) const {
    // The identifier's text is what LevelOf compares with the asset guids in the rows.
    return _unlocks ? _unlocks->LevelOf(upgrades.Id().ToString()) : 1;
}

unsigned ShopPanel::CurrentLevel() const {
    const Orchardly::Game::Progress::FarmLevels* levels = _unlocks ? _unlocks->Levels() : nullptr;
    // Reads the experience of the user bound in OnStart, and falls back to 1 without a table,
    // levels or user.
    return levels && _user ? levels->LevelOf(levels->ExperienceOf(*_user)) : 1;
}

std::string ShopPanel::TitleKeyOf(const IStatUpgrades& upgrades) const {
    // Compares identifiers, not pointers; the first matching title wins.
    for (const ShopUpgradeTitle& title : _titles)
        if (title.upgrades && title.upgrades->Id() == upgrades.Id()) return title.titleKey;
    return kUnnamedUpgradeKey;
}

void ShopPanel::Open() {
    ShowMessage({});
    // Changes that arrived while the panel was closed are still waiting in _dirty, so the rows are
    // brought up to date before they show.
    Refresh();
    // Opened again, the list starts at its first row.
    if (auto* list =
            _rowsContainer.Get() ? _rowsContainer->Owner().GetComponentInParent<ShopScrollList>() : nullptr)
        list->SetOffset(0.0f);
    if (auto* panel = _panel.Get()) panel->SetActive(true);
}

void ShopPanel::Close() {
    if (auto* panel = _panel.Get()) panel->SetActive(false);
}

bool ShopPanel::IsOpen() const {
    const Platform::SceneObject* panel = _panel.Get();
    // Also false when the panel itself is on but a parent is switched off.
    return panel && panel->ActiveInHierarchy();
}

void ShopPanel::Buy(ShopUpgradeRow& row) {
    if (row.SeedlingIndex()) {
        BuySeedling(row);
        return;
    }
    IStatUpgrades* upgrades = row.Upgrades();
    if (!upgrades || !_user) return;
    // Tested before the price, so PassPrice isn't asked for a level past the last.
    if (upgrades->IsMaxLevel()) {
        ShowMessage(kMaxLevelKey);
        return;
    }
    // The lock is checked again at the click, whatever the row last showed.
    if (UnlockLevelOf(*upgrades) > CurrentLevel()) {
        ShowMessage(kLockedKey);
        Refresh();
        return;
    }
    // The level rises after a successful withdrawal, so a refused payment changes nothing but the
    // message.
    if (Pay(upgrades->PassPrice())) upgrades->IncreaseLevel();
    Refresh();
}

bool ShopPanel::Pay(const Tavrin::Kestrel::Economics::CurrencyVolume& price) {
    // The callback writes to this local by reference, so Process has to call it before returning.
    bool paid = false;
    try {
        _user->GetComponent<EconomicComponent>().Process(Tavrin::Kestrel::Economics::Transaction(
            Tavrin::Kestrel::Economics::TransactionKind::Withdraw, price,
            [&paid](Tavrin::Kestrel::Economics::TransactionStatus status) {
                paid = status == Tavrin::Kestrel::Economics::TransactionStatus::Succeed;
            }));
    } catch (const Platform::OperationCanceledException&) {
        // The wallet refused before anything changed: the coins don't cover the price.
        ShowMessage(kInsufficientFundsKey);
        return false;
    }
    if (paid) {
        Platform::Haptics::Pulse(Platform::Haptics::kPurchaseMilliseconds);
        // Clears what an earlier refused attempt left on display.
        ShowMessage({});
    }
    return paid;
}

void ShopPanel::BuySeedling(ShopUpgradeRow& row) {
    if (!_user || !row.SeedlingIndex() || *row.SeedlingIndex() >= _seedlings.size()) return;
    const ShopSeedling& seedling = _seedlings[*row.SeedlingIndex()];
    if (!seedling.plant) return;
    if (UnlockLevelOf(seedling) > CurrentLevel()) {
        ShowMessage(kLockedKey);
        Refresh();
        return;
    }
    // An inventory that holds one item per kind would refuse a second after it was paid for.
    auto& inventory = _user->GetComponent<Inventory>();
    // A model of another type gives null here and counts as one that allows duplicates.
    const auto* bag = dynamic_cast<const Tavrin::Kestrel::Backbone::Users::Components::InventoryCreator*>(
        inventory.Model());
    if (bag && bag->ItemsMustBeExclusive())
        for (const auto* item : inventory.Items())
            if (item && item->Id() == seedling.plant->Id()) {
                ShowMessage(kHeldKey);
                Refresh();
                return;
            }
    // The order matters: the plant is added once the coins are gone, never on a failed payment.
    if (Pay(seedling.price)) inventory.Add(*seedling.plant);
    Refresh();
}

void ShopPanel::ShowMessage(std::string key) {
    _messageKey = std::move(key);
    if (auto* message = _message.Get()) {
        // The key is kept in _messageKey even without a message object; an empty key also blanks
        // the label's text directly.
        message->SetKey(_messageKey);
        if (_messageKey.empty())
            if (auto* label = message->Target()) label->SetText({});
    }
}

void ShopPanel::Refresh() {
    // Cleared first, so a change signalled during the refresh stays marked for the next late
    // update.
    _dirty = false;
    if (!_user) return;
    auto& wallet = _user->GetComponent<EconomicComponent>();
    const unsigned level = CurrentLevel();
    for (const auto& ref : _rows) {
        ShopUpgradeRow* row = ref.Get();
        // A row object may be gone by now; its reference then yields null.
        if (!row) continue;
        if (row->SeedlingIndex()) {
            if (*row->SeedlingIndex() >= _seedlings.size()) continue;
            const ShopSeedling& seedling = _seedlings[*row->SeedlingIndex()];
            std::size_t held = 0;
            for (const auto* item : _user->GetComponent<Inventory>().Items())
                if (item && seedling.plant && item->Id() == seedling.plant->Id()) ++held;
            // Zero tells the row it is not locked. At farm level 3, an unlock level of 5 is passed
            // on as 5, and one of 3 becomes 0.
            const unsigned unlockLevel = UnlockLevelOf(seedling);
            row->RefreshSeedling(seedling.price.Volume, wallet.OverlapsVolume(seedling.price), held,
                                 unlockLevel > level ? unlockLevel : 0);
        } else if (IStatUpgrades* upgrades = row->Upgrades()) {
            const unsigned unlockLevel = UnlockLevelOf(*upgrades);
            // A maxed upgrade counts as affordable, and the short circuit skips its price.
            row->Refresh(upgrades->IsMaxLevel() || wallet.OverlapsVolume(upgrades->PassPrice()),
                         unlockLevel > level ? unlockLevel : 0);
        }
    }
}

void ShopPanel::OnLateUpdate() {
    // Several signals in one frame cost a single refresh; while closed, the mark waits for Open.
    if (_dirty && IsOpen()) Refresh();
}

void ShopPanel::OnDestroy() {
    // Both signal callbacks hold this, so they are disconnected before the user is let go.
    _walletChanged.Reset();
    _inventoryChanged.Reset();
    _user.reset();
}

}  // namespace Orchardly::Game::Shop
