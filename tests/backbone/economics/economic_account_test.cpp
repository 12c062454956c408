/*
 * Tests a wallet made of several currency accounts, kept in an order that is part of its saved
 * state. Process first checks that the transaction can succeed, then lets the matching entry carry
 * it out; a changed entry moves to the end, and TransactionProcessed is raised last. Lookups go by
 * identifier, while the entry itself insists on the same currency object, which is why it can
 * still refuse after the wallet's check. Restoring a state sets balances and order, and keeps
 * records of unknown currencies for the next save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backbone/economics/currencies_collection.hpp"
#include "backbone/economics/currency.hpp"
#include "backbone/economics/economic_account.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/errors.hpp"
#include "tests/backbone/economics/economy_fixture.hpp"
#include "tests/support/scene_context.hpp"

using namespace Tavrin::Kestrel::Economics;
using Tavrin::Kestrel::Backbone::Identifiers::Id;
using Serializer = ::Kestrel::Core::Backbone::Serializer;

namespace {

/// The wallet of the examples: A 10, B 5 (and a currency C it doesn't hold).
class Wallet : public ::testing::Test {
protected:
    // The entries point at the currencies and are looked up by their identifiers, so a, b and c
    // are declared before the wallet and are constructed first.
    Wallet() : wallet({CurrencyAccount(&a, 10), CurrencyAccount(&b, 5)}) {
        wallet.TransactionProcessed().Subscribe([this] { ++processed; });
    }

    /// The currencies of the saved state, in order, with their amounts ("A10").
    std::vector<std::string> Saved() const {
        // Reads the state and not the entries, so the result covers both their order and the
        // records kept for unknown currencies.
        std::vector<std::string> saved;
        for (const auto& record : wallet.GetState().accountStates)
            saved.push_back(Name(record.currencyId) + std::to_string(record.amount));
        return saved;
    }
    std::string Name(const Id& id) const {
        if (id == a.Id()) return "A";
        if (id == b.Id()) return "B";
        if (id == c.Id()) return "C";
        return "?";
    }
    // Returns the message of the expected exception type, or an empty string if nothing was
    // thrown. An exception that is not an E passes through and fails the test.
    template <class E = Platform::OperationCanceledException>
    std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const E& error) {
            return error.what();
        }
        return "";
    }

    Currency a, b, c;
    EconomicAccount wallet;
    int processed = 0;
};

}  // namespace

TEST_F(Wallet, DepositMovesTheCurrencyToTheEnd) {
    std::vector<std::string> order;
    // A starts in front with 10. The deposit makes it 13 and puts it behind B, whose balance is
    // untouched.
    wallet.Process(Transaction(TransactionKind::Deposit, {&a, 3}, [&] { order.push_back("succeed"); }, {}));
    EXPECT_EQ(wallet[&a], 13u);
    EXPECT_EQ(wallet[&b], 5u);
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"B5", "A13"}));
    EXPECT_EQ(order, (std::vector<std::string>{"succeed"}));
}

TEST_F(Wallet, AWithdrawalTheBalanceCannotCoverIsRefusedBeforeAnythingRuns) {
    KestrelTest::Recorder record;
    Transaction withdrawal(
        TransactionKind::Withdraw, {&b, 6}, [&record](TransactionStatus) { record.Add("status"); },
        [&record] { record.Add("succeed"); }, [&record] { record.Add("failed"); });
    // The wallet's own check turns down 6 from a balance of 5 before the entry is involved. That
    // is why no callback runs and the transaction stays pending, unlike a refusal by the entry
    // itself.
    EXPECT_EQ(ErrorOf([&] { wallet.Process(withdrawal); }), "Transaction can not be proceed successful");
    EXPECT_EQ(wallet[&b], 5u);
    EXPECT_TRUE(record.Entries().empty());
    EXPECT_TRUE(withdrawal.IsPending());
    EXPECT_EQ(processed, 0);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A10", "B5"}));

    // A completed transaction fails the same check and gives the same message, although a deposit
    // of 1 would fit.
    Transaction done(TransactionKind::Deposit, &a, 1);
    done.MarkAsSucceed();
    EXPECT_EQ(ErrorOf([&] { wallet.Process(done); }), "Transaction can not be proceed successful");
}

TEST_F(Wallet, ACurrencyItDoesNotHoldFailsTheLookup) {
    KestrelTest::Recorder record;
    const std::string message = "The account holds no currency \"" + c.Id().ToString() + "\"";
    // A missing currency is a different kind of error from a refused transaction, an
    // InvalidOperationException. Process and the index operator report it with the same text.
    EXPECT_EQ(
        ErrorOf<Platform::InvalidOperationException>([&] {
            wallet.Process(Transaction(TransactionKind::Deposit, {&c, 1}, [&] { record.Add("x"); }, {}));
        }),
        message);
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { (void)wallet[&c]; }), message);
    EXPECT_TRUE(record.Entries().empty());
    EXPECT_EQ(processed, 0);
}

TEST_F(Wallet, ContainsAndOverlapsVolumeGoByIdentifier) {
    auto twinOfB = EconomyFixture::MakeCurrency(b.Id().ToString());
    EXPECT_TRUE(wallet.Contains(&a));
    EXPECT_TRUE(wallet.Contains(b.Id()));
    EXPECT_FALSE(wallet.Contains(&c));
    EXPECT_FALSE(wallet.Contains(nullptr));
    EXPECT_TRUE(wallet.Contains(twinOfB.get()));
    EXPECT_TRUE(wallet.OverlapsVolume({&b, 5}));
    EXPECT_FALSE(wallet.OverlapsVolume({&b, 6}));
    EXPECT_TRUE(wallet.OverlapsVolume({twinOfB.get(), 5}));
    // Zero is not covered for free: the wallet has to hold the currency for OverlapsVolume to be
    // true, so C and null are refused even for a volume of 0.
    EXPECT_FALSE(wallet.OverlapsVolume({&c, 0}));
    EXPECT_FALSE(wallet.OverlapsVolume({nullptr, 0}));
    EXPECT_EQ(wallet[twinOfB.get()], 5u);
}

// Only when two currency assets share one identifier can the entry refuse after the wallet's
// check: the entry stays where it was, with its balance.
TEST_F(Wallet, AnEntryThatRefusesKeepsItsPlaceAndBalance) {
    // The twin passes the wallet's lookup by identifier, but the entry compares the objects and
    // finds another one. The refusal then comes from the entry, so the failed callback runs, which
    // it does not when the wallet itself refuses.
    auto twinOfA = EconomyFixture::MakeCurrency(a.Id().ToString());
    KestrelTest::Recorder record;
    Transaction deposit(
        TransactionKind::Deposit, {twinOfA.get(), 2}, [&] { record.Add("succeed"); },
        [&] { record.Add("failed"); });
    EXPECT_EQ(ErrorOf([&] { wallet.Process(deposit); }), "Transaction currency mismatch");
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"failed"}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A10", "B5"}));
    EXPECT_EQ(processed, 0);
}

TEST_F(Wallet, ADepositThatWouldWrapFailsWithItsCallbacksAndKeepsTheEntry) {
    // B already holds 5, so this deposit fills it exactly to 4294967295. B was last before and
    // stays last.
    wallet.Process(Transaction(TransactionKind::Deposit, &b, 4294967295u - 5u));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A10", "B4294967295"}));
    processed = 0;
    KestrelTest::Recorder record;
    // A holds 10, and 10 + 4294967286 is 4294967296, one more than 32 bits can hold. Unchecked,
    // the balance would wrap round to 0.
    Transaction more(
        TransactionKind::Deposit, {&a, 4294967295u - 9u}, [&] { record.Add("succeed"); },
        [&] { record.Add("failed"); });
    EXPECT_EQ(ErrorOf([&] { wallet.Process(more); }), "Deposit would take the balance past 4294967295");
    EXPECT_EQ(record.Entries(), (std::vector<std::string>{"failed"}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A10", "B4294967295"}))
        << "A keeps its balance and its place";
    EXPECT_EQ(processed, 0);
}

TEST_F(Wallet, ACallbackFailingAfterTheChangeKeepsTheChangedEntry) {
    Transaction deposit(TransactionKind::Deposit, {&a, 1},
                        [] { throw Platform::InvalidOperationException("callback broke"); }, {});
    // The exception leaves Process after the entry was changed and moved, so the deposit stands at
    // A11 behind B5. It also skips the step that raises TransactionProcessed, so listeners hear
    // nothing of this change.
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { wallet.Process(deposit); }),
              "callback broke");
    EXPECT_EQ(Saved(), (std::vector<std::string>{"B5", "A11"}));
    EXPECT_EQ(processed, 0);
}

TEST_F(Wallet, RestoreKeepsUnknownCurrenciesForTheNextSave) {
    EconomicAccount::State state;
    // The wallet has an entry for A but none for C, so the first record is applied and the second
    // is kept aside.
    state.accountStates = {CurrencyAccount(&a, 42).GetState(), CurrencyAccount(&c, 7).GetState()};
    wallet.SetState(state, nullptr);
    EXPECT_EQ(wallet[&a], 42u);
    EXPECT_EQ(wallet[&b], 5u) << "a currency no record names keeps its balance";
    // The event is raised once per applied record. The one for C was merely stored and does not
    // count.
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A42", "B5", "C7"}));
    EXPECT_EQ(Serializer::Serialize(wallet.GetState()),
              "{\"accountStates\":[{\"currencyId\":{\"_guid\":\"" + a.Id().ToString() +
                  "\"},\"amount\":42},{\"currencyId\":{\"_guid\":\"" + b.Id().ToString() +
                  "\"},\"amount\":5},{\"currencyId\":{\"_guid\":\"" + c.Id().ToString() +
                  "\"},\"amount\":7}]}");

    // A later restore replaces what was kept aside; of two records of one currency the later
    // wins; entries the records name come first.
    EconomicAccount::State second;
    second.accountStates = {CurrencyAccount(&b, 1).GetState(), CurrencyAccount(&b, 2).GetState()};
    wallet.SetState(second, nullptr);
    EXPECT_EQ(wallet[&b], 2u);
    // Both records for B were applied in turn, so two more raises join the first one: 1 + 2 = 3.
    EXPECT_EQ(processed, 3);
    // B comes first because the state names it, and A follows with the 42 from the earlier
    // restore. C7 is gone because this state did not contain it.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"B2", "A42"}));
}

// Processing reorders the entries, and the order is saved: a restore into the template brings it
// back, so the restored wallet saves exactly what it was restored from.
TEST_F(Wallet, RestoreBringsBackTheSavedOrder) {
    // Turns the order into B5, A13, which differs from the order of the templates below. A restore
    // that ignored the order would therefore be noticed.
    wallet.Process(Transaction(TransactionKind::Deposit, &a, 3));
    EconomicAccount::State played = wallet.GetState();
    const std::string text = Serializer::Serialize(played);

    EconomicAccount fresh({CurrencyAccount(&a, 10), CurrencyAccount(&b, 5), CurrencyAccount(&c, 1)});
    fresh.SetState(played, nullptr);
    EXPECT_EQ(fresh.Accounts()[0].Currency(), &b);
    EXPECT_EQ(fresh.Accounts()[1].Currency(), &a);
    EXPECT_EQ(fresh.Accounts()[2].Currency(), &c) << "a currency the save doesn't name follows";
    EXPECT_EQ(fresh[&a], 13u);

    // The balances start at 0, so the amounts in the matching text can come only from the restored
    // state.
    EconomicAccount same({CurrencyAccount(&a, 0), CurrencyAccount(&b, 0)});
    same.SetState(Serializer::Deserialize<EconomicAccount::State>(text), nullptr);
    EXPECT_EQ(Serializer::Serialize(same.GetState()), text);
}

TEST_F(Wallet, CopyAccountIsIndependentAndHasNoSubscribers) {
    EconomicAccount::State state;
    // Gives the wallet a record it cannot apply, to see whether the copy takes over such leftovers
    // as well.
    state.accountStates = {CurrencyAccount(&c, 7).GetState()};
    wallet.SetState(state, nullptr);
    processed = 0;
    auto copy = wallet.CopyAccount(nullptr);
    EXPECT_EQ(processed, 0) << "restoring into the copy raises nothing on the original";
    EXPECT_FALSE(copy->TransactionProcessed().HasSubscribers());
    // Emptying A in the copy leaves 10 in the original, so the two do not share entries.
    copy->Process(Transaction(TransactionKind::Withdraw, &a, 10));
    EXPECT_EQ((*copy)[&a], 0u);
    EXPECT_EQ(wallet[&a], 10u);
    EXPECT_EQ(copy->UnusedStates().size(), 1u);
    EXPECT_NE(Serializer::Serialize(copy->GetState()).find(c.Id().ToString()), std::string::npos);
}

TEST(WalletEntries, KeepTheirSubscribersAsTheyMove) {
    Currency a, b;
    CurrencyAccount entryA(&a, 1);
    int changes = 0;
    entryA.AmountChanged().Subscribe([&changes] { ++changes; });
    // The wallet stores a copy of entryA, and that copy brings its subscriber along. The counter
    // is shared by reference, so changes in the wallet and in the template add up.
    EconomicAccount wallet({entryA, CurrencyAccount(&b, 1)});
    wallet.Process(Transaction(TransactionKind::Deposit, &a, 1));
    wallet.Process(Transaction(TransactionKind::Deposit, &b, 1));
    // A goes from 1 to 2 and back to 0, giving two notifications. The deposit to B in between
    // shuffles the entries but must not raise A's handler.
    wallet.Process(Transaction(TransactionKind::Withdraw, &a, 2));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(wallet[&a], 0u);
    // Changes the template alone: it goes from its original 1 to 2, while the wallet's A stays at
    // 0.
    entryA.Process(Transaction(TransactionKind::Deposit, &a, 1));
    EXPECT_EQ(changes, 3) << "the template entry is a value of its own";
    EXPECT_EQ(entryA.Amount(), 2u);
}

TEST_F(Wallet, CallbacksSeeTheWalletWholeWithTheNewBalance) {
    std::vector<std::string> seen;
    // Both lookups run in the middle of Process. If the entry were taken out of the wallet while
    // its callbacks ran, wallet[&a] would throw here.
    auto look = [&] {
        seen.push_back("A" + std::to_string(wallet[&a]) + " holds B " + std::to_string(wallet.Contains(&b)));
    };
    wallet.Process(Transaction(TransactionKind::Deposit, {&a, 3}, look, {}));
    EXPECT_EQ(seen, (std::vector<std::string>{"A13 holds B 1"}));
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"B5", "A13"}));

    // A refusal after the wallet's own check: the failed callback sees the entry in its place.
    seen.clear();
    // B holds 5, so adding the maximum goes over the limit. The wallet's check lets a deposit
    // through regardless of its size, so the entry refuses it and runs the failed callback.
    auto deposit = Transaction(TransactionKind::Deposit, {&b, CurrencyAccount::kMaxAmount}, {}, look);
    EXPECT_EQ(ErrorOf([&] { wallet.Process(deposit); }), CurrencyAccount::kBalanceLimitMessage);
    EXPECT_EQ(seen, (std::vector<std::string>{"A13 holds B 1"}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"B5", "A13"}));
    EXPECT_EQ(processed, 1);

    // A callback that processes again moves the entries under the first one's feet.
    seen.clear();
    // Starts from B5, A13. The outer deposit makes A 14 and moves it to the end before its
    // callback runs; the inner withdrawal then takes B to 3 and moves it behind A. The result is
    // A14, B3, and the outer call must not move its entry again afterwards.
    wallet.Process(Transaction(TransactionKind::Deposit, {&a, 1},
                               [&] {
                                   wallet.Process(Transaction(TransactionKind::Withdraw, {&b, 2}));
                               },
                               {}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A14", "B3"}));
    // The nested call and the outer one each raise the event, taking the count from 1 to 3.
    EXPECT_EQ(processed, 3);
}
