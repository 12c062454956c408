#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "backbone/contents/identifiers/id.hpp"
#include "backbone/economics/currency_account.hpp"
#include "backbone/economics/i_economic_account.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Economics {

class CurrenciesCollection;

/// A wallet: one `CurrencyAccount` entry per currency, found by the currency's identifier (the
/// first entry wins). Authored (the template wallet of a creator) as {"_accounts": [...]}.
///
/// Processing moves the processed currency's entry to the end of the list, and so of the
/// saved state; a restore brings that order back. Saved balances of currencies the wallet doesn't hold are
/// kept aside at restore and written back after the live entries, so they survive a load and a later save.
class EconomicAccount : public IEconomicAccount {
public:
    /// The stored form of the wallet: {"accountStates": [...]}.
    class State {
    public:
        std::vector<CurrencyAccount::CurrencyAccountState> accountStates;

        /// Every entry's state in list order, then the records kept aside.
        void Copy(const EconomicAccount& item);
        /// For each record in order: the entry of its currency takes the saved balance (in its
        /// place) and `TransactionProcessed` is raised; a record of a currency the wallet lacks
        /// is kept aside. The records kept aside replace those of an earlier restore. Then the
        /// entries take the order the records list them in (those no record names follow, in
        /// their own order), so that a restored wallet saves as the file it came from.
        EconomicAccount& Paste(EconomicAccount& item, const CurrenciesCollection* caretaker) const;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("accountStates", &State::accountStates);
        }
    };

    EconomicAccount() = default;
    explicit EconomicAccount(std::vector<CurrencyAccount> accounts) : _accounts(std::move(accounts)) {}
    /// Copies the entries and the records kept aside, never the subscribers of
    /// `TransactionProcessed` (as authored data is copied).
    EconomicAccount(const EconomicAccount& other)
        : _accounts(other._accounts), _unusedStates(other._unusedStates) {}
    EconomicAccount& operator=(const EconomicAccount& other);

    /// The balance of the first entry whose currency has `currency`'s identifier; none fails
    /// with an invalid-operation error naming the currency.
    std::uint32_t operator[](const Currency* currency) const override;
    Platform::Subscribable<>& TransactionProcessed() override { return _transactionProcessed; }

    /// Routes the transaction to its currency's entry:
    /// 1. no entry of its currency: invalid-operation error; nothing changes;
    /// 2. the entry would not process it successfully (`CanProcessSuccessful`): operation-
    ///    cancelled error "Transaction can not be proceed successful"; nothing is marked, no
    ///    callback runs;
    /// 3. the entry leaves the list and processes a copy of the transaction (its callbacks and
    ///    the entry's `AmountChanged` run meanwhile);
    /// 4. the entry is appended at the end of the list, then `TransactionProcessed` is raised.
    /// When the entry refuses at step 3 (a currency asset sharing another's identifier, a
    /// deposit past the largest balance), it goes back to its place with its balance and the
    /// error propagates; when a callback fails after the balance changed, the changed entry is
    /// appended as in step 4 and the error propagates. `TransactionProcessed` is then not raised.
    void Process(Transaction transaction) override;

    /// A currency is held when some entry's currency has its identifier; no currency is never held.
    bool Contains(const Currency* currency) const override;
    bool Contains(const Backbone::Identifiers::Id& id) const;
    /// Held, and its balance is at least the volume (identifiers only, not asset identity).
    bool OverlapsVolume(const CurrencyVolume& volume) const override;

    /// A new wallet with copies of the entries (same order, same balances) and the same records
    /// kept aside, without subscribers: this wallet's state restored into a copy of its entries.
    std::unique_ptr<EconomicAccount> CopyAccount(const CurrenciesCollection* currenciesCollection) const;

    State GetState() const;
    /// `state.Paste(*this, provider)`.
    void SetState(const State& state, const CurrenciesCollection* provider);

    /// The entries in their current order.
    const std::vector<CurrencyAccount>& Accounts() const { return _accounts; }
    /// The saved records of currencies this wallet doesn't hold.
    const std::vector<CurrencyAccount::CurrencyAccountState>& UnusedStates() const { return _unusedStates; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_accounts", &EconomicAccount::_accounts);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t IndexOf(const Backbone::Identifiers::Id& id) const;
    /// The entry's position; none fails with an invalid-operation error.
    std::size_t Find(const Currency* currency) const;
    void FollowSavedOrder(const std::vector<CurrencyAccount::CurrencyAccountState>& records);

    std::vector<CurrencyAccount> _accounts;
    std::vector<CurrencyAccount::CurrencyAccountState> _unusedStates;
    Platform::Event<> _transactionProcessed;
};

}  // namespace Tavrin::Kestrel::Economics
