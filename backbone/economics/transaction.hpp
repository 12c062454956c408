#pragma once

#include <cstdint>

#include "backbone/economics/currency_volume.hpp"
#include "backbone/economics/i_transaction.hpp"
#include "backbone/economics/value_event.hpp"
#include "platform/core/delegate.hpp"

namespace Tavrin::Kestrel::Economics {

/// A deposit or withdrawal of a `CurrencyVolume`. It starts `Pending` and ends once, `Succeed`
/// or `Failed`; whoever starts it learns the outcome through the callbacks attached at
/// construction. A value type: copies share the callbacks attached before copying, so a
/// callback is reached whichever copy is completed; (un)subscribing acts on one copy only.
///
///     Transaction deposit(TransactionKind::Deposit, {coins, 10}, [] { Show("+10"); }, {});
///     wallet.Process(deposit);   // the wallet completes its own copy; `deposit` stays Pending
class Transaction : public ITransaction {
public:
    using StatusCallback = Platform::Delegate<TransactionStatus>;
    using Callback = Platform::Delegate<>;

    /// Every constructor starts `Pending`; an empty callback subscribes nothing.
    Transaction(TransactionKind kind, CurrencyVolume content, StatusCallback statusChanged, Callback succeed,
                Callback failed);
    Transaction(TransactionKind kind, CurrencyVolume volume, Callback onSucceed, Callback onFailed);
    Transaction(TransactionKind kind, CurrencyVolume volume, StatusCallback statusChanged);
    Transaction(TransactionKind kind, CurrencyVolume volume);
    Transaction(TransactionKind kind, Economics::Currency* currency, std::uint32_t volume);

    const CurrencyVolume& Content() const { return _content; }
    TransactionKind Kind() const override { return _kind; }
    TransactionStatus Status() const override { return _status; }
    bool IsWithdraw() const override { return _kind == TransactionKind::Withdraw; }
    bool IsDeposit() const override { return _kind == TransactionKind::Deposit; }
    bool IsPending() const override { return _status == TransactionStatus::Pending; }
    bool IsCompleted() const override { return _status != TransactionStatus::Pending; }
    bool IsSucceed() const override { return _status == TransactionStatus::Succeed; }
    bool IsFailed() const override { return _status == TransactionStatus::Failed; }

    /// Raised on every accepted status change, with the new status.
    Platform::Subscribable<TransactionStatus>& StatusChanged() { return _statusChanged; }
    /// Raised after `StatusChanged` when the status became `Succeed`.
    Platform::Subscribable<>& Succeed() { return _succeed; }
    /// Raised after `StatusChanged` when the status became `Failed`.
    Platform::Subscribable<>& Failed() { return _failed; }

    /// Refuses, raising nothing: `Pending` with "Transaction can not be marked as Pending" (tested
    /// first), a completed transaction with "Transaction is completed". Otherwise stores the
    /// status, raises `StatusChanged`, then `Succeed` or `Failed`.
    void SetStatus(TransactionStatus status);
    void MarkAsSucceed() { SetStatus(TransactionStatus::Succeed); }
    void MarkAsFailed() { SetStatus(TransactionStatus::Failed); }

private:
    CurrencyVolume _content;
    TransactionKind _kind;
    TransactionStatus _status = TransactionStatus::Pending;
    ValueEvent<TransactionStatus> _statusChanged;
    ValueEvent<> _succeed;
    ValueEvent<> _failed;
};

}  // namespace Tavrin::Kestrel::Economics
