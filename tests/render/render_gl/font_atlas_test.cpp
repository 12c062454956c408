/*
 * Checks the path from a UTF-8 string to textured letter quads: decoding into code points,
 * measuring, breaking and aligning lines, and baking letters into an atlas that grows when full.
 * Layout() gives one quad for each visible letter in text order, so the tests count quads and
 * compare their edges to see where lines went. Layout also fills the atlas, so glyph counts depend
 * on what was laid out before. The closing tests hold the shipped font against the game's authored
 * texts and see that bad font data is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/window/game_session.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/render_gl/font_atlas.hpp"

using namespace Platform;

namespace {

// Opened as binary, so that no byte is changed on the way in. A missing file gives an empty
// vector, which the FontAtlas constructor refuses with an exception.
std::vector<unsigned char> FontBytes() {
    std::ifstream in(std::string(KESTREL_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontAtlasTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts with an atlas holding none
    // of another's letters.
    FontAtlas font{FontBytes()};
    // Corner and size, not two corners: the box spans 100 to 700 across and 200 to 300 up.
    const UiRect box{{100, 200}, {600, 100}};

    // The leftmost edge of the quads, or 1e9 when there are none, which fails the comparisons made
    // with it.
    static float Left(const std::vector<GlyphQuad>& quads) {
        float x = 1e9f;
        for (const auto& q : quads)
            x = std::min(x, q.min.x);
        return x;
    }
    static float Right(const std::vector<GlyphQuad>& quads) {
        float x = -1e9f;
        for (const auto& q : quads)
            x = std::max(x, q.max.x);
        return x;
    }
};

}  // namespace

TEST_F(FontAtlasTest, DecodesUtf8AndReplacesMalformedSequences) {
    // Malformed input gives one U+FFFD for each bad byte, and the letters around it survive. So E2
    // 82, a three-byte letter without its end, becomes two of them, and F4 90 80 80, which would
    // be U+110000, becomes four.
    struct Case {
        const char* name;
        std::string text;
        std::u32string points;
    } cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x8D\x8E", U"\U0001F34E"},
        {"cyrillic", "\xD0\xAF\xD0\xB1", U"\u042F\u0431"},
        {"lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past Unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bad byte", "\xFF", U"\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontAtlas::DecodeUtf8(c.text), c.points);
    }
}

TEST_F(FontAtlasTest, MeasuresLinesAtAnySize) {
    glm::vec2 empty = font.Measure("", 48);
    EXPECT_EQ(empty.x, 0.0f);
    EXPECT_NEAR(empty.y, 48.0f, 0.5f);  // the size is ascent to descent
    glm::vec2 short_ = font.Measure("Taps", 48);
    glm::vec2 long_ = font.Measure("Taps: 10", 48);
    EXPECT_GT(short_.x, 48.0f);
    EXPECT_GT(long_.x, short_.x);
    // Width grows in proportion to the size, with no rounding to whole pixels for each letter:
    // twice the size is twice the width.
    EXPECT_NEAR(font.Measure("Taps: 10", 96).x, 2.0f * long_.x, 0.01f);
    glm::vec2 two = font.Measure("Taps: 10\nTaps", 48);
    EXPECT_FLOAT_EQ(two.x, long_.x);  // the widest line
    // The first line takes the plain size and each further one a line height, which the next check
    // shows to be more than 48.
    EXPECT_NEAR(two.y, empty.y + font.LineHeight(48), 0.01f);
    EXPECT_GT(font.LineHeight(48), 48.0f);
    // Kerning pulls "AV" closer than its letters apart.
    EXPECT_LT(font.Measure("AV", 48).x, font.Measure("A", 48).x + font.Measure("V", 48).x);
}

TEST_F(FontAtlasTest, AlignsEachLineInItsRectangleAndCentresTheBlock) {
    auto left = font.Layout("01:10", 60, box, TextAlignment::Left);
    auto centre = font.Layout("01:10", 60, box, TextAlignment::Center);
    auto right = font.Layout("01:10", 60, box, TextAlignment::Right);
    ASSERT_EQ(left.size(), 5u);
    ASSERT_EQ(centre.size(), 5u);
    float width = font.Measure("01:10", 60).x;
    // The tolerance is needed because the quads don't begin exactly where the line does.
    EXPECT_NEAR(Left(left), box.min.x, 8.0f);  // the first letter's side bearing
    EXPECT_NEAR(Right(right), box.Max().x, 8.0f);
    EXPECT_NEAR((Left(centre) + Right(centre)) * 0.5f, box.Center().x, 4.0f);
    // Both layouts have the same letters, so the bearings cancel out and the shift is exactly the
    // room left over, 600 minus the text's width.
    EXPECT_NEAR(Left(right) - Left(left), box.size.x - width, 0.01f);
    // The vertical extent of the whole line, taken over its letters, as they differ in height.
    float low = 1e9f, high = -1e9f;
    for (const auto& q : centre) {
        low = std::min(low, q.min.y);
        high = std::max(high, q.max.y);
    }
    EXPECT_NEAR((low + high) * 0.5f, box.Center().y, 6.0f);  // digits sit a little above the middle

    auto lines = font.Layout("ab\nab", 60, box, TextAlignment::Center);
    ASSERT_EQ(lines.size(), 4u);
    // Quads 0 and 1 are the first line, 2 and 3 the second. Both pairs start with "a", so their
    // distance is the line height; y grows upward, so the first line has the larger value.
    EXPECT_NEAR(lines[0].min.y - lines[2].min.y, font.LineHeight(60), 0.01f);
    EXPECT_NEAR(lines[0].min.x, lines[2].min.x, 0.01f);
    // A size of zero gives no quads rather than quads without area.
    EXPECT_TRUE(font.Layout("a", 0, box, TextAlignment::Center).empty());
    EXPECT_TRUE(font.Layout(" \n ", 60, box, TextAlignment::Center).empty());  // blanks have no picture
}

TEST_F(FontAtlasTest, BakesEachLetterOnceIntoTheAtlas) {
    auto quads = font.Layout("Hello", 48, box, TextAlignment::Left);
    std::size_t glyphs = font.GlyphCount();
    int version = font.Version();
    EXPECT_EQ(glyphs, 4u);  // H, e, l, o
    // Another size and alignment reuse the baked letters: neither the count nor the version moves,
    // so the version tells whether the atlas has changed.
    font.Layout("Hello", 32, box, TextAlignment::Right);
    EXPECT_EQ(font.GlyphCount(), glyphs);
    EXPECT_EQ(font.Version(), version);
    // Each quad's texture corner lands on its letter's field: inside the atlas, with ink there.
    for (const auto& q : quads) {
        ASSERT_GE(std::min({q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y}), 0.0f);
        ASSERT_LE(std::max({q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y}), 1.0f);
        int x0 = static_cast<int>(q.uvMin.x * font.AtlasWidth()),
            x1 = static_cast<int>(q.uvMax.x * font.AtlasWidth());
        // The rows are taken from uvMax.y to uvMin.y because v runs against the quad's y: the top
        // of the letter lies in the lower-numbered rows.
        int y0 = static_cast<int>(q.uvMax.y * font.AtlasHeight()),
            y1 = static_cast<int>(q.uvMin.y * font.AtlasHeight());
        int inside = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (font.Pixels()[static_cast<std::size_t>(y * font.AtlasWidth() + x)] > 128) ++inside;
        EXPECT_GT(inside, 20);
    }
}

TEST_F(FontAtlasTest, GrowsWhenFullAndKeepsWhatItBaked) {
    // A small atlas of 128x64, which holds the first letter but not the whole alphabet at once.
    FontAtlas small(FontBytes(), 128, 64);
    auto first = small.Layout("A", 48, box, TextAlignment::Left);
    ASSERT_EQ(first.size(), 1u);
    // The letter's texels, row by row.
    auto texels = [&](const GlyphQuad& q, int atlasHeight) {
        // The caller passes the height because a quad's v is a fraction of the atlas height at the
        // time it was laid out. The width is read afresh, which works as long as the atlas grows
        // in height alone. Rounding, not truncating, finds the same texels for both heights.
        std::vector<std::uint8_t> out;
        int x0 = static_cast<int>(std::lround(q.uvMin.x * small.AtlasWidth()));
        int x1 = static_cast<int>(std::lround(q.uvMax.x * small.AtlasWidth()));
        int y0 = static_cast<int>(std::lround(q.uvMax.y * atlasHeight));
        int y1 = static_cast<int>(std::lround(q.uvMin.y * atlasHeight));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                out.push_back(small.Pixels()[static_cast<std::size_t>(y * small.AtlasWidth() + x)]);
        return out;
    };
    // Taken before the other letters go in, while the atlas is still 64 high, as the quad's
    // coordinates expect.
    auto before = texels(first[0], 64);
    small.Layout("BCDEFGHIJKLMNOPQRSTUVWXYZ", 48, box, TextAlignment::Left);
    EXPECT_GT(small.AtlasHeight(), 64);
    // 25 new letters and the "A" from before, which growing must not drop or bake twice.
    EXPECT_EQ(small.GlyphCount(), 26u);
    // The same letter laid out again is found where it was, against the taller atlas.
    auto again = small.Layout("A", 48, box, TextAlignment::Left);
    // v times the height is the texel row: v itself shrinks as the atlas grows, but the row stays
    // where it was.
    EXPECT_FLOAT_EQ(again[0].uvMin.y * static_cast<float>(small.AtlasHeight()), first[0].uvMin.y * 64.0f);
    EXPECT_EQ(texels(again[0], small.AtlasHeight()), before);
}

TEST_F(FontAtlasTest, LettersTheFontLacksTakeRoomAndAreSaidOnce) {
    LogCapture logs;
    EXPECT_TRUE(font.HasGlyph(U'\u042F'));   // Cyrillic is in DejaVu Sans
    EXPECT_FALSE(font.HasGlyph(U'\u4E2D'));  // CJK is not
    // The bytes E4 B8 AD are U+4E2D. Measured once and laid out twice below, the missing letter
    // comes up three times but may be logged only once.
    EXPECT_GT(font.Measure("\xE4\xB8\xAD", 48).x, 0.0f);
    font.Layout("\xE4\xB8\xAD\xE4\xB8\xAD", 48, box, TextAlignment::Left);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.HasError("The font has no letter U+4E2D; it is drawn as a box"));
    font.Layout("Line\nbreak", 48, box, TextAlignment::Left);  // a line break is no letter
    EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(FontAtlasTest, LinesWiderThanTheirBoxWrapAtSpaces) {
    // As wide as "Tap to" and 4 more, so "saw!" has to go to a second line.
    const UiRect narrow{{0, 0}, {font.Measure("Tap to", 40).x + 4.0f, 400}};
    auto quads = font.Layout("Tap to saw!", 40, narrow, TextAlignment::Left);
    // Rows of letters: their middles cluster at each line, a line height apart.
    auto rows = [this](const std::vector<GlyphQuad>& letters) {
        // Sorts the letters' middles and counts a new row wherever the gap is over half a line
        // height. Letters of one row differ in height too, but by less than that. No letters means
        // no rows.
        std::vector<float> middles;
        for (const auto& q : letters)
            middles.push_back((q.min.y + q.max.y) * 0.5f);
        std::sort(middles.begin(), middles.end());
        std::size_t count = middles.empty() ? 0 : 1;
        for (std::size_t i = 1; i < middles.size(); ++i)
            if (middles[i] - middles[i - 1] > font.LineHeight(40) * 0.5f) ++count;
        return count;
    };
    ASSERT_EQ(quads.size(), 9u);  // the space between the lines is no letter
    EXPECT_EQ(rows(quads), 2u);
    for (const auto& q : quads)
        EXPECT_LE(q.max.x, narrow.Max().x + 1.0f);
    // Text that fits, and explicit lines, stay as they are; a word wider than the box keeps whole.
    EXPECT_EQ(rows(font.Layout("Tap to saw!", 40, box, TextAlignment::Left)), 1u);
    EXPECT_EQ(rows(font.Layout("Tap\nto", 40, box, TextAlignment::Left)), 2u);
    // There is no space to break at, so the word stays in one row and runs past the 60 given.
    auto word = font.Layout("Unbreakable", 40, {{0, 0}, {60, 400}}, TextAlignment::Left);
    EXPECT_EQ(rows(word), 1u);
    EXPECT_GT(Right(word), 60.0f);  // the drawer cuts it at the box
}

TEST_F(FontAtlasTest, PunctuationStaysWithTheWordBeforeIt) {
    // Each box is just wide enough for the text without its last mark: a wrap before the mark
    // would leave it alone on the second line.
    struct Case {
        // The text, and the same text without its final mark, which sets the width of the box.
        const char* text;
        const char* withoutMark;
    } cases[] = {
        {"Coupe la branche !", "Coupe la branche"},  // French: a space before "!"
        {"Pourquoi pas ?", "Pourquoi pas"},          // and before "?"
        {"Le temps :", "Le temps"},                  // and before ":"
        {"Cut the branch!", "Cut the branch"},       // no space: one word as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The mark doesn't fit, so something must wrap: for "Coupe la branche !" the last word has
        // to go down together with its mark.
        const UiRect narrow{{0, 0}, {font.Measure(c.withoutMark, 40).x + 2.0f, 400}};
        auto quads = font.Layout(c.text, 40, narrow, TextAlignment::Left);
        ASSERT_FALSE(quads.empty());
        // Quads follow the text, so the last one is the mark itself and tells which row it ended
        // in.
        const float lastRow = quads.back().min.y;
        // Half a line under the first letter. A mark on the first row would be above this, one on
        // the second is well below.
        const float below = quads.front().min.y - font.LineHeight(40) * 0.5f;
        EXPECT_LT(lastRow, below) << "the text did not wrap";
        std::size_t onLastRow = 0;
        // Bottoms within half a line of the mark's are in its row. The mark counts itself, so a
        // result of 1 means it stands alone.
        for (const auto& q : quads)
            if (std::abs(q.min.y - lastRow) < font.LineHeight(40) * 0.5f) ++onLastRow;
        EXPECT_GT(onLastRow, 1u) << "the mark went alone to the next line";
        // Measuring has to wrap as Layout does, so the height is that of two lines.
        glm::vec2 size = font.MeasureWrapped(c.text, 40, narrow.size.x);
        EXPECT_NEAR(size.y, font.Measure("A\nB", 40).y, 0.5f);
    }
    // What fits stays one line, as Measure reports it.
    EXPECT_EQ(font.MeasureWrapped("Tap !", 40, 1000), font.Measure("Tap !", 40));
}

// Every text the game ships must be drawable: each locale's own name (the language list shows
// it) and every authored label, letter by letter, with the shipped font.
TEST_F(FontAtlasTest, EveryShippedLocaleAndLabelHasItsLettersInTheShippedFont) {
    LogCapture logs;
    // The game's types have to be known before the folder is loaded, since the assets are looked
    // up by type below.
    Orchardly::GameSession::RegisterTypes();
    AssetDatabase assets;
    assets.LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/localization");
    auto* settings = assets.First<LocalizationSettings>();
    ASSERT_NE(settings, nullptr);
    std::vector<std::string> texts;
    for (const Locale* locale : settings->AvailableLocales())
        texts.push_back(locale->LocaleName());
    // Guards against passing with next to nothing to check, should the locales fail to turn up.
    ASSERT_GE(texts.size(), 5u);
    // A std::function rather than auto, because the lambda calls itself by name. It walks objects
    // and arrays to any depth.
    std::function<void(const nlohmann::ordered_json&)> collect = [&](const nlohmann::ordered_json& json) {
        if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                // Strings under these two keys are what gets checked. The same key holding
                // something else is searched further, and other strings are passed over.
                if ((it.key() == "_text" || it.key() == "_localeName") && it.value().is_string())
                    texts.push_back(it.value().get<std::string>());
                else
                    collect(it.value());
            }
        } else if (json.is_array()) {
            for (const auto& item : json)
                collect(item);
        }
    };
    // Goes through all folders under assets, so a new JSON file is covered without being listed
    // here. One that doesn't parse throws and fails the test.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(KESTREL_SOURCE_DIR) + "/assets"))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            collect(nlohmann::ordered_json::parse(in));
        }
    for (const std::string& text : texts) {
        for (char32_t letter : FontAtlas::DecodeUtf8(text)) {
            // A line break ends a line and is never drawn, so the font needs no glyph for it.
            if (letter == U'\n') continue;
            EXPECT_TRUE(font.HasGlyph(letter))
                << "\"" << text << "\" needs U+" << std::hex << static_cast<unsigned>(letter);
        }
    }
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(FontAtlasTest, RefusesWhatIsNoFont) {
    try {
        // Ten bytes of plain text: there is data, but no font in it. The empty vector further down
        // takes the same kind of exception.
        FontAtlas bad(std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Not a TrueType font");
    }
    EXPECT_THROW(FontAtlas(std::vector<unsigned char>{}), InvalidOperationException);
    try {
        // A file that can't be read gets its own message with the path, so it isn't mistaken for
        // one that holds no font.
        FontAtlas::FromFile("/nonexistent/font.ttf");
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Cannot read font file '/nonexistent/font.ttf'");
    }
}
