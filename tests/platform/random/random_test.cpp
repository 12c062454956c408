/*
 * Checks the random generator, and the shared one that gives the same stream, for repeatable
 * draws, range limits and even spread. Wherever drawn values are checked the seed is fixed, so the
 * statistical limits give the same verdict on each run and can't fail by chance. Integer ranges
 * leave out their upper end and refuse to be empty, while real ranges include both ends and take
 * them in either order. The last tests compare colours drawn from hue, saturation and value
 * ranges, and the plain conversion, with known results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/random/color_from_hsv.hpp"
#include "platform/random/random.hpp"
#include "platform/random/random_generator.hpp"

using namespace Platform;

TEST(Random, FixedSeedGivesTheReferenceStream) {
    // xoshiro256** seeded through splitmix64, as published: the same on every platform.
    RandomGenerator zero(0);
    EXPECT_EQ(zero.NextBits(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.NextBits(), 0xbf6e1f784956452aull);
    EXPECT_EQ(zero.NextBits(), 0x1a5f849d4933e6e0ull);
    RandomGenerator other(12345);
    EXPECT_EQ(other.NextBits(), 0xbe6a36374160d49bull);
    other.SetSeed(0);
    EXPECT_EQ(other.NextBits(), 0x99ec5f36cb75f2b4ull);  // reseeding restarts the stream
}

TEST(Random, SameSeedSameDrawsOfEveryKind) {
    auto draws = [](std::uint64_t seed) {
        RandomGenerator random(seed);
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            // The argument types choose the overload: int, float, then double. Mixing the kinds in
            // one stream means that one kind using up an unrepeatable number of bits would shift
            // all later values. A double holds the int and float results exactly.
            values.push_back(random.Range(0, 100));
            values.push_back(random.Range(-1.0f, 1.0f));
            values.push_back(random.Range(1.0, 6.0));
            values.push_back(random.ColorHSV(0, 1, 1, 1, 0.5f, 1).g);
        }
        return values;
    };
    EXPECT_EQ(draws(99), draws(99));
    EXPECT_NE(draws(99), draws(100));
}

TEST(Random, SharedGeneratorIsSeedable) {
    Random::SetSeed(2024);
    // Serves as the model: both generators must be asked for the same draws in the same order to
    // stay in step.
    RandomGenerator expected(2024);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));
    EXPECT_EQ(Random::Value(), expected.Value());
    EXPECT_EQ(Random::Index(7), expected.Index(7));
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    struct Case {
        int min;
        int max;
    };
    RandomGenerator random(1);
    // The ranges hold one to four values, so 400 draws practically can't miss one. The last two
    // lie against the limits of int, where careless arithmetic on the bounds would overflow.
    for (Case c :
         {Case{0, 3}, Case{5, 6}, Case{-2, 2}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 2, INT_MAX}}) {
        std::vector<int> seen;
        for (int i = 0; i < 400; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            if (std::find(seen.begin(), seen.end(), value) == seen.end()) seen.push_back(value);
        }
        // The values are distinct and within the bounds, so max - min of them means that each one
        // came up.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min)
            << "every value of [" << c.min << ", " << c.max << ") drawn";
    }
    // The width is 4294967295, too large for an int.
    int wide = random.Range(INT_MIN, INT_MAX);  // the widest range doesn't overflow
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, EmptyRangesThrow) {
    RandomGenerator random;
    // One range has equal ends and the other reversed ones; reversed integer bounds are refused,
    // not swapped.
    for (auto [min, max] : {std::pair{0, 0}, std::pair{3, 1}}) {
        try {
            random.Range(min, max);
            ADD_FAILURE() << "no failure for " << min << ", " << max;
        } catch (const ArgumentOutOfRangeException& error) {
            // The message repeats the bounds as given, for example "3 up to 1 (exclusive)".
            EXPECT_EQ(std::string(error.what()), "Random integer range is empty: " + std::to_string(min) +
                                                     " up to " + std::to_string(max) + " (exclusive)");
        }
    }
    // An index into nothing has no valid value.
    EXPECT_THROW(random.Index(0), ArgumentOutOfRangeException);
}

TEST(Random, IntegerDrawsAreUniform) {
    RandomGenerator random(3);
    constexpr int kBuckets = 6;
    constexpr int kDraws = 60000;
    std::vector<int> counts(kBuckets);
    for (int i = 0; i < kDraws; ++i)
        ++counts[random.Range(0, kBuckets)];
    // Each bucket expects 10000 draws. A bucket with 10100 adds 100 * 100 / 10000 = 1 to the sum.
    double chiSquare = 0;
    for (int count : counts)
        chiSquare += std::pow(count - kDraws / kBuckets, 2.0) / (kDraws / kBuckets);
    EXPECT_LT(chiSquare, 20.5);  // 0.1 % critical value for 5 degrees of freedom
    std::vector<int> indexCounts(10);
    for (int i = 0; i < 50000; ++i)
        ++indexCounts[random.Index(10)];
    for (int count : indexCounts)
        EXPECT_NEAR(count, 5000, 300);
}

TEST(Random, RealRangeIncludesBothEnds) {
    // No bits set and all bits set must give exactly 0 and 1, which is what makes both ends
    // reachable.
    EXPECT_EQ(RandomGenerator::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(~0ull), 1.0f);
    EXPECT_EQ(RandomGenerator::UnitDoubleFromBits(0), 0.0);
    EXPECT_EQ(RandomGenerator::UnitDoubleFromBits(~0ull), 1.0);
    RandomGenerator random(5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    double sum = 0;
    std::vector<int> tenths(10);
    for (int i = 0; i < 40000; ++i) {
        float value = random.Range(-0.01f, 0.01f);
        ASSERT_GE(value, -0.01f);
        ASSERT_LE(value, 0.01f);
        double wake = random.Range(6.0, 1.0);  // either order
        ASSERT_GE(wake, 1.0);
        ASSERT_LE(wake, 6.0);
        sum += wake;
        // Value can be exactly 1, which would give index 10; the limit puts it into the last
        // bucket.
        ++tenths[std::min(9, static_cast<int>(random.Value() * 10))];
    }
    // The middle of 1 to 6. The mean of 40000 such draws strays by about 0.007, so 0.03 leaves
    // ample room.
    EXPECT_NEAR(sum / 40000, 3.5, 0.03);
    for (int count : tenths)
        EXPECT_NEAR(count, 4000, 250);
}

TEST(Random, ColoursComeFromTheirHsvRanges) {
    RandomGenerator random(8);
    for (int i = 0; i < 500; ++i) {
        Color c = random.ColorHSV(0, 1, 1, 1, 0.5f, 1);  // any hue, full saturation, bright
        // At full saturation the highest channel equals the value and the lowest is zero, whatever
        // the hue.
        float high = std::max({c.r, c.g, c.b});
        float low = std::min({c.r, c.g, c.b});
        ASSERT_GE(high, 0.5f - 1e-6f);
        ASSERT_LE(high, 1.0f);
        ASSERT_NEAR(low, 0.0f, 1e-6f);
        ASSERT_EQ(c.a, 1.0f);
    }
    // Equal ends pin each parameter: no saturation and value 0.25 give a grey, and the last pair
    // sets alpha.
    Color translucent = random.ColorHSV(0, 0, 0, 0, 0.25f, 0.25f, 0.5f, 0.5f);
    EXPECT_EQ(translucent, (Color{0.25f, 0.25f, 0.25f, 0.5f}));
}

TEST(Random, HsvConversion) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // Hue is a fraction of the full circle and wraps: 1 is red again, and -0.5 is the same as 0.5,
    // cyan. Without saturation the hue doesn't matter.
    for (Case c : {Case{0, 1, 1, {1, 0, 0, 1}}, Case{1.0f / 3.0f, 1, 1, {0, 1, 0, 1}},
                   Case{2.0f / 3.0f, 1, 1, {0, 0, 1, 1}}, Case{1, 1, 1, {1, 0, 0, 1}},
                   Case{0.5f, 0, 0.4f, {0.4f, 0.4f, 0.4f, 1}}, Case{1.0f / 6.0f, 1, 0.5f, {0.5f, 0.5f, 0, 1}},
                   Case{-0.5f, 1, 1, {0, 1, 1, 1}}}) {
        Color got = ColorFromHsv(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.h;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.h;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.h;
        EXPECT_EQ(got.a, 1.0f);
    }
}
