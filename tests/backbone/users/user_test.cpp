/*
 * Builds users from a creator's asset data and checks their components, their saved state and the
 * carrier that swaps them. Each fixture test starts with a fresh user from the standard profile
 * and an emptied journal, the shared list that records component events in order. State travels
 * from the components into nested text and back through the profile's content table, which turns
 * saved ids into assets again. The tests outside the fixture load profiles of their own, because
 * they vary the creator data or replace the user.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_creator.hpp"
#include "platform/core/log.hpp"
#include "tests/backbone/support/profile_fixture.hpp"

using namespace ProfileFixture;

namespace {

class UserTest : public ::testing::Test {
protected:
    // The members below are built before SetUp runs, so entries written while the user was created
    // are dropped and a test sees only its own.
    void SetUp() override { Journal().clear(); }
    Profile profile = StandardProfile();
    // Declared after the profile because its initialiser calls the profile's creator; members are
    // destroyed in reverse, so the user also goes first.
    std::unique_ptr<User> user = profile.userCreator->Create<User>();
};

}  // namespace

TEST_F(UserTest, MadeWithEveryComponentInTheCreatorsOrder) {
    // An assertion that stops the test, since the lines below index the list up to 3 and would
    // read past the end of a shorter one.
    ASSERT_EQ(user->Components().size(), 4u);
    EXPECT_EQ(user->Id(), Id(kUserCreator));
    const std::vector<std::string> expected = {kCounterA, kCounterB, kNotes, kPlain};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(user->Components()[i]->Id(), Id(expected[i]));
        EXPECT_EQ(user->Components()[i]->User(), user.get());
    }
    // Casting to a reference throws std::bad_cast on a wrong type, so a changed order fails the
    // test instead of yielding a null pointer.
    auto& a = dynamic_cast<CounterComponent&>(*user->Components()[0]);
    auto& b = dynamic_cast<CounterComponent&>(*user->Components()[1]);
    EXPECT_EQ(a.count, 3u);
    EXPECT_EQ(a.ratio, 0.1f);
    EXPECT_EQ(b.label, "b");
    // At its UserAssigned moment a component sees only the siblings made before it.
    EXPECT_EQ(a.siblingsAtAssign, std::vector<std::string>{});
    EXPECT_EQ(b.siblingsAtAssign, std::vector<std::string>{"a"});
}

TEST_F(UserTest, GetComponentFindsTheFirstOfTheType) {
    // Components 0 and 1 are both counters, so comparing addresses shows that the earlier one
    // wins.
    EXPECT_EQ(&user->GetComponent<CounterComponent>(), user->Components()[0].get());
    EXPECT_EQ(&user->GetComponent<NotesComponent>(), user->Components()[2].get());
    // Built with the notes creator alone, so a lookup for a counter finds no match and has to
    // throw.
    Profile without = StandardProfile("", {kNotes});
    auto other = without.userCreator->Create<User>();
    try {
        other->GetComponent<CounterComponent>();
        FAIL();
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), Platform::kNoMatchingElement);
    }
}

TEST_F(UserTest, AUserIsAssignedOnce) {
    User other;
    try {
        user->GetComponent<NotesComponent>().AssignUser(other);
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "User is already set");
    }
    // The refused call must leave the first owner in place, so throwing after overwriting it would
    // fail here.
    EXPECT_EQ(user->GetComponent<NotesComponent>().User(), user.get());
}

TEST_F(UserTest, ResetAndSessionStoppedReachComponentsInOrder) {
    auto& a = user->GetComponent<CounterComponent>();
    // Any value other than the creator's 3 would do; it makes the 3 read after Reset proof that
    // the count was restored.
    a.count = 99;
    int reseted = 0;
    // The handler writes to the same journal as the components, so its position there shows that
    // the event fires after both counters have been reset.
    user->Reseted().Subscribe([&] {
        ++reseted;
        Journal().push_back("reseted");
    });
    user->Reset();
    user->SessionStopped();
    EXPECT_EQ(a.count, 3u);
    EXPECT_EQ(reseted, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"reset:a", "reset:b", "reseted", "stop:a", "stop:b"}));
}

TEST_F(UserTest, StateNestsEachComponentsRecordAsText) {
    auto& notes = user->GetComponent<NotesComponent>();
    notes.notes = {"x"};
    notes.favourite = profile.Find<IdentifiedAsset>(kCounterB);
    // Every nesting level stores its record as a string, so quotes are escaped again each time: a
    // component's record sits behind \" and its own payload behind \\\". The favourite asset is
    // saved as its guid alone, and the plain component, which has no state, still gets an entry
    // with an empty list.
    EXPECT_EQ(
        Serializer::Serialize(user->GetState()),
        R"({"id":{"_guid":")" + kUserCreator +
            R"("},"payload":{"_items":["{\"componentStates\":[)"
            R"({\"id\":{\"_guid\":\")" +
            kCounterA +
            R"(\"},\"payload\":{\"_items\":[\"{\\\"count\\\":3,\\\"label\\\":\\\"a\\\",\\\"ratio\\\":0.1}\"]}},)"
            R"({\"id\":{\"_guid\":\")" +
            kCounterB +
            R"(\"},\"payload\":{\"_items\":[\"{\\\"count\\\":5,\\\"label\\\":\\\"b\\\",\\\"ratio\\\":0.5}\"]}},)"
            R"({\"id\":{\"_guid\":\")" +
            kNotes +
            R"(\"},\"payload\":{\"_items\":[\"{\\\"notes\\\":[\\\"x\\\"],\\\"favourite\\\":{\\\"_guid\\\":\\\")" +
            kCounterB +
            R"(\\\"}}\"]}},)"
            R"({\"id\":{\"_guid\":\")" +
            kPlain + R"(\"},\"payload\":{\"_items\":[]}}]}"]}})");
}

TEST_F(UserTest, StateRoundTripsThroughTheContentTable) {
    auto& notes = user->GetComponent<NotesComponent>();
    notes.notes = {"x", "y"};
    notes.favourite = profile.Find<IdentifiedAsset>(kNotes);
    user->GetComponent<CounterComponent>().count = 42;
    auto state = user->GetState();

    auto fresh = profile.userCreator->Create<User>();
    // Going through text means that only what was written can come back; the table then resolves
    // the favourite's guid to the same asset pointer.
    fresh->SetState(Serializer::Deserialize<Saveable::State>(Serializer::Serialize(state)), *profile.table);
    EXPECT_EQ(fresh->GetComponent<CounterComponent>().count, 42u);
    EXPECT_EQ(fresh->GetComponent<NotesComponent>().notes, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(fresh->GetComponent<NotesComponent>().favourite, profile.Find<IdentifiedAsset>(kNotes));
    EXPECT_EQ(fresh->FailedComponentLoads(), 0u);
    // Comparing the whole text also covers what is not checked by name, such as the second
    // counter.
    EXPECT_EQ(Serializer::Serialize(fresh->GetState()), Serializer::Serialize(state));
}

TEST(UserCreatorData, RequiredComponentsDecideCanLoad) {
    // The extra JSON gives counter A two requirements, while counter B, checked last, loads with
    // nothing before it.
    Profile profile = StandardProfile("\"_requiredComponents\":[\"" + kCounterB + "\",\"" + kNotes + "\"]");
    auto user = profile.userCreator->Create<User>();
    auto* a = user->Components()[0].get();
    auto* b = user->Components()[1].get();
    auto* notes = user->Components()[2].get();
    auto& creatorA = *profile.Find<CounterComponentCreator>(kCounterA);
    ASSERT_EQ(creatorA.RequiredComponents().size(), 2u);
    using Tavrin::Kestrel::Backbone::Users::Components::IUserComponent;
    std::vector<const IUserComponent*> loaded;
    EXPECT_FALSE(a->CanLoad(loaded));
    loaded.push_back(b);
    // One of the two requirements is not enough; the answer turns true only once both B and the
    // notes are in the list.
    EXPECT_FALSE(a->CanLoad(loaded));
    loaded.push_back(notes);
    EXPECT_TRUE(a->CanLoad(loaded));
    EXPECT_TRUE(creatorA.CanLoad(loaded));
    EXPECT_TRUE(b->CanLoad({}));
}

TEST(UserCreatorData, AnEmptyEntryInTheComponentListIsReported) {
    // The null entry gets through loading and is reported by Create, with its index in the list.
    Profile profile = LoadProfile({Asset("UserCreator", kUserCreator, "\"_componentCreators\":[null]")});
    try {
        profile.userCreator->Create<User>();
        FAIL();
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_EQ(std::string(error.what()),
                  "User creator \"" + kUserCreator + "\" lists no component creator at position 0");
    }
}

TEST(UserCarrier, ResetMakesAFreshUserAndTheOldOneStaysUsable) {
    Profile profile = StandardProfile();
    EXPECT_EQ(profile.carrier->DefaultUserCreator(), profile.userCreator);
    std::shared_ptr<User> first = profile.carrier->Current();  // made when the asset was enabled
    ASSERT_NE(first, nullptr);
    first->GetComponent<CounterComponent>().count = 7;
    profile.carrier->Reset();
    // Holding the first user keeps its address from being reused, so a different pointer really
    // means a different user.
    ASSERT_NE(profile.carrier->Current(), first);
    EXPECT_EQ(profile.carrier->Current()->GetComponent<CounterComponent>().count, 3u);
    EXPECT_EQ(first->GetComponent<CounterComponent>().count, 7u);

    // A carrier with no default creator has no user to make, so Current stays null and Reset must
    // cope with that.
    Profile empty = LoadProfile({Asset("UserCarrier", kCarrier)});
    EXPECT_EQ(empty.carrier->Current(), nullptr);
    empty.carrier->Reset();
    EXPECT_EQ(empty.carrier->Current(), nullptr);
}
