#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

/// One edit typed into the focused text field.
struct TextInputEvent {
    enum class Kind { Text, Backspace, Enter };
    Kind kind = Kind::Text;
    /// For `Text`: one or more whole characters, UTF-8.
    std::string text;
};

/// The keyboard's text for the scene's text fields (the nickname field), fed by whoever owns
/// the keyboard, between frames: the window calls `TypeCodePoint` from its character callback
/// (GLFW's gives Unicode code points) and `Backspace` / `Enter` from its key callback (on
/// press and on repeat); a browser layer may hand whole strings to `TypeText`. Listeners get
/// printable text only: control characters, surrogates, code points beyond U+10FFFF and
/// malformed UTF-8 are dropped.
///
///     glfwSetCharCallback(window, [](GLFWwindow*, unsigned c) { TextInput::Of(scene).TypeCodePoint(c); });
///     auto typed = TextInput::Of(scene).Typed.Connect([&](const TextInputEvent& edit) {
///         if (TextInput::Apply(edit, nickname)) Commit(nickname);
///     });
class TextInput : public SceneSystem {
public:
    /// The scene's text input, added on first use.
    static TextInput& Of(Scene& scene) { return scene.System<TextInput>(); }

    void TypeCodePoint(char32_t codePoint);
    void TypeText(std::string_view utf8);
    void Backspace();
    void Enter();

    /// Raised for every edit, in the order typed.
    Event<const TextInputEvent&> Typed;

    /// Applies an edit to a field's text: text is appended, backspace removes the last whole
    /// character (nothing when empty). True for `Enter`, the field's cue to commit.
    static bool Apply(const TextInputEvent& edit, std::string& text);
    /// The UTF-8 form of a printable code point; empty for anything else.
    static std::string Encode(char32_t codePoint);
    /// Decodes the character of `text` at `at` (which must be inside it), moving past it; false,
    /// having moved past one byte, for a malformed or overlong sequence, a surrogate or a value
    /// past Unicode.
    static bool Decode(std::string_view text, std::size_t& at, char32_t& out);
};

}  // namespace Platform
