#include "game/ui/settings/text_fit.hpp"

#include <utility>
#include <vector>

#include "platform/input/text_input.hpp"

namespace Internal::Scripts::UI::Settings::TextFit {
namespace {

// A function-local static, so the measure exists on first use, even from another file's static
// initialiser. It starts empty, which selects the built-in table.
TextFit::Measure& Installed() {
    static TextFit::Measure measure;
    return measure;
}

const char* const kEllipsis = "\xE2\x80\xA6";

// Advances of DejaVu Sans' printable ASCII letters (U+0020..U+007E), in font sizes, rounded up.
const float kAsciiAdvance[95] = {
    0.274f, 0.345f, 0.396f, 0.721f, 0.548f, 0.817f, 0.671f, 0.237f, 0.336f, 0.336f, 0.431f, 0.721f,
    0.274f, 0.311f, 0.274f, 0.290f, 0.548f, 0.548f, 0.548f, 0.548f, 0.548f, 0.548f, 0.548f, 0.548f,
    0.548f, 0.548f, 0.290f, 0.290f, 0.721f, 0.721f, 0.721f, 0.457f, 0.860f, 0.589f, 0.590f, 0.601f,
    0.662f, 0.544f, 0.495f, 0.667f, 0.647f, 0.254f, 0.254f, 0.564f, 0.480f, 0.742f, 0.644f, 0.677f,
    0.519f, 0.677f, 0.598f, 0.546f, 0.526f, 0.630f, 0.589f, 0.850f, 0.590f, 0.526f, 0.590f, 0.336f,
    0.290f, 0.336f, 0.721f, 0.431f, 0.431f, 0.527f, 0.546f, 0.473f, 0.546f, 0.530f, 0.303f, 0.546f,
    0.545f, 0.240f, 0.240f, 0.498f, 0.240f, 0.838f, 0.545f, 0.527f, 0.546f, 0.546f, 0.354f, 0.449f,
    0.338f, 0.545f, 0.509f, 0.704f, 0.509f, 0.509f, 0.452f, 0.548f, 0.290f, 0.548f, 0.721f,
};
// No letter of the font is wider than this (U+2031 is the widest, at 1.49).
const float kWidestAdvance = 1.5f;
// Room for kerning that widens a pair.
const float kKerningMargin = 1.03f;

// The letters a name may hold, all of them drawn by the shipped font (DejaVu Sans): Latin,
// Greek, Cyrillic, Armenian, Georgian with their accents, punctuation and currency signs. The
// font's right-to-left scripts, symbols and few emoji are left out (they read wrong or not as
// the player typed them); a test checks every letter here against the font.
struct Range {
    char32_t first, last;
};
const Range kDrawable[] = {
    {0x20, 0x7E},     {0xA0, 0x2E9},    {0x300, 0x34F},   {0x370, 0x377},   {0x37A, 0x37F},
    {0x384, 0x38A},   {0x38C, 0x38C},   {0x38E, 0x3A1},   {0x3A3, 0x525},   {0x531, 0x556},
    {0x561, 0x587},   {0x10A0, 0x10C5}, {0x10D0, 0x10FC}, {0x1E00, 0x1EFB}, {0x1F00, 0x1F15},
    {0x1F20, 0x1F45}, {0x1F5F, 0x1F7D}, {0x1F80, 0x1FB4}, {0x2010, 0x2027}, {0x2030, 0x205E},
    {0x20A0, 0x20B5}, {0x2116, 0x2116}, {0x2122, 0x2122},
};

// What a letter the font lacks is drawn as: a plain dot, no box and no error.
const char32_t kPlaceholder = 0x2022;

// Parts of an emoji that change the one before (skin tones, joiners, variation selectors,
// tags): they go with it.
bool Modifier(char32_t code) {
    return code == 0x200D || (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0x1F3FB && code <= 0x1F3FF) ||
           (code >= 0xE0020 && code <= 0xE007F) || code == 0x20E3;
}

/// The code points of well-formed UTF-8; anything malformed is skipped.
std::vector<char32_t> Decode(std::string_view text) {
    // The loop moves on only through `at`, so the decoder has to advance it on malformed bytes
    // too, or this would never end.
    std::vector<char32_t> out;
    char32_t code = 0;
    for (std::size_t at = 0; at < text.size();)
        if (Platform::TextInput::Decode(text, at, code)) out.push_back(code);
    return out;
}

// Encodes up to `count` code points from `first`, stopping early at the end of `codes`. Working on
// code points means a cut can't split a multi-byte character.
std::string Encode(const std::vector<char32_t>& codes, std::size_t count, std::size_t first = 0) {
    std::string out;
    for (std::size_t i = first; i < first + count && i < codes.size(); ++i)
        out += Platform::TextInput::Encode(codes[i]);
    return out;
}

}  // namespace

void SetMeasure(Measure measure) {
    Installed() = std::move(measure);
}

float Width(std::string_view text, float fontSize) {
    if (Installed()) return Installed()(text, fontSize);
    float width = 0.0f;
    // With the table, "AI" at size 20 gives (0.589 + 0.254) * 1.03 * 20, about 17.4 units. The
    // ellipsis isn't ASCII, so it counts at the widest advance: 1.5 * 1.03 * 20 = 30.9.
    for (char32_t code : Decode(text))
        width += code >= 0x20 && code < 0x7F ? kAsciiAdvance[code - 0x20] : kWidestAdvance;
    return width * kKerningMargin * fontSize;
}

bool Drawable(char32_t code) {
    for (const Range& range : kDrawable)
        if (code >= range.first && code <= range.last) return true;
    return false;
}

std::string SingleLine(std::string_view utf8) {
    std::vector<char32_t> codes;
    for (char32_t code : Decode(utf8)) {
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029)
            codes.push_back(U' ');
        else if (Drawable(code))
            codes.push_back(code);
        else if (!Modifier(code))
            codes.push_back(kPlaceholder);
    }
    return Encode(codes, codes.size());
}

