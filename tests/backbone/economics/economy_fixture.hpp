/*
 * Builds an in-memory economy profile out of JSON fragments. DefaultAssets maps each identifier to
 * a type name and its field text, and EconomyProfile swaps in a test's overrides, turns every
 * entry into a document, adds the user creator, carrier and content table that tie them together,
 * and loads the lot. Assets refer to each other by the identifier constants, so a changed relation
 * has to be changed in the field texts. MakeCurrency stands apart and yields a single currency
 * that belongs to no profile.
 */
#pragma once

// A profile with a wallet, stats and upgrades, authored as asset documents (so the tests also
// read the stored forms), shared by the economy and stats tests and their benchmarks.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/stats/components/stats_component.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/int_stat_model.hpp"
#include "backbone/stats/uint_stat_model.hpp"
#include "backbone/stats/upgrades/upgrades_component.hpp"
#include "platform/json/json.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/backbone/support/profile_fixture.hpp"

namespace EconomyFixture {

using namespace ProfileFixture;
using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
using Tavrin::Kestrel::Backbone::Users::Components::StatsComponent;
using Tavrin::Kestrel::Economics::Currency;
using Tavrin::Orchardly::Users::Upgrades::UpgradesComponent;

/// A currency made in code with a chosen identifier (two may share one, which loaded data can't).
inline std::unique_ptr<Currency> MakeCurrency(const std::string& guid) {
    auto currency = std::make_unique<Currency>();
    // Gives the object {"_id":{"_guid":"..."}}, the shape in which the identifier field is stored.
    Platform::Json json = {{"_id", {{"_guid", guid}}}};
    const Platform::ReadContext context;
    // The reader is bound to the new currency, and DescribeFields then passes the fields through
    // it. The identifier is thus filled by the field description itself and needs no setter on the
    // class.
    Platform::RecordReader<Currency> reader{*currency, json, context, {}};
    Currency::DescribeFields(reader);
    // The asset's guid is set apart from the "_id" field, so both have to be given the same value
    // here.
    currency->SetAssetGuid(guid);
    return currency;
}

// These strings are also the keys of the DefaultAssets map, which sorts by them. The order of
// documents and of the content table therefore follows the text of the identifiers, not the order
// of the entries below.
inline const std::string kCurrencyA = "aaaaaaaa-0000-4000-8000-00000000000a";
inline const std::string kCurrencyB = "bbbbbbbb-0000-4000-8000-00000000000b";
inline const std::string kCurrencyC = "cccccccc-0000-4000-8000-00000000000c";
inline const std::string kCollection = "c0000000-0000-4000-8000-000000000001";
inline const std::string kEconomic = "e0000000-0000-4000-8000-000000000001";
inline const std::string kMoveSpeed = "f0000000-0000-4000-8000-000000000001";
inline const std::string kHealth = "f0000000-0000-4000-8000-000000000002";
inline const std::string kCapacity = "f0000000-0000-4000-8000-000000000003";
inline const std::string kStatsContainer = "d0000000-0000-4000-8000-000000000001";
inline const std::string kStats = "d0000000-0000-4000-8000-000000000002";
inline const std::string kSpeedUpgrade = "b0000000-0000-4000-8000-000000000001";
// Has an asset of its own, but the default fields of kUpgrades do not list it. A test that wants
// it in the upgrades component has to override those fields.
inline const std::string kSpeedFlatUpgrade = "b0000000-0000-4000-8000-000000000002";
inline const std::string kHealthUpgrade = "b0000000-0000-4000-8000-000000000003";
inline const std::string kCapacityUpgrade = "b0000000-0000-4000-8000-000000000004";
inline const std::string kUpgrades = "b0000000-0000-4000-8000-000000000010";

// Price(kCurrencyA, 5) gives {"Currency":"aaaaaaaa-...","Volume":5}, a complete object that can be
// placed directly after "passPrice":.
inline std::string Price(const std::string& currency, int volume) {
    return "{\"Currency\":\"" + currency + "\",\"Volume\":" + std::to_string(volume) + "}";
}

/// The fields of each asset; a test replaces some by identifier.
inline std::map<std::string, std::pair<std::string, std::string>> DefaultAssets() {
    const std::string a = kCurrencyA, b = kCurrencyB;
    // Each value is the type name followed by the fields as JSON members without the outer braces,
    // so a text must neither start nor end with a comma. The figures that tests calculate with are
    // 10 A and 5 B in the wallet, and initial stats of 10 for speed, 7 for health and 5 for
    // capacity. The speed upgrade's levels cost 5 A, 10 A and 1 B and carry the values 0, 0.1 and
    // 0.25. C is in the currencies collection but has no account.
    return {
        {kCurrencyA, {"Currency", ""}},
        {kCurrencyB, {"Currency", ""}},
        {kCurrencyC, {"Currency", ""}},
        {kCollection,
         {"CurrenciesCollection", "\"_items\":" + GuidList({kCurrencyA, kCurrencyB, kCurrencyC})}},
        {kEconomic,
         {"EconomicComponentCreator",
          "\"_account\":{\"_accounts\":[{\"_currency\":\"" + a + "\",\"_amount\":10},{\"_currency\":\"" + b +
              "\",\"_amount\":5}]},\"_currenciesCollection\":\"" + kCollection + "\""}},
        {kMoveSpeed, {"FloatStatModel", "\"_isIncreasePositive\":true"}},
        {kHealth, {"IntStatModel", ""}},
        {kCapacity, {"UintStatModel", ""}},
        {kStatsContainer,
         {"StatsContainerCreator", "\"_floatStats\":[{\"_initialValue\":10,\"model\":\"" + kMoveSpeed +
                                       "\"}],\"_intStats\":[{\"_initialValue\":7,\"model\":\"" + kHealth +
                                       "\"}],\"_uintStats\":[{\"_initialValue\":5,\"model\":\"" + kCapacity +
                                       "\"}]"}},
        {kStats, {"StatsComponentCreator", "\"_statsCreator\":\"" + kStatsContainer + "\""}},
        {kSpeedUpgrade,
         {"FloatStatUpgradesCreator",
          "\"_model\":\"" + kMoveSpeed + "\",\"_modifierType\":1,\"_levelsData\":[" +
              "{\"passPrice\":" + Price(a, 5) + ",\"value\":0}," + "{\"passPrice\":" + Price(a, 10) +
              ",\"value\":0.1}," + "{\"passPrice\":" + Price(b, 1) + ",\"value\":0.25}]"}},
        {kSpeedFlatUpgrade,
         {"FloatStatUpgradesCreator",
          "\"_model\":\"" + kMoveSpeed + "\",\"_modifierType\":0,\"_levelsData\":[" + "{\"passPrice\":" +
              Price(a, 1) + ",\"value\":0}," + "{\"passPrice\":" + Price(a, 2) + ",\"value\":5}]"}},
        {kHealthUpgrade,
         {"IntStatUpgradesCreator", "\"_model\":\"" + kHealth + "\",\"_modifierType\":0,\"_levelsData\":[" +
                                        "{\"passPrice\":" + Price(a, 1) + ",\"value\":0}," +
                                        "{\"passPrice\":" + Price(a, 2) + ",\"value\":3}]"}},
        {kCapacityUpgrade,
         {"UintStatUpgradesCreator",
          "\"_model\":\"" + kCapacity + "\",\"_modifierType\":1,\"_levelsData\":[" + "{\"passPrice\":" +
              Price(a, 1) + ",\"value\":0}," + "{\"passPrice\":" + Price(a, 2) + ",\"value\":1}]"}},
        {kUpgrades,
         {"UpgradesComponentCreator", "\"_floatStatUpgradesCreators\":" + GuidList({kSpeedUpgrade}) +
                                          ",\"_intStatUpgradesCreators\":" + GuidList({kHealthUpgrade}) +
                                          ",\"_uintStatUpgradesCreators\":" + GuidList({kCapacityUpgrade})}},
    };
}

/// The profile: user creator [wallet, stats, upgrades] (or `order`), carrier and content table;
/// `overrides` replaces the fields of assets by identifier.
inline Profile EconomyProfile(const std::map<std::string, std::string>& overrides = {},
                              std::vector<std::string> order = {kEconomic, kStats, kUpgrades}) {
    // Documents are what gets loaded; the identifiers are collected beside them because the
    // content table has to list them.
    std::vector<Platform::AssetDatabase::Document> documents;
    std::vector<std::string> guids;
    // The map is a temporary, but the range-based for keeps it alive until the loop ends, so the
    // references into it stay valid.
    for (auto& [guid, asset] : DefaultAssets()) {
        // Lookup runs over the default assets, so an override under any other identifier has no
        // effect.
        auto found = overrides.find(guid);
        // An override replaces the whole field text and is not merged with it. One for kEconomic
        // that changes only the balances must still repeat "_currenciesCollection", or the creator
        // is loaded without that reference.
        documents.push_back(
            Asset(asset.first, guid, found != overrides.end() ? found->second : asset.second));
        guids.push_back(guid);
    }
    // The user creator joins the content table's items, while the carrier and the table itself
    // stay out of them.
    guids.push_back(kUserCreator);
    // `order` decides which component creators the user gets and in what sequence. With {kStats}
    // the user has no wallet, though the wallet's creator is still loaded and still listed in the
    // table.
    documents.push_back(Asset("UserCreator", kUserCreator, "\"_componentCreators\":" + GuidList(order)));
    documents.push_back(Asset("UserCarrier", kCarrier, "\"_defaultUser\":\"" + kUserCreator + "\""));
    // Comes last because it needs the finished list of identifiers.
    documents.push_back(
        Asset("MainContentList", kTable,
              "\"_items\":" + GuidList(guids) + ",\"_currenciesCollection\":\"" + kCollection + "\""));
    return LoadProfile(documents);
}

}  // namespace EconomyFixture
