#pragma once

#include <cstdint>

#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Economics {

class Currency;
class Transaction;
struct CurrencyVolume;

/// A wallet: one balance per currency and a single entry point for transactions.
class IEconomicAccount {
public:
    virtual ~IEconomicAccount() = default;
    /// The balance of `currency`; a currency the wallet lacks fails with an invalid-operation
    /// error.
    virtual std::uint32_t operator[](const Currency* currency) const = 0;
    /// Raised after a transaction was processed (and after each restored balance).
    virtual Platform::Subscribable<>& TransactionProcessed() = 0;
    virtual void Process(Transaction transaction) = 0;
    virtual bool Contains(const Currency* currency) const = 0;
    virtual bool OverlapsVolume(const CurrencyVolume& volume) const = 0;

protected:
    IEconomicAccount() = default;
    IEconomicAccount(const IEconomicAccount&) = default;
    IEconomicAccount& operator=(const IEconomicAccount&) = default;
};

}  // namespace Tavrin::Kestrel::Economics
