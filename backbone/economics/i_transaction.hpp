/*
 * Lets code look at a transaction's direction and progress without being able to complete it.
 * Copying is protected, so a transaction can't be sliced or overwritten through this base.
 */
#pragma once

#include "backbone/economics/transaction_kind.hpp"
#include "backbone/economics/transaction_status.hpp"

namespace Tavrin::Kestrel::Economics {

/// The read side of a transaction.
class ITransaction {
public:
    virtual ~ITransaction() = default;
    virtual TransactionKind Kind() const = 0;
    virtual bool IsWithdraw() const = 0;
    virtual bool IsDeposit() const = 0;
    virtual TransactionStatus Status() const = 0;
    virtual bool IsPending() const = 0;
    // True for either outcome, so a failed transaction counts as completed too.
    virtual bool IsCompleted() const = 0;
    virtual bool IsSucceed() const = 0;
    virtual bool IsFailed() const = 0;

protected:
    ITransaction() = default;
    ITransaction(const ITransaction&) = default;
    ITransaction& operator=(const ITransaction&) = default;
};

}  // namespace Tavrin::Kestrel::Economics
