/*
 * Builds transactions and moves each one from `Pending` to its outcome. The shorter constructors
 * all end in the first one, which subscribes the callbacks that `SetStatus` later raises.
 */
#include "backbone/economics/transaction.hpp"

#include <utility>

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Economics {

Transaction::Transaction(TransactionKind kind, CurrencyVolume content, StatusCallback statusChanged,
                         Callback succeed, Callback failed)
    : _content(content), _kind(kind) {
    _statusChanged.Subscribe(std::move(statusChanged));
    _succeed.Subscribe(std::move(succeed));
    _failed.Subscribe(std::move(failed));
}

Transaction::Transaction(TransactionKind kind, CurrencyVolume volume, Callback onSucceed, Callback onFailed)
    : Transaction(kind, volume, StatusCallback(), std::move(onSucceed), std::move(onFailed)) {}

Transaction::Transaction(TransactionKind kind, CurrencyVolume volume, StatusCallback statusChanged)
    : Transaction(kind, volume, std::move(statusChanged), Callback(), Callback()) {}

Transaction::Transaction(TransactionKind kind, CurrencyVolume volume)
    : Transaction(kind, volume, StatusCallback(), Callback(), Callback()) {}

Transaction::Transaction(TransactionKind kind, Economics::Currency* currency, std::uint32_t volume)
    : Transaction(kind, CurrencyVolume(currency, volume)) {}

void Transaction::SetStatus(TransactionStatus status) {
    if (status == TransactionStatus::Pending)
        throw Platform::OperationCanceledException("Transaction can not be marked as Pending");
    // Makes the outcome final: after `MarkAsSucceed`, a call to `MarkAsFailed` throws here and the
    // status stays `Succeed`.
    if (_status != TransactionStatus::Pending)
        throw Platform::OperationCanceledException("Transaction is completed");
    // Stored before anything is raised, so handlers that look at this transaction see the outcome,
    // and one that calls `SetStatus` on it again is refused instead of recursing.
    _status = status;
    _statusChanged.Invoke(status);
    if (status == TransactionStatus::Succeed)
        _succeed.Invoke();
    else
        _failed.Invoke();
}

}  // namespace Tavrin::Kestrel::Economics
