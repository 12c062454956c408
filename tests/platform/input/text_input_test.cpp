#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/text_input.hpp"
#include "platform/scene/scene.hpp"

using namespace Platform;

namespace {

/// A field that follows the scene's text input, as the nickname field will.
struct Field {
    explicit Field(Scene& scene)
        : typed(TextInput::Of(scene).Typed.Connect([this](const TextInputEvent& edit) {
              if (TextInput::Apply(edit, text)) committed.push_back(text);
          })) {}
    std::string text;
    std::vector<std::string> committed;
    Subscribable<const TextInputEvent&>::Connection typed;
};

}  // namespace

TEST(TextInput, CodePointsBecomeUtf8AndNonPrintablesAreDropped) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'a', "a"},
        {U' ', " "},
        {U'\u00e9', "\xc3\xa9"},
        {U'\u20ac', "\xe2\x82\xac"},
        {U'\U0001F34E', "\xf0\x9f\x8d\x8e"},
        {U'\n', ""},
        {U'\t', ""},
        {0x7F, ""},
        {0x85, ""},
        {0xD800, ""},
        {0x110000, ""},
    };
    for (const auto& [codePoint, utf8] : cases)
        EXPECT_EQ(TextInput::Encode(codePoint), utf8) << static_cast<unsigned>(codePoint);
}

TEST(TextInput, DecodingTakesOneCharacterOrSkipsOneMalformedByte) {
    struct Case {
        const char* text;
        std::vector<char32_t> codes;  // what reading the whole text finds
    } cases[] = {
        {"a\n", {U'a', U'\n'}},  // controls decode; only typing drops them
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8d\x8e", {0xE9, 0x20AC, 0x1F34E}},
        {"\xc3", {}},  // cut short
        {"\xc3"
         "a",
         {U'a'}},                  // a lead byte without its continuation
        {"\x80\xbf", {}},          // continuations alone
        {"\xc0\xaf", {}},          // overlong "/"
        {"\xed\xa0\x80", {}},      // a surrogate
        {"\xf4\x90\x80\x80", {}},  // past U+10FFFF
        {"\xf8\x88\x80\x80\x80"
         "z",
         {U'z'}},  // no five-byte forms
    };
    for (const auto& c : cases) {
        std::string_view text = c.text;
        std::vector<char32_t> found;
        char32_t code = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t before = at;
            if (TextInput::Decode(text, at, code))
                found.push_back(code);
            else
                EXPECT_EQ(at, before + 1) << c.text;
        }
        EXPECT_EQ(found, c.codes) << c.text;
    }
}

TEST(TextInput, AFieldTypesBacksOverWholeCharactersAndCommitsOnEnter) {
    Scene scene;
    Field field(scene);
    auto& input = TextInput::Of(scene);
    for (char32_t c : U"Z\u00f6e\U0001F34E")
        if (c) input.TypeCodePoint(c);
    input.TypeCodePoint(U'\b');  // a control character types nothing
    EXPECT_EQ(field.text,
              "Z\xc3\xb6"
              "e\xf0\x9f\x8d\x8e");
    input.Backspace();
    input.Backspace();
    EXPECT_EQ(field.text, "Z\xc3\xb6");
    input.Backspace();
    input.Backspace();
    input.Backspace();  // on an empty field: nothing
    EXPECT_EQ(field.text, "");
    input.TypeText("Ann  ");
    input.Enter();
    EXPECT_EQ(field.committed, std::vector<std::string>{"Ann  "});  // spaces are kept
}

TEST(TextInput, PastedTextKeepsOnlyWellFormedPrintableCharacters) {
    Scene scene;
    Field field(scene);
    auto& input = TextInput::Of(scene);
    // A stray continuation byte, an overlong '/', a lone surrogate, a cut-off sequence and a
    // line break around good characters.
    input.TypeText(
        "a\x80"
        "b\xc0\xaf"
        "c\xed\xa0\x80"
        "d\n\xe2\x82");
    EXPECT_EQ(field.text, "abcd");
    input.TypeText("\x01\x02");  // nothing printable: no edit at all
    input.TypeText("\xe2\x82\xac");
    EXPECT_EQ(field.text, "abcd\xe2\x82\xac");
}
