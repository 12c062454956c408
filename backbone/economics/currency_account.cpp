/*
 * Holds one currency's balance and applies transactions to it in two steps. Change tests the
 * transaction and adjusts the balance, reporting an outcome; Conclude turns that outcome into a
 * mark on the transaction plus an event or an error. Saved state carries the currency's identifier
 * and the amount, and a restore checks the identifier before writing.
 */
#include "backbone/economics/currency_account.hpp"

#include "backbone/economics/currency.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Economics {

using Backbone::Identifiers::Id;

Id CurrencyAccount::CurrencyId() const {
    return _currency ? _currency->Id() : Id();
}

bool CurrencyAccount::CanPay(const CurrencyVolume& volume) const {
    // Currencies are compared by pointer, so two assets with equal identifiers still differ here.
    return volume.Currency == _currency && _amount >= volume.Volume;
}

bool CurrencyAccount::CanProcessSuccessful(Transaction transaction) const {
    return CanProcess(transaction);
}

bool CurrencyAccount::CanProcess(const Transaction& transaction) const {
    // A deposit passes on being pending alone; its currency and the balance limit are tested
    // later, in Change.
    return transaction.IsPending() && (transaction.IsDeposit() || CanPay(transaction.Content()));
}

void CurrencyAccount::Process(Transaction transaction) {
    // Change runs while the arguments are evaluated, so the balance is settled before Conclude
    // marks or raises anything.
    Conclude(transaction, Change(transaction), _amountChanged);
}

CurrencyAccount::Outcome CurrencyAccount::Change(const Transaction& transaction) {
    const CurrencyVolume& content = transaction.Content();
    if (content.Currency != _currency) return Outcome::CurrencyMismatch;
    if (!transaction.IsPending()) return Outcome::NotPending;
    if (transaction.IsWithdraw()) {
        if (_amount < content.Volume) return Outcome::InsufficientFunds;
        _amount -= content.Volume;
    } else {
        // Comparing with the remaining room avoids unsigned wraparound: at 4294967290 the room is
        // 5, so a deposit of 10 is refused, whereas the plain sum would wrap to 4.
        if (content.Volume > kMaxAmount - _amount) return Outcome::PastLimit;
        _amount += content.Volume;
    }
    return Outcome::Changed;
}

void CurrencyAccount::Conclude(Transaction& transaction, Outcome outcome, const ValueEvent<>& amountChanged) {
    switch (outcome) {
        case Outcome::Changed:
            // Marked before the event is raised, so the transaction has its result by the time
            // subscribers run.
            transaction.MarkAsSucceed();
            amountChanged.Invoke();
            return;
        case Outcome::NotPending:
            // The transaction already has its final status, so it is not marked again.
            throw Platform::OperationCanceledException("Transaction is already completed");
        case Outcome::CurrencyMismatch:
            transaction.MarkAsFailed();
            throw Platform::OperationCanceledException("Transaction currency mismatch");
        case Outcome::InsufficientFunds:
            transaction.MarkAsFailed();
            throw Platform::OperationCanceledException("Insufficient funds");
        case Outcome::PastLimit:
            transaction.MarkAsFailed();
            throw Platform::OperationCanceledException(kBalanceLimitMessage);
    }
}

CurrencyAccount::CurrencyAccountState CurrencyAccount::GetState() const {
    CurrencyAccountState state;
    state.Copy(*this);
    return state;
}

void CurrencyAccount::SetState(const CurrencyAccountState& state, const CurrenciesCollection* provider) {
    state.Paste(*this, provider);
}

void CurrencyAccount::CurrencyAccountState::Copy(const CurrencyAccount& item) {
    currencyId = item.CurrencyId();
    amount = item.Amount();
}

CurrencyAccount& CurrencyAccount::CurrencyAccountState::Paste(CurrencyAccount& item,
                                                              const CurrenciesCollection* caretaker) const {
    (void)caretaker;
    // Tested before the write, so a refused record leaves the balance as it was.
    if (currencyId != item.CurrencyId()) throw Platform::OperationCanceledException("Identifiers mismatch");
    item._amount = amount;
    return item;
}

}  // namespace Tavrin::Kestrel::Economics
