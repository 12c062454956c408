#pragma once

#include <cstdint>

namespace Tavrin::Kestrel::Economics {

class Currency;

/// An amount of one currency: the unit of prices, rewards and transactions. Stored as
/// {"Currency": identifier text or null, "Volume": number}.
struct CurrencyVolume {
    CurrencyVolume() = default;
    CurrencyVolume(Economics::Currency* currency, std::uint32_t volume)
        : Currency(currency), Volume(volume) {}

    Economics::Currency* Currency = nullptr;
    std::uint32_t Volume = 0;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("Currency", &CurrencyVolume::Currency);
        f.Add("Volume", &CurrencyVolume::Volume);
    }
};

}  // namespace Tavrin::Kestrel::Economics