namespace {

std::string Fit(std::string_view text, float fontSize, float width, bool keepEnd) {
    std::string line = SingleLine(text);
    if (Width(line, fontSize) <= width) return line;
    std::vector<char32_t> codes = Decode(line);
    // Spaces beside the ellipsis are dropped: "Amélie of…", not "Amélie of …".
    auto cut = [&](std::size_t count) {
        // `count` is how many characters to keep before trimming: the last ones run from `first`
        // to the end, the first ones stop at `last`.
        std::size_t first = codes.size() - count, last = count;
        if (keepEnd) {
            while (first < codes.size() && codes[first] == U' ')
                ++first;
            return kEllipsis + Encode(codes, codes.size() - first, first);
        }
        while (last > 0 && codes[last - 1] == U' ')
            --last;
        return Encode(codes, last) + kEllipsis;
    };
    // The most characters that fit with the ellipsis, found by halving.
    std::size_t low = 0, high = codes.size();
    // Everything up to `low` is known to fit, or is 0; everything above `high` is known not to.
    // This relies on a longer cut never measuring narrower.
    while (low < high) {
        // Rounds up so that each pass shrinks the range: with low 4 and high 5 it tries 5, where
        // rounding down would try 4 again and never finish.
        std::size_t middle = (low + high + 1) / 2;
        if (Width(cut(middle), fontSize) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // When no character fits, the result is the bare ellipsis, or an empty string if even that is
    // too wide.
    if (low == 0 && Width(kEllipsis, fontSize) > width) return {};
    return cut(low);
}

}  // namespace

std::string FitToWidth(std::string_view text, float fontSize, float width) {
    return Fit(text, fontSize, width, false);
}

std::string FitTailToWidth(std::string_view text, float fontSize, float width) {
    return Fit(text, fontSize, width, true);
}

}  // namespace Internal::Scripts::UI::Settings::TextFit
