/*
 * Checks the text a recorded game is kept in, working on strings in memory. `RecordingStart::Text`
 * writes the header and `RecordingStart::Read` parses it, handing the remaining script back
 * through its second argument. The profile is arbitrary bytes, so it travels as base64, which has
 * its own round trip here. Headers that are incomplete or malformed must raise an
 * `ArgumentException` that names the line.
 */
#include <gtest/gtest.h>

#include "app/window/recording.hpp"
#include "platform/core/errors.hpp"

using Orchardly::RecordingStart;

TEST(Recording, Base64RoundTripsEveryLengthAndRefusesWhatIsNot) {
    struct Case {
        // Strings, not char pointers: the last case starts with a zero byte and is built with an
        // explicit length of 3, or it would come out empty.
        std::string bytes, text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Orchardly::Base64(bytes), c.text);
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(Orchardly::FromBase64(c.text, back)) << c.text;
        EXPECT_EQ(back, bytes) << c.text;
    }
    std::vector<std::uint8_t> back;
    // In order: a length that isn't a multiple of four, too much padding, padding in the middle, a
    // character outside the alphabet, padding at the start, and data after padding.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9", "Zm=v"})
        EXPECT_FALSE(Orchardly::FromBase64(bad, back)) << bad;
}

// The header a recording starts with reads back as it was written, and the rest is its script
// with the header's lines left empty, so the script's line numbers are the file's.
TEST(Recording, TheHeaderReadsBackAndTheBodyKeepsItsLineNumbers) {
    RecordingStart start;
    start.scene = "my farm";
    // The newline in the profile would split its header line if it were written raw.
    start.profile = std::vector<std::uint8_t>{'{', '}', '\n'};
    // The largest 64-bit unsigned value, which a signed or floating-point parse would not bring
    // back.
    start.seed = 18446744073709551615ull;
    start.clock = 1800000000123;
    std::string body;
    RecordingStart read =
        RecordingStart::Read(start.Text() + "keys 0 0\nscreen 360 640\nframe 0.02\nscreen 720 1280\n", body);
    EXPECT_EQ(read.scene, "my farm");
    EXPECT_EQ(read.profile, start.profile);
    EXPECT_EQ(read.seed, start.seed);
    EXPECT_EQ(read.clock, start.clock);
    EXPECT_EQ(read.screen, glm::ivec2(360, 640));  // the first screen is the window's
    EXPECT_EQ(body,
              "# orchardly recording: orchardly --replay FILE plays it back\n\n\n\n\nkeys 0 0\nscreen 360 "
              "640\nframe 0.02\nscreen 720 1280\n");

    start.profile.reset();
    read = RecordingStart::Read(start.Text(), body);
    EXPECT_FALSE(read.profile.has_value());
    EXPECT_FALSE(read.screen.has_value());
}

TEST(Recording, AHeaderThatIsNotWholeIsRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "line 0: the recording ends before its 'scene' line"},
        {"frames 3\n",
         "line 1: a recording starts with the lines scene, profile, seed and clock; 'scene' is missing"},
        {"scene farm\nseed 1\n",
         "line 2: a recording starts with the lines scene, profile, seed and clock; 'profile' is missing"},
        {"# a comment\nscene farm\nprofile none\nseed 1\n",
         "line 4: the recording ends before its 'clock' line"},
        {"scene\n", "line 1: 'scene' needs one value"},
        {"scene farm\nprofile ab$=\n", "line 2: the profile is not base64"},
        {"scene farm\nprofile none\nseed -4\n", "line 3: 'seed' needs a whole number 0 or more"},
        {"scene farm\nprofile none\nseed 1\nclock 99999999999999999999\n",
         "line 4: 'clock' needs milliseconds since 1970, 0 or more"},
    };
    // The line number is that of the last line read, 0 for an empty text, and comment lines count.
    // The 20-digit clock doesn't fit 64 bits and must be refused, not wrapped.
    for (const auto& c : cases) {
        std::string body;
        try {
            RecordingStart::Read(c.text, body);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const Platform::ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
