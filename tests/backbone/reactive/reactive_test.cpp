/*
 * Pins down the contract of a reactive cell. A write passes through the optional transform, is
 * stored, raises the set notification and then raises the changed notification if the value
 * differs from the one before the write. The tests record notifications as strings such as "set:2"
 * and compare the whole sequence, so order matters as much as content. They also cover nested
 * writes, throwing handlers, and subscriptions that come or go while a notification is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backbone/reactive/reactive.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

using Tavrin::Kestrel::Backbone::RX::Reactive::IReadonlyReactive;
using Tavrin::Kestrel::Backbone::RX::Reactive::Reactive;

namespace {

/// A value type with an equality of its own, as identifiers have.
struct Code {
    std::string text;
    friend bool operator==(const Code&, const Code&) = default;
};

struct Counts {
    int sets = 0;
    int changes = 0;
};

/// Writes `written` into a cell holding `initial` and counts the notifications.
template <class T>
Counts CountWrite(T initial, T written) {
    // The initial value goes in before anyone subscribes, so only the single write below is
    // counted.
    Reactive<T> cell(initial);
    Counts counts;
    cell.ValueSet().Subscribe([&](const T&) { ++counts.sets; });
    cell.ValueChanged().Subscribe([&](const T&) { ++counts.changes; });
    cell.SetValue(written);
    return counts;
}

std::string Text(const std::string& tag, int value) {
    return tag + ":" + std::to_string(value);
}

class ReactiveTest : public ::testing::Test {
protected:
    // Collects logged errors, which is how tests see exceptions that a cell catches instead of
    // passing on to the writer.
    Platform::LogCapture logs;
    std::vector<std::string> calls;
    // Builds a handler that appends "tag:value" to the fixture's list. It keeps a pointer to the
    // fixture but its own copy of the tag, so temporary strings are fine as arguments.
    std::function<void(const int&)> Record(std::string tag) {
        return [this, tag](const int& value) { calls.push_back(Text(tag, value)); };
    }
};

}  // namespace

TEST_F(ReactiveTest, EqualityDecidesWhetherAWriteChangedTheValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int a = 1;
    int b = 1;  // equal content, another object: references compare by identity
    KestrelTest::SceneContext context;
    auto& gone = context.GetScene().CreateObject("gone");
    Platform::Ref<Platform::SceneObject> destroyed(&gone);
    // Destroyed before the cases run, so the reference still names an object that is gone and is
    // expected to compare equal to an empty reference.
    context.GetScene().Destroy(gone);
    auto& alive = context.GetScene().CreateObject("alive");

    struct Case {
        const char* what;
        // Wrapping the write in a function lets cases with different value types share one table.
        std::function<Counts()> write;
        bool changed;
    };
    const Case cases[] = {
        {"same integer", [] { return CountWrite(3, 3); }, false},
        {"other integer", [] { return CountWrite(3, 4); }, true},
        {"same flag", [] { return CountWrite(true, true); }, false},
        {"same float", [] { return CountWrite(0.5f, 0.5f); }, false},
        {"zero and negative zero", [] { return CountWrite(0.0f, -0.0f); }, false},
        {"NaN over NaN", [nan] { return CountWrite(nan, nan); }, false},
        {"NaN over a number", [nan] { return CountWrite(1.0f, nan); }, true},
        {"NaN over NaN, double", [] { return CountWrite(std::nan(""), std::nan("")); }, false},
        {"same text", [] { return CountWrite(std::string("a"), std::string("a")); }, false},
        {"value type with its own equality", [] { return CountWrite(Code{"g"}, Code{"g"}); }, false},
        {"null over null", [] { return CountWrite<int*>(nullptr, nullptr); }, false},
        {"object over null", [&a] { return CountWrite<int*>(nullptr, &a); }, true},
        {"null over object", [&a] { return CountWrite<int*>(&a, nullptr); }, true},
        {"same object", [&a] { return CountWrite<int*>(&a, &a); }, false},
        {"equal but other object", [&a, &b] { return CountWrite<int*>(&a, &b); }, true},
        {"none over a destroyed object",
         [&] { return CountWrite(destroyed, Platform::Ref<Platform::SceneObject>()); }, false},
        {"object over a destroyed one",
         [&] { return CountWrite(destroyed, Platform::Ref<Platform::SceneObject>(&alive)); }, true},
        {"shared object over itself",
         [] {
             // Both arguments are copies of one shared pointer, so they refer to the same object
             // and compare equal.
             auto shared = std::make_shared<int>(1);
             return CountWrite(shared, shared);
         },
         false},
    };
    for (const auto& c : cases) {
        Counts counts = c.write();
        // The set notification is expected once in each case, even when the value written equals
        // the one stored.
        EXPECT_EQ(counts.sets, 1) << c.what;
        EXPECT_EQ(counts.changes, c.changed ? 1 : 0) << c.what;
    }
}

TEST_F(ReactiveTest, ValueSetThenValueChangedBothSeeTheNewValue) {
    Reactive<int> cell(1);
    // Reading the cell inside the handler shows that the store happens before either notification:
    // both the argument and the cell already give 2.
    cell.ValueSet().Subscribe(
        [&](const int& value) { calls.push_back(Text("set", value) + Text("/read", cell.Value())); });
    cell.ValueChanged().Subscribe(
        [&](const int& value) { calls.push_back(Text("changed", value) + Text("/read", cell.Value())); });
    cell.SetValue(2);
    cell.SetValue(2);
    // The second write of 2 adds only a "set" entry, because 2 over 2 is no change.
    EXPECT_EQ(calls, (std::vector<std::string>{"set:2/read:2", "changed:2/read:2", "set:2/read:2"}));
}

TEST_F(ReactiveTest, NullWrittenOverObjectIsReportedWithNull) {
    int target = 0;
    Reactive<int*> cell(&target);
    std::vector<int*> seen;
    cell.ValueSet().Subscribe([&](int* const& value) { seen.push_back(value); });
    cell.ValueChanged().Subscribe([&](int* const& value) { seen.push_back(value); });
    cell.SetValue(nullptr);
    // One null comes from each notification, so a handler on a pointer cell must be ready to
    // receive null.
    EXPECT_EQ(seen, (std::vector<int*>{nullptr, nullptr}));
    EXPECT_EQ(cell.Value(), nullptr);
}

TEST_F(ReactiveTest, TransformShapesEveryLaterWrite) {
    Reactive<int> cell(15);
    cell.SetValueSetHandler([](const int& value) { return std::clamp(value, 0, 10); });
    EXPECT_EQ(cell.Value(), 15);  // setting the transform doesn't rewrite the stored value
    cell.ValueSet().Subscribe(Record("set"));
    cell.ValueChanged().Subscribe(Record("changed"));
    cell.SetValue(30);
    cell.SetValue(12);  // clamps to the value already stored
    cell.SetValue(-4);
    // From 15, writing 30 stores 10 and raises both; 12 also becomes 10 and raises only "set"; -4
    // becomes 0 and raises both. The comparison therefore uses the transformed value, not the one
    // passed in.
    EXPECT_EQ(calls, (std::vector<std::string>{"set:10", "changed:10", "set:10", "set:0", "changed:0"}));
    EXPECT_EQ(cell.Value(), 0);
    EXPECT_TRUE(static_cast<bool>(cell.ValueSetHandler()));
}

TEST_F(ReactiveTest, FailingTransformStopsTheWriteBeforeTheStore) {
    Reactive<int> cell(1);
    cell.SetValueSetHandler([](const int& value) -> int {
        if (value < 0) throw Platform::ArgumentOutOfRangeException();
        return value;
    });
    cell.ValueSet().Subscribe(Record("set"));
    // An exception from the transform reaches the caller of SetValue, unlike one thrown by a
    // subscriber, which is caught and logged.
    EXPECT_THROW(cell.SetValue(-1), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(cell.Value(), 1);
    EXPECT_TRUE(calls.empty());
    // Nothing is logged because the caller already received the exception.
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ReactiveTest, NestedWriteRunsWholeBeforeTheOuterComparison) {
    Reactive<int> cell(0);
    cell.ValueSet().Subscribe([&](const int& value) {
        calls.push_back(Text("set", value));
        // The test for 1 ends the recursion: the nested write delivers 2, which doesn't write
        // again.
        if (value == 1) cell.SetValue(2);
    });
    cell.ValueSet().Subscribe(Record("set-after"));  // still gets the outer notification's value
    cell.ValueChanged().Subscribe(Record("changed"));
    cell.SetValue(1);
    // The nested write finishes first, with its set round and a change from 1 to 2. The outer
    // round then resumes with its own value, giving "set-after:1". Last, the outer write compares
    // its old value 0 with what the cell holds now, 2, and so reports "changed:2" a second time
    // rather than "changed:1".
    EXPECT_EQ(calls, (std::vector<std::string>{"set:1", "set:2", "set-after:2", "changed:2", "set-after:1",
                                               "changed:2"}));
    EXPECT_EQ(cell.Value(), 2);
}

TEST_F(ReactiveTest, NestedWriteBackToTheOldValueLeavesNoOuterChange) {
    Reactive<int> cell(0);
    cell.ValueSet().Subscribe([&](const int& value) {
        calls.push_back(Text("set", value));
        // Inside this nested write the old value is 1, so going to 0 counts as a change. Back in
        // the outer write the old value is 0 and the cell holds 0, so no second "changed" follows.
        if (value == 1) cell.SetValue(0);
    });
    cell.ValueChanged().Subscribe(Record("changed"));
    cell.SetValue(1);
    // The nested write changed 1 back to 0; the outer write ends where it started.
    EXPECT_EQ(calls, (std::vector<std::string>{"set:1", "set:0", "changed:0"}));
}

TEST_F(ReactiveTest, ThrowingHandlerEndsOnlyItsOwnNotification) {
    Reactive<int> cell(0);
    cell.ValueSet().Subscribe(Record("set-a"));
    cell.ValueSet().Subscribe([](const int&) { throw Platform::InvalidOperationException("set failed"); });
    cell.ValueSet().Subscribe(Record("set-c"));
    cell.ValueChanged().Subscribe([](const int&) { throw std::runtime_error("changed failed"); });
    cell.ValueChanged().Subscribe(Record("changed-b"));
    EXPECT_NO_THROW(cell.SetValue(5));
    // The throw in the set round skips "set-c", yet the changed round still starts. Its first
    // handler throws as well, so "changed-b" is skipped too and only "set-a" is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"set-a:5"}));
    // A platform exception is logged with its type name in front, a standard one with its message
    // alone. The entries follow the order of the two rounds.
    EXPECT_EQ(logs.Errors(),
              (std::vector<std::string>{"InvalidOperationException: set failed", "changed failed"}));
    EXPECT_EQ(cell.Value(), 5);
}

TEST_F(ReactiveTest, ThrowingSomethingElseIsLoggedToo) {
    Reactive<int> cell(0);
    // An int is not derived from std::exception, so catching only that type would let it escape
    // from SetValue.
    cell.ValueSet().Subscribe([](const int&) { throw 42; });
    cell.ValueChanged().Subscribe(Record("changed"));
    EXPECT_NO_THROW(cell.SetValue(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"changed:1"}));
    EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(ReactiveTest, UnsubscribingDuringANotificationTakesEffectFromTheNext) {
    Reactive<int> cell(0);
    // Both ids are declared before the handler because it captures them by reference, and they
    // receive their values only after Subscribe returns. They have to stay alive for as long as
    // the handler can run.
    Platform::SubscriptionId self = 0;
    Platform::SubscriptionId other = 0;
    self = cell.ValueChanged().Subscribe([&](const int& value) {
        calls.push_back(Text("self", value));
        cell.ValueChanged().Unsubscribe(self);
        cell.ValueChanged().Unsubscribe(other);
    });
    other = cell.ValueChanged().Subscribe(Record("other"));
    cell.ValueChanged().Subscribe(Record("last"));
    cell.SetValue(1);
    cell.SetValue(2);
    // "other" is removed while the first round is running but is still called in it with 1. On the
    // second write only "last" remains.
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "other:1", "last:1", "last:2"}));
}

TEST_F(ReactiveTest, SubscribingDuringANotificationIsFirstCalledByTheNext) {
    Reactive<int> cell(0);
    bool added = false;
    cell.ValueSet().Subscribe([&](const int& value) {
        calls.push_back(Text("first", value));
        if (!added) {
            // The flag keeps the handler from adding another subscription on the second write.
            added = true;
            cell.ValueSet().Subscribe(Record("added"));
        }
    });
    cell.SetValue(1);
    cell.SetValue(2);
    // The new handler misses the round in which it was added, so there is no "added:1".
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "first:2", "added:2"}));
}

namespace {
// Used as an object paired with a member function. Such a pair can be built again later to name
// the same subscription, so no id has to be kept.
struct Observer {
    std::string name;
    std::vector<std::string>* calls;
    void OnChanged(const int& value) { calls->push_back(Text(name, value)); }
};
}  // namespace

TEST_F(ReactiveTest, SameHandlerTwiceIsCalledTwiceAndUnsubscribesMostRecentFirst) {
    Reactive<int> cell(0);
    Observer a{"a", &calls};
    Observer b{"b", &calls};
    // Subscribing and unsubscribing work through the read-only interface; writing still goes
    // through the cell itself.
    IReadonlyReactive<int>& readSide = cell;
    readSide.ValueChanged().Subscribe({&a, &Observer::OnChanged});
    readSide.ValueChanged().Subscribe({&b, &Observer::OnChanged});
    readSide.ValueChanged().Subscribe({&a, &Observer::OnChanged});
    cell.SetValue(1);
    // The list is a, b, a at this point. Removing from the end leaves a, b, whereas removing the
    // first match would leave b, a and reverse the order seen for 2.
    EXPECT_TRUE(readSide.ValueChanged().Unsubscribe({&a, &Observer::OnChanged}));
    cell.SetValue(2);  // the later subscription of a went: b's position is kept after the first a
    EXPECT_FALSE(readSide.ValueSet().Unsubscribe({&a, &Observer::OnChanged}));  // not subscribed there
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1", "a:2", "b:2"}));
}

TEST_F(ReactiveTest, ReadSideAndImplicitConversionGiveTheCurrentValue) {
    Reactive<int> cell(7);
    const IReadonlyReactive<int>& readSide = cell;
    int plain = cell;
    EXPECT_EQ(plain, 7);
    cell.SetValue(8);
    // The reference looks at the same cell, so it gives 8, while the plain int taken earlier stays
    // a separate copy.
    EXPECT_EQ(readSide.Value(), 8);
    EXPECT_EQ(cell + 1, 9);
    // Initialising with an equals sign compiles only while the constructor from a value is not
    // explicit.
    Reactive<bool> flag = true;
    EXPECT_TRUE(flag);
}

TEST_F(ReactiveTest, ConnectionEndsItsSubscription) {
    Reactive<int> cell(0);
    {
        // The connection has to be held in a variable, since its destruction at the closing brace
        // removes the subscription. The write of 2 after the block is therefore not recorded.
        auto connection = cell.ValueSet().Connect(Record("connected"));
        cell.SetValue(1);
    }
    cell.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"connected:1"}));
}
