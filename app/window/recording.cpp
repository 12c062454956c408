/*
 * Writes and reads the header that lets a recorded game start again from the same state. `Now`
 * gathers the scene, profile, seed and clock, `Text` writes them as lines, and `Read` checks those
 * lines in the same order and hands back the remaining script. The profile's bytes travel as
 * base64 so that they fit on one line. For a replay, `BeforeLoad` sets the process-wide random
 * generator and wall clock, and `AfterLoad` then gives the script the same starting clock.
 */
#include "app/window/recording.hpp"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "backbone/serializer/state_saver.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/files.hpp"
#include "platform/input/input_script.hpp"
#include "platform/random/random.hpp"
#include "platform/random/random_generator.hpp"
#include "platform/time/wall_clock.hpp"

namespace Orchardly {
namespace {

// A character's position here is its 6-bit value, for encoding and decoding alike.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// `Read` expects the lines in this order, and its branches go by these indices, so a change here
// must be matched there and in `Text`.
constexpr std::string_view kHeader[] = {"scene", "profile", "seed", "clock"};

// The first character must be a digit because `strtoull` also takes leading spaces and signs: "-1"
// would wrap to the largest value. "12x" fails because parsing stops before the end, and
// 18446744073709551616 because it overflows.
bool Unsigned(const std::string& word, unsigned long long& value) {
    if (word.empty() || word[0] < '0' || word[0] > '9') return false;
    char* end = nullptr;
    // `strtoull` sets `errno` only on failure, so an older ERANGE would look like an overflow.
    errno = 0;
    value = std::strtoull(word.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}

}  // namespace

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit digits. The single byte 0x4D gives the
        // digits 19 and 16, then two paddings: "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return text;
}

// Empty text is valid and gives no bytes. After a false return, `bytes` may hold the groups
// decoded before the bad one.
bool FromBase64(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            std::size_t digit = kAlphabet.find(c);
            // Padding only at the very end, and at most two of it.
            if (c == '=' && i + 4 == text.size() && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++padding;
                // Padding still shifts in six zero bits, so the bytes keep their places in the
                // group.
                digit = 0;
            } else if (digit == std::string_view::npos || padding > 0) {
                return false;
            }
            group = group << 6 | static_cast<std::uint32_t>(digit);
        }
        // The casts keep the low 8 bits of each shift. "TQ==" makes the group 0x4D0000 with two
        // paddings, so only 0x4D is stored.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return true;
}

RecordingStart RecordingStart::Now(const std::string& scene) {
    RecordingStart start;
    start.scene = scene;
    std::string profile = Platform::Files::Combine(Platform::PersistentData::Path(),
                                                   Tavrin::Kestrel::StateSaver::kMainStateFile);
    // Without a file `profile` stays unset, which `Text` writes as "none".
    if (Platform::Files::Exists(profile)) start.profile = Platform::Files::ReadAllBytes(profile);
    start.seed = Platform::RandomGenerator::DefaultSeed;
    start.clock = Platform::WallClock::SystemMilliseconds();
    return start;
}

std::string RecordingStart::Text() const {
    return "# orchardly recording: orchardly --replay FILE plays it back\nscene " +
           Platform::InputScript::EscapeText(scene) + "\nprofile " +
           (profile ? Base64(*profile) : std::string("none")) + "\nseed " + std::to_string(seed) +
           "\nclock " + std::to_string(clock) + "\n";
}

RecordingStart RecordingStart::Read(std::string_view recording, std::string& body) {
    RecordingStart start;
    std::istringstream lines{std::string(Platform::InputScript::WithoutByteOrderMark(recording))};
    std::string line;
    int number = 0;
    std::size_t next = 0;  // the header line expected next
    body.clear();
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words = Platform::InputScript::Words(line);
        // Lines without words don't advance `next`; they go into `body` unchanged.
        if (next < std::size(kHeader) && !words.empty()) {
            auto fail = [&](const std::string& why) {
                throw Platform::ArgumentException("line " + std::to_string(number) + ": " + why);
            };
            // Checking against the one expected name catches missing, repeated and swapped lines
            // alike: "seed" straight after "scene" reports 'profile' as missing.
            if (words[0] != kHeader[next])
                fail("a recording starts with the lines scene, profile, seed and clock; '" +
                     std::string(kHeader[next]) + "' is missing");
            if (words.size() != 2) fail("'" + words[0] + "' needs one value");
            const std::string& value = words[1];
            unsigned long long whole = 0;
            if (next == 0) {
                if (!Platform::InputScript::UnescapeText(value, start.scene) || start.scene.empty())
                    fail("'scene' needs a scene name");
            } else if (next == 1 && value != "none") {
                // "none" must be kept from reaching this branch: its four letters are valid base64
                // and would decode to three bytes.
                std::vector<std::uint8_t> bytes;
                if (!FromBase64(value, bytes)) fail("the profile is not base64");
                start.profile = std::move(bytes);
            } else if (next == 2) {
                if (!Unsigned(value, whole)) fail("'seed' needs a whole number 0 or more");
                start.seed = whole;
            } else if (next == 3) {
                if (!Unsigned(value, whole) || whole >= static_cast<unsigned long long>(INT64_MAX))
                    fail("'clock' needs milliseconds since 1970, 0 or more");
                start.clock = static_cast<std::int64_t>(whole);
            }
            ++next;
            // An empty line stands in for the header line, so a script line that is sixth in the
            // file is also sixth in `body`.
            body += "\n";
            continue;
        }
        // Only the first usable size is kept. The line stays in `body` either way, since it is
        // also a script command.
        if (!start.screen && words.size() == 3 && words[0] == "screen") {
            unsigned long long width = 0, height = 0;
            if (Unsigned(words[1], width) && Unsigned(words[2], height) && width > 0 && height > 0 &&
                width <= 8192 && height <= 8192)
                start.screen = glm::ivec2(static_cast<int>(width), static_cast<int>(height));
        }
        body += line + "\n";
    }
    if (next < std::size(kHeader))
        throw Platform::ArgumentException("line " + std::to_string(number) +
                                          ": the recording ends before its '" + std::string(kHeader[next]) +
                                          "' line");
    return start;
}

void RecordingStart::BeforeLoad() const {
    // Both are set before loading so that whatever loading draws or reads already comes from the
    // recorded start.
    Platform::Random::SetSeed(seed);
    Platform::WallClock::Set(clock);
}

void RecordingStart::AfterLoad(Platform::InputScript& script) const {
    script.SetWallClock(clock);
}

}  // namespace Orchardly
