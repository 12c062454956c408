/*
 * Pins down the life of a transaction: it starts pending, completes once as succeeded or failed,
 * and raises its callbacks on the way. The tests work on the transaction alone with no wallet
 * involved, so a null currency is good enough in most places. Callbacks write words into a
 * recorder, which lets a test compare what was raised and in what order, while ErrorOf turns a
 * refusal into a string to compare. The last two tests cover copying, where status and
 * subscriptions belong to each copy separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backbone/economics/currency.hpp"
#include "backbone/economics/transaction.hpp"
#include "platform/core/errors.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Economics;

namespace {

/// A transaction whose three callbacks write into `record`.
Transaction Recorded(KestrelTest::Recorder& record, TransactionKind kind = TransactionKind::Deposit,
                     Currency* currency = nullptr, std::uint32_t volume = 1) {
    // The callbacks hold `record` by reference, so it has to outlive the transaction and its
    // copies. The status is recorded as its number: the rows below expect 1 for Succeed and 2 for
    // Failed.
    return Transaction(
        kind, CurrencyVolume(currency, volume),
        [&record](TransactionStatus status) {
            record.Add("status:" + std::to_string(static_cast<int>(status)));
        },
        [&record] { record.Add("succeed"); }, [&record] { record.Add("failed"); });
}

// Gives the message of the refusal, or an empty string if the action went through. Other exception
// types are not caught and fail the calling test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Platform::OperationCanceledException& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(Transaction, EveryConstructorStartsPendingWithItsCallbacks) {
    Currency coins;
    KestrelTest::Recorder record;
    auto status = [&record](TransactionStatus) { record.Add("status"); };
    auto succeed = [&record] { record.Add("succeed"); };
    auto failed = [&record] { record.Add("failed"); };
    // `onSucceed` and `onFailed` list the recorder entries expected for each outcome, in the order
    // they are raised.
    struct Case {
        const char* name;
        Transaction transaction;
        std::vector<std::string> onSucceed;
        std::vector<std::string> onFailed;
    };
    // Where both kinds of callback are given, the status callback comes before the outcome one.
    // The last case passes callbacks that are empty, which completion has to skip.
    std::vector<Case> cases = {
        {"all three",
         Transaction(TransactionKind::Withdraw, {&coins, 3}, status, succeed, failed),
         {"status", "succeed"},
         {"status", "failed"}},
        {"outcome callbacks",
         Transaction(TransactionKind::Withdraw, {&coins, 3}, succeed, failed),
         {"succeed"},
         {"failed"}},
        {"status callback",
         Transaction(TransactionKind::Withdraw, {&coins, 3}, status),
         {"status"},
         {"status"}},
        {"no callbacks", Transaction(TransactionKind::Withdraw, {&coins, 3}), {}, {}},
        {"currency and volume", Transaction(TransactionKind::Withdraw, &coins, 3), {}, {}},
        {"empty callbacks", Transaction(TransactionKind::Withdraw, {&coins, 3}, {}, {}, {}), {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Transaction& t = c.transaction;
        EXPECT_EQ(t.Status(), TransactionStatus::Pending);
        EXPECT_TRUE(t.IsPending());
        EXPECT_FALSE(t.IsCompleted());
        EXPECT_FALSE(t.IsSucceed());
        EXPECT_FALSE(t.IsFailed());
        EXPECT_TRUE(t.IsWithdraw());
        EXPECT_FALSE(t.IsDeposit());
        EXPECT_EQ(t.Kind(), TransactionKind::Withdraw);
        EXPECT_EQ(t.Content().Currency, &coins);
        EXPECT_EQ(t.Content().Volume, 3u);

        // A transaction can complete only once, so each outcome is tried on its own copy and the
        // case's transaction stays pending for the second.
        Transaction forSuccess = c.transaction;
        record.Clear();
        forSuccess.MarkAsSucceed();
        EXPECT_EQ(record.Entries(), c.onSucceed);
        Transaction forFailure = c.transaction;
        // One recorder serves all cases, so the entries of the previous completion have to go
        // first.
        record.Clear();
        forFailure.MarkAsFailed();
        EXPECT_EQ(record.Entries(), c.onFailed);
    }
}

// The state machine, row by row: from a status, a request gives a status, what is raised and
// the error.
TEST(Transaction, StatusMachineRows) {
    struct Row {
        const char* name;
        TransactionStatus from;
        TransactionStatus request;
        TransactionStatus to;
        std::vector<std::string> raised;
        std::string error;
    };
    // Three statuses times three requests give these nine rows, so a new status needs rows of its
    // own. A request for Pending is refused with its own message even when the transaction is
    // already completed, which means that this check takes precedence over the completed one.
    const std::vector<Row> rows = {
        {"pending to succeed",
         TransactionStatus::Pending,
         TransactionStatus::Succeed,
         TransactionStatus::Succeed,
         {"status:1", "succeed"},
         ""},
        {"pending to failed",
         TransactionStatus::Pending,
         TransactionStatus::Failed,
         TransactionStatus::Failed,
         {"status:2", "failed"},
         ""},
        {"pending to pending",
         TransactionStatus::Pending,
         TransactionStatus::Pending,
         TransactionStatus::Pending,
         {},
         "Transaction can not be marked as Pending"},
        {"succeed to pending",
         TransactionStatus::Succeed,
         TransactionStatus::Pending,
         TransactionStatus::Succeed,
         {},
         "Transaction can not be marked as Pending"},
        {"failed to pending",
         TransactionStatus::Failed,
         TransactionStatus::Pending,
         TransactionStatus::Failed,
         {},
         "Transaction can not be marked as Pending"},
        {"succeed again",
         TransactionStatus::Succeed,
         TransactionStatus::Succeed,
         TransactionStatus::Succeed,
         {},
         "Transaction is completed"},
        {"succeed to failed",
         TransactionStatus::Succeed,
         TransactionStatus::Failed,
         TransactionStatus::Succeed,
         {},
         "Transaction is completed"},
        {"failed to succeed",
         TransactionStatus::Failed,
         TransactionStatus::Succeed,
         TransactionStatus::Failed,
         {},
         "Transaction is completed"},
        {"failed again",
         TransactionStatus::Failed,
         TransactionStatus::Failed,
         TransactionStatus::Failed,
         {},
         "Transaction is completed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KestrelTest::Recorder record;
        Transaction transaction = Recorded(record);
        // Setting Pending would throw, and a new transaction is pending already, so those rows
        // skip the setup step.
        if (row.from != TransactionStatus::Pending) transaction.SetStatus(row.from);
        // Drops what the setup raised. The row from Succeed to Failed, for example, would
        // otherwise still hold "status:1" and "succeed" where nothing is expected.
        record.Clear();
        // A refused request must leave the status as it was and raise nothing, so the status and
        // the recorder are checked in refused rows as well.
        EXPECT_EQ(ErrorOf([&] { transaction.SetStatus(row.request); }), row.error);
        EXPECT_EQ(transaction.Status(), row.to);
        EXPECT_EQ(record.Entries(), row.raised);
    }
}

TEST(Transaction, MarkAsSucceedThenAnyCompletionIsRefused) {
    KestrelTest::Recorder record;
    Transaction transaction = Recorded(record);
    transaction.MarkAsSucceed();
    EXPECT_TRUE(transaction.IsSucceed());
    EXPECT_TRUE(transaction.IsCompleted());
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"status:1", "succeed"}));
    EXPECT_EQ(ErrorOf([&] { transaction.MarkAsSucceed(); }), "Transaction is completed");
    EXPECT_EQ(ErrorOf([&] { transaction.MarkAsFailed(); }), "Transaction is completed");
    // Still the two entries of the first completion: the refused attempts raised no callbacks.
    EXPECT_EQ(record.Entries().size(), 2u);
}

TEST(Transaction, CopiesShareTheCallbacksAttachedBeforeCopying) {
    KestrelTest::Recorder record;
    Transaction original(TransactionKind::Deposit, nullptr, 1);
    original.Succeed().Subscribe([&record] { record.Add("before"); });
    // The copy takes over the subscription made so far. Later subscriptions on either side stay on
    // that side, as the two added next show.
    Transaction copy = original;
    copy.Succeed().Subscribe([&record] { record.Add("copy only"); });
    original.Succeed().Subscribe([&record] { record.Add("original only"); });
    Transaction assigned(TransactionKind::Withdraw, nullptr, 2);
    // Assignment replaces the kind as well as the callbacks, turning the withdrawal into a
    // deposit. It happens while `copy` is still pending, so `assigned` can complete later by
    // itself.
    assigned = copy;
    EXPECT_TRUE(assigned.IsDeposit());

    copy.MarkAsSucceed();
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"before", "copy only"}));
    EXPECT_TRUE(original.IsPending()) << "each copy has its own status";
    record.Clear();
    original.MarkAsSucceed();
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"before", "original only"}));
    record.Clear();
    // Completing `copy` did not complete this one, and it raises the list `copy` had when it was
    // assigned.
    assigned.MarkAsSucceed();
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"before", "copy only"}));
}

TEST(Transaction, UnsubscribingActsOnOneCopy) {
    KestrelTest::Recorder record;
    Transaction original(TransactionKind::Deposit, nullptr, 1);
    auto id = original.Failed().Subscribe([&record] { record.Add("failed"); });
    Transaction copy = original;
    // The id was handed out by the original and still finds the subscription in the copy, so ids
    // survive copying.
    EXPECT_TRUE(copy.Failed().Unsubscribe(id));
    copy.MarkAsFailed();
    EXPECT_TRUE(record.Entries().empty());
    // The original kept its subscription although the copy dropped the same id.
    original.MarkAsFailed();
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"failed"}));
}
