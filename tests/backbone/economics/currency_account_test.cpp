/*
 * Exercises a balance in one currency: what it can pay, how a transaction changes it, and how it
 * is copied, saved and restored. A successful transaction changes the amount first, then runs the
 * transaction's own callbacks and finally raises AmountChanged. A refused one leaves the amount
 * alone and throws, running the failure callbacks if the transaction was still pending. Currencies
 * are compared as objects when paying or processing, whereas a restored state is matched by
 * identifier.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "backbone/economics/currency.hpp"
#include "backbone/economics/currency_account.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/errors.hpp"
#include "tests/backbone/economics/economy_fixture.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Economics;
using Tavrin::Kestrel::Backbone::Identifiers::Id;
using Serializer = ::Kestrel::Core::Backbone::Serializer;

namespace {

constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// What one call to Process did, as seen from outside. An empty error means that no
// OperationCanceledException was thrown.
struct Outcome {
    std::string error;
    std::vector<std::string> callbacks;
};

/// Processes `transaction` (with recording callbacks) on `account`.
Outcome Process(CurrencyAccount& account, TransactionKind kind, Currency* currency, std::uint32_t volume,
                bool completeFirst = false) {
    Outcome outcome;
    KestrelTest::Recorder record;
    Transaction transaction(
        kind, {currency, volume},
        [&record](TransactionStatus status) {
            record.Add("status:" + std::to_string(static_cast<int>(status)));
        },
        [&record] { record.Add("succeed"); }, [&record] { record.Add("failed"); });
    // Recorded in the same list as the transaction's callbacks, so the entries also show the order
    // between the two.
    auto changed = account.AmountChanged().Subscribe([&record] { record.Add("amount"); });
    // Completing the transaction here may itself record callbacks. They are cleared so that the
    // outcome holds just what Process causes.
    if (completeFirst) {
        transaction.MarkAsSucceed();
        record.Clear();
    }
    try {
        account.Process(transaction);
    } catch (const Platform::OperationCanceledException& error) {
        outcome.error = error.what();
    }
    EXPECT_EQ(transaction.IsPending(), !completeFirst) << "the caller's copy is not completed by Process";
    // The handler refers to the local recorder, while the account belongs to the caller and lives
    // on. Left subscribed, it would write to a destroyed object on the next change.
    account.AmountChanged().Unsubscribe(changed);
    outcome.callbacks = record.Entries();
    return outcome;
}

}  // namespace

TEST(CurrencyAccount, CanPay) {
    Currency coins, gems;
    CurrencyAccount account(&coins, 10);
    EXPECT_TRUE(account.CanPay({&coins, 10}));
    EXPECT_FALSE(account.CanPay({&coins, 11}));
    EXPECT_TRUE(account.CanPay({&coins, 0}));
    EXPECT_FALSE(account.CanPay({&gems, 1}));
    EXPECT_TRUE(CurrencyAccount(nullptr, 3).CanPay({nullptr, 3})) << "two missing currencies are the same";
    // The very same asset, not an equal identifier.
    auto twin = EconomyFixture::MakeCurrency(coins.Id().ToString());
    EXPECT_EQ(twin->Id(), coins.Id());
    EXPECT_FALSE(account.CanPay({twin.get(), 1}));
}

TEST(CurrencyAccount, ConstructorsAndCanProcessSuccessful) {
    Currency coins, gems;
    CurrencyAccount fromVolume(CurrencyVolume(&coins, 7));
    EXPECT_EQ(fromVolume.Currency(), &coins);
    EXPECT_EQ(fromVolume.Amount(), 7u);
    // kMax on top of 7 would not fit in 32 bits, and the currency is a foreign one, yet the answer
    // is true. For a deposit this check therefore does not promise that Process will succeed.
    EXPECT_TRUE(fromVolume.CanProcessSuccessful(Transaction(TransactionKind::Deposit, &gems, kMax)))
        << "a pending deposit of any volume, its currency not tested";
    EXPECT_TRUE(fromVolume.CanProcessSuccessful(Transaction(TransactionKind::Withdraw, &coins, 7)));
    EXPECT_FALSE(fromVolume.CanProcessSuccessful(Transaction(TransactionKind::Withdraw, &coins, 8)));
    EXPECT_FALSE(fromVolume.CanProcessSuccessful(Transaction(TransactionKind::Withdraw, &gems, 1)));
    Transaction done(TransactionKind::Deposit, &coins, 1);
    // An affordable deposit in the right currency is still refused once it is completed, even when
    // it completed as failed.
    done.MarkAsFailed();
    EXPECT_FALSE(fromVolume.CanProcessSuccessful(done));
}

// Process, row by row: the outcome, the callbacks in order and the balance afterwards.
TEST(CurrencyAccount, ProcessRows) {
    Currency coins, gems;
    struct Row {
        const char* name;
        std::uint32_t balance;
        TransactionKind kind;
        Currency* currency;
        std::uint32_t volume;
        bool completed;
        std::string error;
        std::vector<std::string> callbacks;
        std::uint32_t after;
    };
    // Status 1 goes with success and 2 with failure. A deposit of 0 is an ordinary success that
    // raises AmountChanged although the balance stays 10. The two completed rows run no callbacks,
    // and their error text depends on whether the currency matches. At the upper limit, kMax - 5
    // plus 5 lands exactly on kMax, while plus 6 is refused instead of wrapping round to 0.
    const std::vector<Row> rows = {
        {"deposit",
         10,
         TransactionKind::Deposit,
         &coins,
         3,
         false,
         "",
         {"status:1", "succeed", "amount"},
         13},
        {"deposit of 0",
         10,
         TransactionKind::Deposit,
         &coins,
         0,
         false,
         "",
         {"status:1", "succeed", "amount"},
         10},
        {"withdrawal of the whole balance",
         10,
         TransactionKind::Withdraw,
         &coins,
         10,
         false,
         "",
         {"status:1", "succeed", "amount"},
         0},
        {"withdrawal above the balance",
         10,
         TransactionKind::Withdraw,
         &coins,
         11,
         false,
         "Insufficient funds",
         {"status:2", "failed"},
         10},
        {"another currency",
         10,
         TransactionKind::Deposit,
         &gems,
         1,
         false,
         "Transaction currency mismatch",
         {"status:2", "failed"},
         10},
        {"already completed",
         10,
         TransactionKind::Deposit,
         &coins,
         1,
         true,
         "Transaction is already completed",
         {},
         10},
        {"completed and another currency",
         10,
         TransactionKind::Deposit,
         &gems,
         1,
         true,
         "Transaction is completed",
         {},
         10},
        {"deposit up to the largest balance",
         kMax - 5,
         TransactionKind::Deposit,
         &coins,
         5,
         false,
         "",
         {"status:1", "succeed", "amount"},
         kMax},
        {"deposit past the largest balance",
         kMax - 5,
         TransactionKind::Deposit,
         &coins,
         6,
         false,
         "Deposit would take the balance past 4294967295",
         {"status:2", "failed"},
         kMax - 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new account for each row keeps one row's balance out of the next.
        CurrencyAccount account(&coins, row.balance);
        Outcome outcome = Process(account, row.kind, row.currency, row.volume, row.completed);
        EXPECT_EQ(outcome.error, row.error);
        EXPECT_EQ(outcome.callbacks, row.callbacks);
        EXPECT_EQ(account.Amount(), row.after);
    }
}

TEST(CurrencyAccount, SuccessCallbacksSeeTheNewBalance) {
    Currency coins;
    CurrencyAccount account(&coins, 10);
    std::uint32_t seen = 0;
    // The callback reads the account while Process is still running and already finds 10 - 4 = 6,
    // so the amount must be updated before the callbacks run.
    account.Process(
        Transaction(TransactionKind::Withdraw, {&coins, 4}, [&] { seen = account.Amount(); }, {}));
    EXPECT_EQ(seen, 6u);
}

TEST(CurrencyAccount, CopiesCarryTheSubscribersOfTheirMoment) {
    Currency coins;
    KestrelTest::Recorder record;
    CurrencyAccount original(&coins, 1);
    original.AmountChanged().Subscribe([&record] { record.Add("before"); });
    // The copy takes along the "before" handler. From here on the subscriber lists are separate:
    // "copy" is added to the copy alone, and the original's deposit does not raise it.
    CurrencyAccount copy = original;
    copy.AmountChanged().Subscribe([&record] { record.Add("copy"); });
    original.Process(Transaction(TransactionKind::Deposit, &coins, 1));
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"before"}));
    record.Clear();
    copy.Process(Transaction(TransactionKind::Deposit, &coins, 1));
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"before", "copy"}));
    // Each account started at 1 and received its own deposit of 1, so neither balance leaked into
    // the other.
    EXPECT_EQ(original.Amount(), 2u);
    EXPECT_EQ(copy.Amount(), 2u);
}

TEST(CurrencyAccount, StateRoundTripWithoutRaisingAmountChanged) {
    Currency coins, gems;
    CurrencyAccount empty(&coins, 0);
    auto state = empty.GetState();
    EXPECT_EQ(state.currencyId, coins.Id());
    EXPECT_EQ(state.amount, 0u);
    EXPECT_EQ(Serializer::Serialize(state),
              "{\"currencyId\":{\"_guid\":\"" + coins.Id().ToString() + "\"},\"amount\":0}");

    CurrencyAccount account(&coins, 3);
    int changes = 0;
    account.AmountChanged().Subscribe([&changes] { ++changes; });
    // This value is above 2147483647, the largest signed 32-bit number, so the round trip would
    // show an amount squeezed through a signed type.
    state.amount = 4000000000u;
    account.SetState(state, nullptr);
    EXPECT_EQ(account.Amount(), 4000000000u);
    EXPECT_EQ(changes, 0);

    auto foreign = CurrencyAccount(&gems, 9).GetState();
    try {
        // The identifier is compared before the amount is taken over, so the refused state leaves
        // the balance as it was.
        account.SetState(foreign, nullptr);
        FAIL() << "a state of another currency is refused";
    } catch (const Platform::OperationCanceledException& error) {
        EXPECT_STREQ(error.what(), "Identifiers mismatch");
    }
    EXPECT_EQ(account.Amount(), 4000000000u);
}
