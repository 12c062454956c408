#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Internal::Scripts::UI::Settings {

/// Fitting player-given text (a nickname) into a label's box: one line, cut with an ellipsis.
namespace TextFit {

/// Width in reference units of one line of `text` at `fontSize`.
using Measure = std::function<float(std::string_view text, float fontSize)>;

/// Installs the font's measure (the window may pass a font atlas's `Measure(...).x`); an
/// empty one restores the default: the shipped font's own advances for ASCII letters and the
/// font's widest advance for every other letter, a little wider than the font draws them, so a
/// cut may come early but never overflows.
void SetMeasure(Measure measure);
float Width(std::string_view text, float fontSize);

/// Whether a nickname may hold the letter: one the shipped font draws, of the scripts names
/// are written in (no emoji).
bool Drawable(char32_t code);

/// One printable line: malformed UTF-8 is dropped, line breaks, tabs and other control
/// characters become spaces, so no text can break a label into lines or smuggle in codes; a
/// letter that isn't `Drawable` (an emoji, a script the font lacks) becomes a neutral "•"
/// (an emoji's skin tone, joiner or variation selector goes with it), so a stored name never
/// makes the renderer draw boxes.
std::string SingleLine(std::string_view utf8);

/// `SingleLine(text)`, cut at a whole character and ended with "…" when wider than `width`.
std::string FitToWidth(std::string_view text, float fontSize, float width);
/// The same, keeping the end: "…" and the last characters that fit (text being typed).
std::string FitTailToWidth(std::string_view text, float fontSize, float width);

}  // namespace TextFit
}  // namespace Internal::Scripts::UI::Settings
