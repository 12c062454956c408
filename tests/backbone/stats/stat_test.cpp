/*
 * Checks numeric stats whose current value is an initial value passed through a list of modifiers,
 * for float, signed and unsigned integers. A stat is first initialized with a model; after that,
 * adding or removing a modifier recounts from the initial value and notifies subscribers.
 * Modifiers are handed over by pointer and are owned by the tests. Refused calls, integer
 * wraparound and a modifier that edits the list during a recount are covered as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "backbone/stats/float_modifier.hpp"
#include "backbone/stats/float_stat.hpp"
#include "backbone/stats/float_stat_model.hpp"
#include "backbone/stats/int_modifier.hpp"
#include "backbone/stats/int_stat.hpp"
#include "backbone/stats/int_stat_model.hpp"
#include "backbone/stats/stat_change_event.hpp"
#include "backbone/stats/stat_creation_data.hpp"
#include "backbone/stats/uint_modifier.hpp"
#include "backbone/stats/uint_stat.hpp"
#include "backbone/stats/uint_stat_model.hpp"
#include "platform/core/errors.hpp"

using namespace TavrinGames::Kestrel::Stats;

namespace {

// Runs the action and returns the message of the E it throws. An exception of an unrelated type is
// not caught here and fails the calling test, so the type is checked along with the text.
template <class E>
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    return "";
}

/// Counts a stat's notifications.
template <class T>
struct Notifications {
    // Both callbacks capture this, so the object must stay at its address and outlive the last
    // notification of the stat.
    explicit Notifications(const Stat<T>& stat) {
        stat.Current().ValueSet().Subscribe([this](const T&) { ++set; });
        stat.Current().ValueChanged().Subscribe([this](const T& value) { changed.push_back(value); });
    }
    // Grows on every write to the value, including a write of an equal value, while the list below
    // grows only when the value differs.
    int set = 0;
    std::vector<T> changed;
};

}  // namespace

TEST(Stat, CreatedFromItsDataWithoutModifiers) {
    FloatStatModel speed;
    FloatStatCreationData data(10.0f, &speed);
    auto stat = data.Create();
    EXPECT_EQ(stat->Initial(), 10.0f);
    EXPECT_EQ(stat->Current().Value(), 10.0f);
    EXPECT_TRUE(stat->IsInitialized());
    EXPECT_EQ(stat->Model(), &speed);
    EXPECT_FALSE(stat->IsIncreasePositive());
    // The stat asks its model for this flag on each call, so changing the model shows through a
    // stat that already exists.
    speed.SetIsIncreasePositive(true);
    EXPECT_TRUE(stat->IsIncreasePositive());
    EXPECT_EQ(speed.ValueType(), typeid(float));
}

// The list order alone decides: flat and multiplying modifiers are neither grouped nor sorted.
TEST(Stat, ModifiersApplyInListOrder) {
    FloatStatModel speed;
    FloatModifier flat(5.0f, ModifierType::Flat, &speed);
    FloatModifier half(0.5f, ModifierType::Multiply, &speed);
    // Starting from 10, the rows give (10 + 5) * 1.5 = 22.5, then 10 * 1.5 + 5 = 20, then 10
    // untouched, then 10 + 5 + 5 = 20.
    struct Case {
        std::vector<const IModifier<float>*> modifiers;
        float current;
    } cases[] = {{{&flat, &half}, 22.5f}, {{&half, &flat}, 20.0f}, {{}, 10.0f}, {{&flat, &flat}, 20.0f}};
    for (const auto& c : cases) {
        FloatStat stat;
        stat.Initialize(&speed, 10.0f, c.modifiers);
        EXPECT_EQ(stat.Current().Value(), c.current);
    }

    FloatStat stat;
    stat.Initialize(&speed, 10.0f);
    stat.AddModifier(&flat);
    stat.AddModifier(&half);
    EXPECT_EQ(stat.Current().Value(), 22.5f);
    // The list goes from [flat, half] to [half] and then to [half, flat], so the value falls from
    // 22.5 to 10 * 1.5 + 5 = 20.
    stat.RemoveModifier(&flat);
    stat.AddModifier(&flat);  // moved to the end
    EXPECT_EQ(stat.Current().Value(), 20.0f);
}

TEST(Stat, ModifierArithmeticPerValueType) {
    FloatStatModel f;
    IntStatModel i;
    UintStatModel u;
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::uint32_t kUintMax = std::numeric_limits<std::uint32_t>::max();
    // A multiplying modifier scales by 1 + change, so 0.25 turns 8 into 8 * 1.25 = 10 and -0.5
    // halves 9.
    EXPECT_EQ(FloatModifier(0.25f, ModifierType::Multiply, &f).ModifyStatValue(8.0f), 10.0f);
    EXPECT_EQ(FloatModifier(-0.5f, ModifierType::Multiply, &f).ModifyStatValue(9.0f), 4.5f);
    EXPECT_EQ(FloatModifier(1.5f, ModifierType::Flat, &f).ModifyStatValue(2.0f), 3.5f);
    EXPECT_EQ(FloatModifier(0.1f, static_cast<ModifierType>(7), &f).ModifyStatValue(10.0f), 11.0f)
        << "any type other than flat multiplies";
    // Integers use the same factor of change + 1: a change of 1 doubles the value and a change of
    // 0 keeps it.
    EXPECT_EQ(IntModifier(1, ModifierType::Multiply, &i).ModifyStatValue(7), 14);
    EXPECT_EQ(IntModifier(0, ModifierType::Multiply, &i).ModifyStatValue(7), 7);
    EXPECT_EQ(IntModifier(-10, ModifierType::Flat, &i).ModifyStatValue(7), -3);
    EXPECT_EQ(IntModifier(1, ModifierType::Flat, &i).ModifyStatValue(kIntMax), kIntMin) << "wraps around";
    // 2147483647 * 2 is 4294967294, whose 32 bits read as -2 in a signed integer.
    EXPECT_EQ(IntModifier(1, ModifierType::Multiply, &i).ModifyStatValue(kIntMax), -2);
    // Adding 4294967295 modulo 2^32 equals subtracting 1, so 5 becomes 4.
    EXPECT_EQ(UintModifier(kUintMax, ModifierType::Flat, &u).ModifyStatValue(5u), 4u);
    // 0x80000001 * 2 is 0x100000002, and only the low 32 bits remain, which is 2.
    EXPECT_EQ(UintModifier(1u, ModifierType::Multiply, &u).ModifyStatValue(0x80000001u), 2u);
    EXPECT_EQ(UintModifier(kUintMax, ModifierType::Multiply, &u).ModifyStatValue(5u), 0u)
        << "(c + 1) wraps to 0";
}

TEST(Stat, IntegerStatFollowsItsModifiers) {
    IntStatModel health;
    IntModifier doubling(1, ModifierType::Multiply, &health);
    IntModifier plusThree(3, ModifierType::Flat, &health);
    auto stat = IntStatCreationData(7, &health).Create();
    Notifications<std::int32_t> seen(*stat);
    // The value goes 7 * 2 = 14, then 14 + 3 = 17. Removing the doubling recounts from the initial
    // 7 and gives 7 + 3 = 10.
    stat->AddModifier(&doubling);
    EXPECT_EQ(stat->Current().Value(), 14);
    stat->AddModifier(&plusThree);
    EXPECT_EQ(stat->Current().Value(), 17);
    stat->RemoveModifier(&doubling);
    EXPECT_EQ(stat->Current().Value(), 10);
    // There is one write per change of the list. The creation is not counted because it came
    // before the subscription.
    EXPECT_EQ(seen.set, 3);
    EXPECT_EQ(seen.changed, (std::vector<std::int32_t>{14, 17, 10}));

    UintStatModel capacity;
    UintModifier wrap(std::numeric_limits<std::uint32_t>::max(), ModifierType::Flat, &capacity);
    auto small = UintStatCreationData(5u, &capacity).Create();
    small->AddModifier(&wrap);
    EXPECT_EQ(small->Current().Value(), 4u);
}

TEST(Stat, TheSameModifierTwiceAppliesTwice) {
    IntStatModel health;
    IntModifier plusThree(3, ModifierType::Flat, &health);
    auto stat = IntStatCreationData(1, &health).Create();
    stat->AddModifier(&plusThree);
    stat->AddModifier(&plusThree);
    EXPECT_EQ(stat->Current().Value(), 7);
    // Removal takes out one of the two equal entries, which leaves 1 + 3 = 4.
    stat->RemoveModifier(&plusThree);
    EXPECT_EQ(stat->Current().Value(), 4);
}

TEST(Stat, AFlatZeroSetsTheValueWithoutChangingIt) {
    FloatStatModel speed;
    FloatModifier zero(0.0f, ModifierType::Flat, &speed);
    auto stat = FloatStatCreationData(3.0f, &speed).Create();
    Notifications<float> seen(*stat);
    // The recount gives 3 + 0 = 3 and still writes it, so the write is reported but no change is.
    stat->AddModifier(&zero);
    EXPECT_EQ(seen.set, 1);
    EXPECT_TRUE(seen.changed.empty());
}

TEST(Stat, RefusalsChangeNothing) {
    FloatStatModel speed, other;
    FloatModifier flat(5.0f, ModifierType::Flat, &speed);
    FloatModifier never(1.0f, ModifierType::Flat, &speed);
    FloatStat stat;
    stat.Initialize(&speed, 10.0f, std::vector<const IModifier<float>*>{&flat});
    // Subscribed after the initialization, so any notification counted below would come from a
    // refused call.
    Notifications<float> seen(stat);

    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { stat.Initialize(&other, 1.0f); }),
              "Already initialized");
    EXPECT_EQ(ErrorOf<StatsException>([&] { stat.RemoveModifier(&never); }),
              "Modifier is not in list of modifers!");
    EXPECT_EQ(ErrorOf<Platform::ArgumentException>([&] { stat.AddModifier(nullptr); }),
              "Unable to apply modifier of type null to stat of type FloatStat");
    EXPECT_EQ(ErrorOf<Platform::ArgumentException>([&] { stat.RemoveModifier(nullptr); }),
              "Unable to apply modifier of type null to stat of type FloatStat");
    EXPECT_EQ(stat.Initial(), 10.0f);
    EXPECT_EQ(stat.Model(), &speed);
    EXPECT_EQ(stat.Current().Value(), 15.0f);
    EXPECT_EQ(seen.set, 0) << "no recount";

    UintStat uninitialized;
    UintStatModel capacity;
    UintModifier one(1u, ModifierType::Flat, &capacity);
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { uninitialized.AddModifier(&one); }),
              "The stat is not initialized");
    EXPECT_EQ(ErrorOf<Platform::InvalidOperationException>([&] { (void)uninitialized.Current(); }),
              "The stat is not initialized");
    // This call is wrong in two ways, a null modifier on an uninitialized stat, and the null check
    // answers first.
    EXPECT_EQ(ErrorOf<Platform::ArgumentException>([&] { uninitialized.AddModifier(nullptr); }),
              "Unable to apply modifier of type null to stat of type UintStat");
    EXPECT_EQ(ErrorOf<Platform::NullReferenceException>([&] { uninitialized.Initialize(nullptr, 1u); }),
              "A stat can not be initialized without a model");
    EXPECT_FALSE(uninitialized.IsInitialized());
}

TEST(Stat, ChangeEventPairsTwoValues) {
    StatChangeEvent<float> change(1.0f, 2.5f);
    EXPECT_EQ(change.OldValue, 1.0f);
    EXPECT_EQ(change.NewValue, 2.5f);
}

namespace {

/// A flat modifier that, counted the first time, adds `count` flat +1 modifiers to its stat.
class SpawningModifier : public FloatModifier {
public:
    SpawningModifier(Stat<float>& stat, int count)
        : FloatModifier(0.0f, ModifierType::Flat, nullptr), _stat(stat) {
        _spawned.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            _spawned.emplace_back(1.0f, ModifierType::Flat, nullptr);
    }
    float ModifyStatValue(float value) const override {
        if (!_done) {
            // Must be set before the loop. Each AddModifier recounts the stat and so calls this
            // method again, and with the flag still false that call would start adding again
            // without end.
            _done = true;
            for (const FloatModifier& spawned : _spawned)
                _stat.AddModifier(&spawned);
        }
        // The value passes through unchanged, so only the added modifiers show in the result.
        return value;
    }

private:
    Stat<float>& _stat;
    // The stat keeps pointers to these elements, so the vector must not be resized once they are
    // added, and this object must live as long as the stat may count them.
    std::vector<FloatModifier> _spawned;
    mutable bool _done = false;
};

}  // namespace

TEST(Stat, AModifierThatChangesTheListWhileCountingLeavesTheLatestCount) {
    FloatStatModel model;
    FloatStat stat;
    stat.Initialize(&model, 10.0f);
    std::vector<float> set;
    stat.Current().ValueSet().Subscribe([&](const float& value) { set.push_back(value); });
    SpawningModifier spawner(stat, 64);  // enough to move the list in memory
    // The list grows from 1 to 65 entries while the first count is walking it. The 64 added ones
    // give 10 + 64 = 74, and the interrupted outer count must not overwrite that with an older
    // result.
    stat.AddModifier(&spawner);
    EXPECT_EQ(stat.Current().Value(), 74.0f);
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back(), 74.0f) << "no stale count written after the newer one";
    // The spawner itself contributes nothing, so taking it out leaves its 64 modifiers and the
    // value 74.
    stat.RemoveModifier(&spawner);
    EXPECT_EQ(stat.Current().Value(), 74.0f);
}
