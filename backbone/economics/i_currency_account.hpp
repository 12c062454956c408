/*
 * Declares how callers read a single-currency balance, ask whether a payment or transaction would
 * pass, and carry a transaction out.
 */
#pragma once

#include <cstdint>

#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Economics {

class Currency;
// A declaration is enough for by-value parameters here; code that calls or implements these
// methods needs the full type.
class Transaction;
struct CurrencyVolume;

/// The balance of one currency.
class ICurrencyAccount {
public:
    virtual ~ICurrencyAccount() = default;
    virtual std::uint32_t Amount() const = 0;
    virtual Economics::Currency* Currency() const = 0;
    /// Raised after a processed transaction changed the balance.
    virtual Platform::Subscribable<>& AmountChanged() = 0;
    virtual bool CanPay(const CurrencyVolume& volume) const = 0;
    virtual bool CanProcessSuccessful(Transaction transaction) const = 0;
    virtual void Process(Transaction transaction) = 0;

protected:
    // Protected, so copying through the interface can't slice an account.
    ICurrencyAccount() = default;
    ICurrencyAccount(const ICurrencyAccount&) = default;
    ICurrencyAccount& operator=(const ICurrencyAccount&) = default;
};

}  // namespace Tavrin::Kestrel::Economics
