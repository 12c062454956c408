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
