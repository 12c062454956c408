#pragma once

#include <cstdint>
#include <limits>

#include "backbone/contents/identifiers/id.hpp"
#include "backbone/economics/currency_volume.hpp"
#include "backbone/economics/i_currency_account.hpp"
#include "backbone/economics/transaction.hpp"
#include "backbone/economics/value_event.hpp"

namespace Tavrin::Kestrel::Economics {

class CurrenciesCollection;
class EconomicAccount;

/// The balance of exactly one currency. A value type: copies carry the `AmountChanged`
/// subscribers of the moment they were made, and subscribe on their own afterwards. Authored
/// (inside a template wallet) as {"_currency": identifier, "_amount": starting balance}.
class CurrencyAccount : public ICurrencyAccount {
public:
    /// The stored form of one balance: {"currencyId": {"_guid": ...}, "amount": number}.
    class CurrencyAccountState {
    public:
        Backbone::Identifiers::Id currencyId;
        std::uint32_t amount = 0;

        /// `currencyId` takes the account's currency identifier, `amount` its balance.
        void Copy(const CurrencyAccount& item);
        /// Refuses a record of another currency with "Identifiers mismatch", changing nothing;
        /// otherwise sets the balance (without raising `AmountChanged`). The provider is not
        /// consulted.
        CurrencyAccount& Paste(CurrencyAccount& item, const CurrenciesCollection* caretaker) const;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("currencyId", &CurrencyAccountState::currencyId);
            f.Add("amount", &CurrencyAccountState::amount);
        }
    };

    /// The largest balance; a deposit that would pass it is refused.
    static constexpr std::uint32_t kMaxAmount = std::numeric_limits<std::uint32_t>::max();
    /// Why a deposit past `kMaxAmount` is refused.
    static constexpr const char* kBalanceLimitMessage = "Deposit would take the balance past 4294967295";

    CurrencyAccount() = default;
    CurrencyAccount(Economics::Currency* currency, std::uint32_t amount)
        : _currency(currency), _amount(amount) {}
    explicit CurrencyAccount(const CurrencyVolume& volume)
        : CurrencyAccount(volume.Currency, volume.Volume) {}

    std::uint32_t Amount() const override { return _amount; }
    Economics::Currency* Currency() const override { return _currency; }
    Platform::Subscribable<>& AmountChanged() override { return _amountChanged; }

    /// The very same currency asset (two missing ones count as the same) and a balance of at
    /// least the volume.
    bool CanPay(const CurrencyVolume& volume) const override;
    /// Pending, and a deposit or a withdrawal this account `CanPay`. A deposit's currency is
    /// not tested here.
    bool CanProcessSuccessful(Transaction transaction) const override;
    /// Carries the transaction out on the copy it receives, in this order:
    /// another currency asset: marked `Failed`, then "Transaction currency mismatch";
    /// not pending: "Transaction is already completed" (nothing marked);
    /// a withdrawal above the balance: marked `Failed`, then "Insufficient funds";
    /// a deposit past `kMaxAmount`: marked `Failed`, then `kBalanceLimitMessage`;
    /// otherwise the balance changes, the transaction is marked `Succeed`, and `AmountChanged`
    /// is raised. Every refusal is an operation-cancelled error and leaves the balance.
    void Process(Transaction transaction) override;

    CurrencyAccountState GetState() const;
    /// `state.Paste(*this, provider)`.
    void SetState(const CurrencyAccountState& state, const CurrenciesCollection* provider);

    /// The identifier of the account's currency; none (a default identifier) without one.
    Backbone::Identifiers::Id CurrencyId() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_currency", &CurrencyAccount::_currency);
        f.Add("_amount", &CurrencyAccount::_amount);
    }

private:
    friend class EconomicAccount;
    bool CanProcess(const Transaction& transaction) const;

    /// What carrying a transaction out came to.
    enum class Outcome { Changed, CurrencyMismatch, NotPending, InsufficientFunds, PastLimit };
    /// The balance part of `Process`: changes the balance and returns `Changed`, or returns
    /// why not, touching nothing. Marks nothing and raises nothing.
    Outcome Change(const Transaction& transaction);
    /// The rest of `Process`: marks the transaction, raises `amountChanged` after a change, and
    /// throws the refusal's error. Separate from `Change`, so that a wallet can put the entry
    /// back in its list before any callback runs.
    static void Conclude(Transaction& transaction, Outcome outcome, const ValueEvent<>& amountChanged);

    Economics::Currency* _currency = nullptr;
    std::uint32_t _amount = 0;
    ValueEvent<> _amountChanged;
};

}  // namespace Tavrin::Kestrel::Economics
