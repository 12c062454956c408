/*
 * Manages a list of currency entries as one wallet, looking each up by identifier. Processing
 * takes an entry out, changes its balance, puts it back and then runs callbacks, so the list is
 * complete whenever outside code sees it. List order is part of the saved state: a successful
 * transaction moves its entry to the end, and a restore sorts the entries back. Records that match
 * no entry are held separately and written out again with the next state.
 */
#include "backbone/economics/economic_account.hpp"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "backbone/economics/currency.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Economics {

using Backbone::Identifiers::Id;

namespace {

Id IdOf(const Currency* currency) {
    // A null currency maps to the default identifier, the same one an entry without a currency
    // reports, so the two match.
    return currency ? currency->Id() : Id();
}

}  // namespace

EconomicAccount& EconomicAccount::operator=(const EconomicAccount& other) {
    // The event is left out of the assignment, so this wallet keeps its own subscribers.
    if (this != &other) {
        _accounts = other._accounts;
        _unusedStates = other._unusedStates;
    }
    return *this;
}

std::size_t EconomicAccount::IndexOf(const Id& id) const {
    for (std::size_t i = 0; i < _accounts.size(); ++i)
        if (_accounts[i].CurrencyId() == id) return i;
    return kNone;
}

std::size_t EconomicAccount::Find(const Currency* currency) const {
    const Id id = IdOf(currency);
    std::size_t index = IndexOf(id);
    if (index == kNone)
        throw Platform::InvalidOperationException("The account holds no currency \"" + id.ToString() + "\"");
    return index;
}

std::uint32_t EconomicAccount::operator[](const Currency* currency) const {
    return _accounts[Find(currency)].Amount();
}

void EconomicAccount::Process(Transaction transaction) {
    // Throws for a currency the wallet lacks, before anything has moved.
    const std::size_t index = Find(transaction.Content().Currency);
    if (!_accounts[index].CanProcess(transaction))
        throw Platform::OperationCanceledException("Transaction can not be proceed successful");

    // The entry leaves its place and is appended once its balance changed (a refused one goes
    // back where it was) before the transaction is marked: its callbacks see the wallet whole.
    CurrencyAccount entry = std::move(_accounts[index]);
    // The index stays valid as the insertion point for putting a refused entry back.
    _accounts.erase(_accounts.begin() + static_cast<std::ptrdiff_t>(index));
    // `transaction` is already this wallet's own copy: the caller's stays pending.
    const CurrencyAccount::Outcome outcome = entry.Change(transaction);
    // A copy of the entry's event: a callback may process again and move the entries.
    const ValueEvent<> amountChanged = entry._amountChanged;
    // With entries A, B, C, a change to B gives A, C, B; a refusal inserts B at index 1 again and
    // restores A, B, C.
    if (outcome == CurrencyAccount::Outcome::Changed)
        _accounts.push_back(std::move(entry));
    else
        _accounts.insert(_accounts.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    CurrencyAccount::Conclude(transaction, outcome, amountChanged);
    // Reached after a success alone, since Conclude throws for the other outcomes.
    _transactionProcessed.Invoke();
}

bool EconomicAccount::Contains(const Currency* currency) const {
    return currency && Contains(currency->Id());
}

bool EconomicAccount::Contains(const Id& id) const {
    return IndexOf(id) != kNone;
}

bool EconomicAccount::OverlapsVolume(const CurrencyVolume& volume) const {
    if (!volume.Currency) return false;
    std::size_t index = IndexOf(volume.Currency->Id());
    // Unlike operator[], a missing currency gives false here instead of an error.
    return index != kNone && _accounts[index].Amount() >= volume.Volume;
}

std::unique_ptr<EconomicAccount> EconomicAccount::CopyAccount(
    const CurrenciesCollection* currenciesCollection) const {
    State state = GetState();
    auto copy = std::make_unique<EconomicAccount>(_accounts);
    // The constructor took the entries alone; restoring the state also brings over the records
    // kept aside.
    copy->SetState(state, currenciesCollection);
    return copy;
}

EconomicAccount::State EconomicAccount::GetState() const {
    State state;
    state.Copy(*this);
    return state;
}

void EconomicAccount::SetState(const State& state, const CurrenciesCollection* provider) {
    state.Paste(*this, provider);
}

void EconomicAccount::State::Copy(const EconomicAccount& item) {
    // Clearing first lets a state object be reused without piling up old records.
    accountStates.clear();
    accountStates.reserve(item._accounts.size() + item._unusedStates.size());
    for (const auto& entry : item._accounts)
        accountStates.push_back(entry.GetState());
    accountStates.insert(accountStates.end(), item._unusedStates.begin(), item._unusedStates.end());
}

EconomicAccount& EconomicAccount::State::Paste(EconomicAccount& item,
                                               const CurrenciesCollection* caretaker) const {
    // Collected locally and stored after the loop, so an error midway leaves the earlier kept
    // records in place.
    std::vector<CurrencyAccount::CurrencyAccountState> unused;
    for (const auto& record : accountStates) {
        std::size_t index = item.IndexOf(record.currencyId);
        if (index == kNone) {
            unused.push_back(record);
            continue;
        }
        // The record is applied to a copy, so the entry in the list changes only once that has
        // succeeded.
        CurrencyAccount restored = item._accounts[index];
        restored.SetState(record, caretaker);
        item._accounts[index] = std::move(restored);
        // Raised once per matched record, while later records are still unapplied and the order
        // isn't yet restored.
        item._transactionProcessed.Invoke();
    }
    item._unusedStates = std::move(unused);
    item.FollowSavedOrder(accountStates);
    return item;
}

void EconomicAccount::FollowSavedOrder(const std::vector<CurrencyAccount::CurrencyAccountState>& records) {
    // The entry order is part of what was saved (processing moves entries): without it a
    // restored wallet would save differently from the file it came from. Entries the records
    // don't name keep their own order behind the named ones.
    std::unordered_map<Id, std::size_t> firstPlace;
    for (std::size_t i = 0; i < records.size(); ++i)
        firstPlace.emplace(records[i].currencyId, i);
    std::vector<std::pair<std::size_t, CurrencyAccount>> ranked;
    ranked.reserve(_accounts.size());
    for (auto& entry : _accounts) {
        auto found = firstPlace.find(entry.CurrencyId());
        // Unnamed entries get a rank one past the last record. With records C, A and entries A, B,
        // C the ranks are 1, 2, 0, which gives C, A, B.
        ranked.emplace_back(found == firstPlace.end() ? records.size() : found->second, std::move(entry));
    }
    // Stability matters because unnamed entries share one rank and must keep their relative order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        _accounts[i] = std::move(ranked[i].second);
}

}  // namespace Tavrin::Kestrel::Economics
