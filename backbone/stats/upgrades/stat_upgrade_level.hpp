#pragma once

#include "backbone/economics/currency_volume.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

/// One row of an upgrade's level table: {"passPrice": {"Currency": ..., "Volume": n}, "value": n}.
template <class TValue>
struct StatUpgradeLevel {
    /// The price read as `PassPrice` while the upgrade is at this level.
    Kestrel::Economics::CurrencyVolume passPrice;
    /// The change of the modifier applied while the upgrade is at this level.
    TValue value{};

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("passPrice", &StatUpgradeLevel::passPrice);
        f.Add("value", &StatUpgradeLevel::value);
    }
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
