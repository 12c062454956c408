/*
 * Checks the user's wallet component from creation through transactions, events and saving, and
 * the rewards that pay into it. The fixture's profile gives a wallet template with 10 of currency
 * A and 5 of B, while C exists in the profile but has no account in the wallet; the expected
 * balances all start from these numbers. Some tests drive a component made straight from its
 * creator, others start a user manager on a written save file and read the current user's wallet.
 * Account order matters as well as amounts, because saved texts are compared whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backbone/economics/components/economic_component.hpp"
#include "backbone/economics/components/economic_component_creator.hpp"
#include "backbone/economics/rewards/currency_reward.hpp"
#include "backbone/economics/rewards/user_reward_codec.hpp"
#include "backbone/economics/rewards/user_rewards_collection.hpp"
#include "backbone/serializer/serializer.hpp"
#include "tests/backbone/economics/economy_fixture.hpp"
#include "tests/backbone/users/save_file_support.hpp"

using namespace EconomyFixture;
using namespace Tavrin::Kestrel::Economics;
using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponentCreator;
using Tavrin::Kestrel::Backbone::Users::Rewards::CurrencyReward;
using Tavrin::Kestrel::Backbone::Users::Rewards::UserReward;
using Tavrin::Kestrel::Backbone::Users::Rewards::UserRewardsCollection;

namespace {

// Builds the saved form of a wallet with the records in the order given, so a comparison with it
// checks order as well as amounts.
std::string WalletText(const std::vector<std::pair<std::string, std::uint32_t>>& balances) {
    std::string text = "{\"accountState\":{\"accountStates\":[";
    // The comma goes before every record but the first, so an empty list still gives a valid empty
    // array.
    for (std::size_t i = 0; i < balances.size(); ++i)
        text += std::string(i ? "," : "") + "{\"currencyId\":{\"_guid\":\"" + balances[i].first +
                "\"},\"amount\":" + std::to_string(balances[i].second) + "}";
    return text + "]}}";
}

// GoogleTest makes a new fixture for every test, so each starts with its own profile and no
// balance carries over.
class EconomicComponentTest : public SaveFileSupport::SaveFileTest {
protected:
    Profile profile = EconomyProfile();
    // Find gives a pointer that is dereferenced at once, so the profile must contain each of these
    // ids.
    Currency& A() const { return *profile.Find<Currency>(kCurrencyA); }
    Currency& B() const { return *profile.Find<Currency>(kCurrencyB); }
    Currency& C() const { return *profile.Find<Currency>(kCurrencyC); }
    EconomicComponentCreator& Creator() const { return *profile.Find<EconomicComponentCreator>(kEconomic); }
};

}  // namespace

// Each component has to own a copy of the template's account. Were the account shared, the
// withdrawal from first would show in second, in the creator and in wallets made later.
TEST_F(EconomicComponentTest, ComponentsFromOneCreatorAreIndependentOfEachOtherAndOfTheTemplate) {
    auto first = Creator().Create<EconomicComponent>();
    auto second = Creator().Create<EconomicComponent>();
    EXPECT_EQ(first->Id(), second->Id());
    first->Process(Transaction(TransactionKind::Withdraw, &A(), 4));
    second->Process(Transaction(TransactionKind::Deposit, &B(), 1));
    EXPECT_EQ((*first)[&A()], 6u);
    EXPECT_EQ((*first)[&B()], 5u);
    EXPECT_EQ((*second)[&A()], 10u);
    EXPECT_EQ((*second)[&B()], 6u);
    EXPECT_EQ(Creator().Account()[&A()], 10u);
    EXPECT_EQ(Creator().Account()[&B()], 5u);
    EXPECT_EQ(Creator().Account().Accounts()[0].Currency(), &A()) << "the template's order is kept";
    // Creating components must not leave a handler on the template's own event. The cast is there
    // only to reach the event through the const account.
    EXPECT_FALSE(const_cast<EconomicAccount&>(Creator().Account()).TransactionProcessed().HasSubscribers());
    EXPECT_NE(&first->Account(), &second->Account());
    EXPECT_TRUE(first->Contains(&A()));
    EXPECT_TRUE(first->Contains(A().Id()));
    EXPECT_FALSE(first->Contains(&C()));
    // The limit is inclusive: with 6 left of A, a volume of 6 is covered and 7 is not.
    EXPECT_TRUE(first->OverlapsVolume({&A(), 6}));
    EXPECT_FALSE(first->OverlapsVolume({&A(), 7}));
}

// The component passes on its account's event, so the two counters have to move together, both for
// a transaction and for a load.
TEST_F(EconomicComponentTest, ItsEventFollowsTheWallet) {
    auto wallet = Creator().Create<EconomicComponent>();
    int component = 0, account = 0;
    wallet->TransactionProcessed().Subscribe([&] { ++component; });
    wallet->Account().TransactionProcessed().Subscribe([&] { ++account; });
    wallet->Process(Transaction(TransactionKind::Deposit, &A(), 1));
    EXPECT_EQ(component, 1);
    EXPECT_EQ(account, 1);

    SerializableQueue<std::string> payload;
    payload.Enqueue(WalletText({{kCurrencyA, 3}, {kCurrencyB, 4}, {kCurrencyC, 5}}));
    // The handlers were attached before the load and must still fire, so loading has to work on
    // the account already in use. Both counts go from 1 to 3 although the text has three records:
    // C, for which the wallet has no account, adds no event.
    wallet->SetPayload(payload, *profile.table);
    EXPECT_EQ(component, 3) << "once per restored record";
    EXPECT_EQ(account, 3);
    // Loading takes its text off the queue, leaving nothing behind.
    EXPECT_EQ(payload.Count(), 0u);
}

TEST_F(EconomicComponentTest, PayloadIsOneWalletText) {
    auto wallet = Creator().Create<EconomicComponent>();
    wallet->Process(Transaction(TransactionKind::Deposit, &A(), 3));
    auto payload = wallet->GetPayload();
    ASSERT_EQ(payload.Count(), 1u);
    // The deposit moves A behind B, so the text lists B first although the template starts with A.
    // The wallet takes exactly one queue entry.
    EXPECT_EQ(payload.Peek(), WalletText({{kCurrencyB, 5}, {kCurrencyA, 13}}));
}

TEST_F(EconomicComponentTest, SavedBalancesOfUnknownCurrenciesSurviveLoadAndSave) {
    const std::string unknown = "99999999-0000-4000-8000-000000000099";
    // The unknown record is put first and B is left out, so the load has to get past an id it
    // cannot find and leave B at the template's 5.
    WriteSave(SaveFileSupport::SaveFileText(
        {{kEconomic, {WalletText({{unknown, 9}, {kCurrencyA, 42}})}}, {kStats, {}}}));
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    auto& wallet = Current(profile).GetComponent<EconomicComponent>();
    EXPECT_EQ(wallet[&A()], 42u);
    EXPECT_EQ(wallet[&B()], 5u);
    // Pausing the application makes the manager write the save file that is read next.
    context.GetScene().ApplicationPause(true);
    Platform::Json saved = Platform::ParseJson(SaveText());
    // The save nests JSON as strings: the user is a text inside the file, and the wallet is a text
    // inside the user. Each level needs its own parse or string read.
    Platform::Json user = Platform::ParseJson(saved["payload"]["_items"][0].get<std::string>());
    // The unknown record comes back with its amount of 9, but after the known accounts, although
    // it was first in the file.
    EXPECT_EQ(user["componentStates"][0]["payload"]["_items"][0].get<std::string>(),
              WalletText({{kCurrencyA, 42}, {kCurrencyB, 5}, {unknown, 9}}));
    EXPECT_TRUE(context.Logs().Errors().empty());
}

// The number 7 stands where the list of accounts belongs. The load must report it once, naming the
// component, the file and the exact field, and leave the balances at 10 and 5.
TEST_F(EconomicComponentTest, AWalletTextThatIsNotAStateIsLoggedAndTheTemplateKept) {
    WriteSave(SaveFileSupport::SaveFileText({{kEconomic, {"{\"accountState\":{\"accountStates\":7}}"}}}));
    KestrelTest::SceneContext context;
    StartManager(context.GetScene(), profile);
    auto& wallet = Current(profile).GetComponent<EconomicComponent>();
    EXPECT_EQ(wallet[&A()], 10u);
    EXPECT_EQ(wallet[&B()], 5u);
    // An ASSERT, because the message further down indexes the first error.
    ASSERT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_TRUE(
        context.Logs().HasError("Cannot apply the stored state of component EconomicComponentCreator (" +
                                kEconomic + ") from \"" + SavePath() +
                                "\": its state text: field 'accountState.accountStates': "
                                "expected an array, found an integer"))
        << context.Logs().Errors()[0];
}

TEST_F(EconomicComponentTest, RewardsDepositInListOrder) {
    User& user = *profile.carrier->Current();
    auto& wallet = user.GetComponent<EconomicComponent>();
    std::vector<std::string> balances;
    // Records both balances after each transaction, which shows the order of the deposits and not
    // just their sum.
    wallet.TransactionProcessed().Subscribe(
        [&] { balances.push_back(std::to_string(wallet[&A()]) + "/" + std::to_string(wallet[&B()])); });
    UserRewardsCollection rewards;
    rewards.AddReward(std::make_shared<CurrencyReward>(&A(), 2));
    rewards.AddRewards({std::make_shared<CurrencyReward>(CurrencyVolume(&B(), 3))});
    EXPECT_EQ(rewards.InnerRewardsCount(), 2u);
    rewards.ApplyReward(user);
    // A goes from 10 to 12 first, then B from 5 to 8; the opposite order would begin with "10/8".
    EXPECT_EQ(balances, (std::vector<std::string>{"12/5", "12/8"}));

    // A failing reward stops the collection; a nested collection applies its own in order.
    auto shared = std::make_shared<UserRewardsCollection::RewardList>();
    UserRewardsCollection outer(shared);
    // Added after the collection was built on this list, so it is counted only if the list is
    // shared and not copied.
    shared->push_back(std::make_shared<CurrencyReward>(&A(), 1));
    EXPECT_EQ(outer.InnerRewardsCount(), 1u) << "the collection uses the very list it was given";
    outer.AddReward(std::make_shared<CurrencyReward>(&C(), 1));
    outer.AddReward(std::make_shared<CurrencyReward>(&B(), 1));
    // The A reward is paid, C throws because the wallet has no account for it, and the B reward is
    // never reached. Nothing is rolled back: A stays at 13 and B at 8.
    EXPECT_THROW(outer.ApplyReward(user), Platform::InvalidOperationException);
    EXPECT_EQ(wallet[&A()], 13u);
    EXPECT_EQ(wallet[&B()], 8u);
}

// This profile's user is built with the stats component alone. The message is compared as well as
// the type, to show that the failure comes from the component lookup.
TEST_F(EconomicComponentTest, ARewardForAUserWithoutAWalletFails) {
    Profile withoutWallet = EconomyProfile({}, {kStats});
    User& user = *withoutWallet.carrier->Current();
    try {
        CurrencyReward(&A(), 1).ApplyReward(user);
        FAIL() << "the component lookup fails";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), Platform::kNoMatchingElement);
    }
}

// Rewards are stored through their base type, so each object carries a _type that tells the reader
// which class to make. The nested collection checks that this also holds below the top level.
TEST_F(EconomicComponentTest, RewardsAreStoredWithTheirKinds) {
    auto nested = std::make_shared<UserRewardsCollection>();
    nested->AddReward(std::make_shared<CurrencyReward>(&B(), 7));
    UserRewardsCollection::RewardList list = {std::make_shared<CurrencyReward>(&A(), 2), nested};
    auto original =
        std::make_shared<UserRewardsCollection>(std::make_shared<UserRewardsCollection::RewardList>(list));
    // The codec is chosen by the static type, so the pointer is first turned into one to the base
    // class.
    std::shared_ptr<UserReward> stored = original;
    Platform::Json json = Platform::JsonCodec<std::shared_ptr<UserReward>>::Write(stored, {});
    const std::string expected =
        "{\"_type\":\"UserRewardsCollection\",\"_rewards\":[{\"_type\":\"CurrencyReward\","
        "\"_currencyVolume\":{\"Currency\":\"" +
        kCurrencyA +
        "\",\"Volume\":2}},"
        "{\"_type\":\"UserRewardsCollection\",\"_rewards\":[{\"_type\":\"CurrencyReward\","
        "\"_currencyVolume\":{\"Currency\":\"" +
        kCurrencyB + "\",\"Volume\":7}}]}]}";
    EXPECT_EQ(Platform::DumpJson(json), expected);

    // A currency is stored only as its id, and reading needs this to turn the id back into the
    // profile's own object. The profile pointer has no initial value, so it must be set before the
    // first read.
    struct Resolver : Platform::ReferenceResolver {
        const Profile* profile;
        Platform::Object* ResolveAsset(const std::string& guid) const override {
            return profile->database->FindByGuid(guid);
        }
    } resolver;
    resolver.profile = &profile;
    Platform::ReadContext context{&resolver, true};
    std::shared_ptr<UserReward> read;
    Platform::JsonCodec<std::shared_ptr<UserReward>>::Read(json, read, context);
    // Writing the result again compares the whole tree, nested rewards included, in one step.
    EXPECT_EQ(Platform::DumpJson(Platform::JsonCodec<std::shared_ptr<UserReward>>::Write(read, {})),
              expected);
    auto* collection = dynamic_cast<UserRewardsCollection*>(read.get());
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->InnerRewardsCount(), 2u);
    // Compares addresses: the reward must point at the profile's currency, not at an equal copy.
    // The cast to a reference throws if the first reward has another kind.
    EXPECT_EQ(dynamic_cast<CurrencyReward&>(*collection->InnerRewards()[0]).CurrencyVolume().Currency, &A());

    std::shared_ptr<UserReward> unknown;
    // A kind that is not known is an error, not a null or skipped reward.
    EXPECT_THROW(Platform::JsonCodec<std::shared_ptr<UserReward>>::Read(
                     Platform::ParseJson("{\"_type\":\"Gift\"}"), unknown, context),
                 Platform::FieldError);
}
