/*
 * Wraps one running game so that a test can act on it and read results in a line or two. Profile
 * data is reached through the user carrier asset and then the current user's components, while the
 * shop, HUD, player and slots are looked up in the scene. The accessors cache nothing, so each
 * call sees the present state, and the lookups expect their object to exist. To check what was
 * saved, a test ends one instance and starts another on the same folder.
 */
#pragma once

// The shipped game for the farm level's, the shop's and the inventory's tests: started on a
// profile folder, with the profile's wallet, inventory and the stations at hand.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/features/plant_slots/inventory_planting.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/progress/farm_levels.hpp"
#include "game/progress/level_hud.hpp"
#include "game/shop/shop_panel.hpp"
#include "game/shop/shop_upgrade_row.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "tests/game/support/shipped_game.hpp"

namespace OrchardlyTest {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::PlantSlots::InventoryPlanting;
using Orchardly::Game::Progress::FarmLevels;
using Orchardly::Game::Progress::LevelHud;
using Orchardly::Game::Shop::ShopPanel;
using Orchardly::Game::Shop::ShopUpgradeRow;
using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
using Tavrin::Kestrel::Backbone::Users::Components::Inventory;
using Tavrin::Kestrel::Economics::Currency;
using Tavrin::Kestrel::Economics::CurrencyVolume;
using Tavrin::Kestrel::Economics::Transaction;
using Tavrin::Kestrel::Economics::TransactionKind;

inline const std::string kGoldenPearTree = "aec702be-97b7-5b6a-a813-6a1cb937b252";

/// One start of the shipped game on the profile in `data`; destroying it quits, which saves.
class ProgressGame {
public:
    // ShippedGame only loads the scenes, so this one step gives them their first frame before the
    // test body looks at them.
    explicit ProgressGame(const std::string& data) : _game(data) { _game.Context().Step(); }
    // The body runs before `_game` is destroyed, so the quit reaches a scene that is still whole.
    ~ProgressGame() { Scene().ApplicationQuit(); }

    Platform::Scene& Scene() { return _game.Scene(); }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }
    Platform::AssetDatabase& Assets() { return _game.Assets(); }
    std::vector<std::string> Errors() { return _game.Context().Logs().Errors(); }
    void Step(int frames = 1) { _game.Context().Step(frames); }

    // Needs a loaded carrier asset with a current user; Wallet and Bag depend on it too.
    Tavrin::Kestrel::Backbone::Users::User& User() {
        return *_game.Assets().First<Tavrin::Kestrel::Backbone::Users::UserCarrier>()->Current();
    }
    EconomicComponent& Wallet() { return User().GetComponent<EconomicComponent>(); }
    Inventory& Bag() { return User().GetComponent<Inventory>(); }
    Currency* Experience() { return _game.Assets().First<FarmLevels>()->Experience(); }
    // Takes the currency from the first seedling's price, so the shop must be in the scene and
    // list at least one seedling.
    Currency* Coins() { return Shop().Seedlings().at(0).price.Currency; }
    void Pay(Currency* currency, std::uint32_t amount, TransactionKind kind = TransactionKind::Deposit) {
        Wallet().Process(Transaction(kind, CurrencyVolume(currency, amount)));
    }
    // Counts entries and not distinct ids: two bag items with the pear's id give 2.
    std::size_t HeldPears() {
        std::size_t held = 0;
        for (const auto* item : Bag().Items())
            if (item->Id().ToString() == kGoldenPearTree) ++held;
        return held;
    }

    ShopPanel& Shop() { return *Scene().FindComponent<ShopPanel>(); }
    // Returns the first live row with a seedling index. The id is not compared with
    // kGoldenPearTree, so the order of the rows decides. Throwing ends the test with a readable
    // message.
    ShopUpgradeRow& PearRow() {
        for (const auto& row : Shop().Rows())
            if (row.Get() && row->SeedlingIndex()) return *row.Get();
        throw std::runtime_error("the shop sells no seedling");
    }
    LevelHud& Hud() { return *Scene().FindComponent<LevelHud>(); }
    Character& Player() { return *Scene().FindComponent<Character>(); }
    // `name` is the scene object's name, and the slot must sit on that very object; BagButton also
    // searches below it.
    PlantSlot& Slot(const char* name) { return *Scene().Find(name)->GetComponent<PlantSlot>(); }
    InventoryPlanting& BagButton(const char* slot) {
        return *Scene().Find(slot)->GetComponentInChildren<InventoryPlanting>();
    }

private:
    OrchardlyTest::ShippedGame _game;
};

}  // namespace OrchardlyTest
