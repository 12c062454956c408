/*
 * Exercises delegates and the event that stores them, using handlers that append a line to a list
 * owned by the fixture. The order of those lines shows who was called and when. Delegate equality
 * is tested first because removal by handler depends on it. Later tests cover empty handlers,
 * changes made during a notification, and connections tied to a scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.hpp"

using namespace Platform;

namespace {

// Plain functions cannot capture the fixture, so they reach its list through this pointer. It is
// set only while a test runs; calling Free or OtherFree at another time would dereference null.
std::vector<std::string>* gCalls = nullptr;

void Free(int value) {
    gCalls->push_back("free:" + std::to_string(value));
}
void OtherFree(int value) {
    gCalls->push_back("other:" + std::to_string(value));
}

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void On(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void Also(int value) { calls->push_back(name + "-also:" + std::to_string(value)); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(EventTest, DelegatesCompareByWhatTheyCall) {
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    auto lambda = [](int) {};
    // Lambdas have no equality of their own, so a delegate made from one equals only its copies.
    // Wrapping the same lambda twice gives two unequal delegates, as the table below shows.
    Delegate<int> fromLambda(lambda);
    Delegate<int> copyOfLambda = fromLambda;
    struct Case {
        const char* what;
        Delegate<int> left;
        Delegate<int> right;
        bool equal;
    };
    Case cases[] = {
        {"same object and member", {&a, &Listener::On}, {&a, &Listener::On}, true},
        {"other object", {&a, &Listener::On}, {&b, &Listener::On}, false},
        {"other member", {&a, &Listener::On}, {&a, &Listener::Also}, false},
        {"same function", Delegate<int>(&Free), Delegate<int>(&Free), true},
        {"other function", Delegate<int>(&Free), Delegate<int>(&OtherFree), false},
        {"copies of one lambda delegate", fromLambda, copyOfLambda, true},
        {"two delegates of one lambda", Delegate<int>(lambda), Delegate<int>(lambda), false},
        {"empty and empty", Delegate<int>(), Delegate<int>(), true},
        {"empty and function", Delegate<int>(), Delegate<int>(&Free), false},
        {"member and function", {&a, &Listener::On}, Delegate<int>(&Free), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST_F(EventTest, UnsubscribingByHandlerRemovesItsMostRecentSubscription) {
    Event<int> event;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    event.Subscribe({&a, &Listener::On});
    event.Subscribe({&b, &Listener::On});
    event.Subscribe({&a, &Listener::On});
    event.Invoke(1);
    // The list is a, b, a. Removing the last a leaves a, b, so the second round gives a:2 then
    // b:2; removing the first would have given b:2 then a:2.
    EXPECT_TRUE(event.Unsubscribe(Delegate<int>(&a, &Listener::On)));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1", "a:2", "b:2"}));

    // A handler that was never subscribed gives false and leaves the other two in place, even when
    // it names the same object with another member.
    EXPECT_FALSE(event.Unsubscribe(Delegate<int>(&a, &Listener::Also)));
    EXPECT_FALSE(event.Unsubscribe(Delegate<int>([](int) {})));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST_F(EventTest, FunctionsAndKeptLambdaDelegatesUnsubscribeByHandler) {
    Event<int> event;
    // Kept in a variable because a lambda can be unsubscribed by handler only through the delegate
    // it was subscribed with, or a copy.
    Delegate<int> kept([this](int value) { calls.push_back("kept:" + std::to_string(value)); });
    event.Subscribe(&Free);
    event.Subscribe(kept);
    // Free and &Free are the same function pointer, so this is a second subscription of one
    // handler. One removal leaves the other, hence a single free:3.
    event.Subscribe(Free);
    EXPECT_TRUE(event.Unsubscribe(Delegate<int>(&Free)));
    EXPECT_TRUE(event.Unsubscribe(kept));
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"free:3"}));
}

TEST_F(EventTest, EmptyHandlerSubscribesNothing) {
    Event<int> event;
    // An id of 0 means nothing was subscribed, whether the empty handler is a Delegate or a
    // std::function.
    EXPECT_EQ(event.Subscribe(Delegate<int>()), 0u);
    EXPECT_EQ(event.Subscribe(std::function<void(int)>()), 0u);
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke(1);  // nothing to call, nothing thrown
}

TEST_F(EventTest, NotificationRunsOnTheListAsItStoodWhenItBegan) {
    Event<int> event;
    // Captured by reference, because the id is known only after the first handler has been
    // subscribed.
    SubscriptionId second = 0;
    event.Subscribe([&](int value) {
        calls.push_back("first:" + std::to_string(value));
        event.Unsubscribe(second);
        event.Subscribe([&](int v) { calls.push_back("late:" + std::to_string(v)); });
    });
    second = event.Subscribe([&](int value) { calls.push_back("second:" + std::to_string(value)); });
    // The first handler removes the second and adds another during this call. The second still
    // runs and the new one does not, so the round is unaffected by either change.
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "second:1"}));
}

TEST_F(EventTest, SubscribableSideSubscribesAndConnectionsEnd) {
    Event<int> event;
    Subscribable<int>& side = event;
    {
        // The connection unsubscribes when it leaves the inner scope, so the second Invoke reaches
        // nobody. A caller has to keep the returned object for as long as it wants calls.
        auto connection = side.Connect([this](int value) { calls.push_back("c:" + std::to_string(value)); });
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:1"}));
}
