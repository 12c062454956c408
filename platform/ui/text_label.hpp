#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/graphic.hpp"

namespace Platform {

enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

/// A line (or lines, split at "\n") of text in its rectangle, vertically centred: balances,
/// timers ("01:05"), hints. Size is the font's height in reference units; an outline wider
/// than 0 draws a dark rim around the letters (white labels on the bright farm).
///
///     balance.SetText(std::to_string(amount));
///     hint.SetAlpha(0.0f);
class TextLabel : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }
    Platform::Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Platform::Color& color) { _outlineColor = color; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Graphic::DescribeFields(f);
        f.Add("_text", &TextLabel::_text);
        f.Add("_fontSize", &TextLabel::_fontSize);
        f.Add("_alignment", &TextLabel::_alignment);
        f.Add("_outlineWidth", &TextLabel::_outlineWidth);
        f.Add("_outlineColor", &TextLabel::_outlineColor);
    }

private:
    std::string _text;
    float _fontSize = 48.0f;
    TextAlignment _alignment = TextAlignment::Center;
    float _outlineWidth = 0.0f;
    Platform::Color _outlineColor{0.1f, 0.1f, 0.1f, 1.0f};
};

}  // namespace Platform
