/*
 * Fills one shop row's labels and buy button from either an upgrade or a seedling of the panel,
 * and passes the buy click on to that panel. A row has to be bound first: Bind stores an upgrade
 * that Refresh later reads live, while BindSeedling stores an index and the panel hands the
 * figures to RefreshSeedling. Both refreshes set the lock state, fill the labels through
 * ShowLevelLine and finish with SetGreyed. Widget references are checked before use, so a row
 * without one of its labels still works.
 */
#include "game/shop/shop_upgrade_row.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "backbone/stats/upgrades/float_stat_upgrades.hpp"
#include "backbone/stats/upgrades/int_stat_upgrades.hpp"
#include "backbone/stats/upgrades/uint_stat_upgrades.hpp"
#include "game/shop/shop_panel.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Game::Shop {
namespace {

using Tavrin::Orchardly::Users::Upgrades::IStatUpgrades;
using TavrinGames::Kestrel::Stats::ModifierType;

/// A number as a player reads it: whole numbers without decimals, others with one.
std::string Readable(double value) {
    // The tolerance hides float noise: 0.15f times 100 is about 15.0000006 and reads "15", while
    // 12.5 stays "12.5" and 7.26 becomes "7.3".
    char text[32];
    const double rounded = std::round(value);
    if (std::fabs(value - rounded) < 1e-4)
        std::snprintf(text, sizeof text, "%.0f", rounded);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

/// The key and the figure of the next level's effect: a multiplying change as a percentage,
/// a flat one as the amount added.
template <class TUpgrades>
bool NextEffect(IStatUpgrades& upgrades, std::string& key, std::string& figure) {
    // A failed cast or an absent model returns false with key and figure untouched, so the caller
    // can try one concrete type after another. A flat 5 gives figure "5"; a multiplying 0.1 gives
    // "10" under the percentage key.
    auto* typed = dynamic_cast<TUpgrades*>(&upgrades);
    if (!typed || !typed->SpecificModel()) return false;
    const double next = static_cast<double>(typed->NextModifierValue());
    if (typed->SpecificModel()->ModifierType() == ModifierType::Flat) {
        key = ShopPanel::kNextEffectFlatKey;
        figure = Readable(next);
    } else {
        key = ShopPanel::kNextEffectPercentKey;
        figure = Readable(next * 100.0);
    }
    return true;
}

/// Whether some loaded string table has a text for `key`.
bool HasText(const std::string& key) {
    for (const Platform::StringTable* table : Platform::StringTable::Loaded())
        if (table->Find(key)) return true;
    return false;
}

}  // namespace

void ShopUpgradeRow::OnCreate() {
    if (auto* label = _buyLabel.Get()) label->SetKey(ShopPanel::kBuyKey);
}

void ShopUpgradeRow::Bind(ShopPanel& panel, IStatUpgrades& upgrades, std::string titleKey) {
    _panel = &panel;
    _upgrades = &upgrades;
    _titleKey = std::move(titleKey);
}

// Clearing the upgrade makes Refresh return at once for this row, and the index is what then lets
// Buy through.
void ShopUpgradeRow::BindSeedling(ShopPanel& panel, std::size_t index, std::string titleKey) {
    _panel = &panel;
    _upgrades = nullptr;
    _seedling = index;
    _titleKey = std::move(titleKey);
}

// A seedling that waits for a level hides its price group and button and is not greyed, whatever
// canPay says. With lockedUntil 0 and too few coins, both stay visible and the button is dimmed.
void ShopUpgradeRow::RefreshSeedling(std::uint32_t price, bool canPay, std::size_t held,
                                     unsigned lockedUntil) {
    _locked = lockedUntil != 0;
    if (auto* title = _title.Get()) title->SetKey(_titleKey);
    ShowLevelLine(lockedUntil, ShopPanel::kSeedlingHeldKey, {std::to_string(held)});
    if (auto* effect = _effect.Get()) effect->SetKey(ShopPanel::kSeedlingEffectKey);
    if (auto* label = _price.Get()) label->SetText(std::to_string(price));
    if (auto* group = _priceGroup.Get()) group->SetActive(!_locked);
    if (auto* button = _buyButton.Get()) button->Owner().SetActive(!_locked);
    SetGreyed(!_locked && !canPay);
}

void ShopUpgradeRow::Refresh(bool canPay, unsigned lockedUntil) {
    if (!_upgrades) return;
    IStatUpgrades& upgrades = *_upgrades;
    _locked = lockedUntil != 0;
    if (auto* title = _title.Get()) title->SetKey(_titleKey);
    ShowLevelLine(lockedUntil, ShopPanel::kLevelKey,
                  {std::to_string(upgrades.Level()), std::to_string(upgrades.LevelsAmount())});
    // At the top level the key stays kMaxLevelKey with an empty figure, and neither the next
    // modifier nor the next price is asked for.
    const bool atTop = upgrades.IsMaxLevel();
    if (auto* effect = _effect.Get()) {
        std::string key = ShopPanel::kMaxLevelKey;
        std::string figure;
        if (!atTop) {
            using namespace Tavrin::Orchardly::Users::Upgrades;
            // Evaluation stops at the first type that matches. If none does, the flat key replaces
            // the max-level one and the figure stays empty.
            if (!NextEffect<FloatStatUpgrades>(upgrades, key, figure) &&
                !NextEffect<IntStatUpgrades>(upgrades, key, figure) &&
                !NextEffect<UintStatUpgrades>(upgrades, key, figure))
                key = ShopPanel::kNextEffectFlatKey;
            // An upgrade whose effect reads its own way ("-10%", "+1 s") has a text of its own.
            if (std::string own = _titleKey + kOwnEffectSuffix; HasText(own)) key = std::move(own);
        }
        effect->SetKey(key, {figure});
    }
    // The price text, the price group and the button follow this one condition, so a locked or
    // fully raised upgrade offers nothing to buy.
    const bool onSale = !atTop && !_locked;
    if (auto* price = _price.Get())
        price->SetText(onSale ? std::to_string(upgrades.PassPrice().Volume) : std::string());
    if (auto* group = _priceGroup.Get()) group->SetActive(onSale);
    if (auto* button = _buyButton.Get()) button->Owner().SetActive(onSale);
    SetGreyed(onSale && !canPay);
}

// The lock takes precedence over the normal line: lockedUntil 4 shows the locked text with "4" and
// drops the given arguments.
void ShopUpgradeRow::ShowLevelLine(unsigned lockedUntil, const char* key,
                                   std::vector<std::string> arguments) {
    if (auto* level = _level.Get()) {
        if (lockedUntil != 0)
            level->SetKey(ShopPanel::kSeedlingLockedKey, {std::to_string(lockedUntil)});
        else
            level->SetKey(key, std::move(arguments));
    }
}

// The flag is stored even when the button or its group is absent, so IsGreyedOut still answers
// correctly. Alpha goes back to 1 once the row is no longer greyed.
void ShopUpgradeRow::SetGreyed(bool greyed) {
    _greyedOut = greyed;
    Platform::Button* button = _buyButton.Get();
    // Greyed, not switched off: a tap still reaches the panel, which says why nothing happens.
    if (auto* group = button ? button->Owner().GetComponent<Platform::UiGroup>() : nullptr)
        group->SetAlpha(greyed ? kGreyedAlpha : 1.0f);
}

// An unbound row ignores the click. Price and lock are not checked here; the row hands itself to
// the panel, which can tell the two kinds apart by SeedlingIndex.
void ShopUpgradeRow::Buy() {
    ShopPanel* panel = _panel.Get();
    if (panel && (_upgrades || _seedling)) panel->Buy(*this);
}

}  // namespace Orchardly::Game::Shop
