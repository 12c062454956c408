#pragma once

#include "platform/core/color.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

class RectTransform;

/// Something drawn in a UI rectangle (an image, a text label), with a colour whose alpha
/// fades it. What is seen is `EffectiveAlpha()`: its own alpha times the alpha of every
/// `UiGroup` on its object and above.
class Graphic : public Component {
public:
    Platform::Color Color() const { return _color; }
    void SetColor(const Platform::Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    /// Changes only the alpha, keeping red, green and blue.
    void SetAlpha(float alpha) { _color.a = alpha; }
    /// Alpha as drawn: its own times its groups'.
    float EffectiveAlpha() const;
    /// The rectangle it is drawn in (on the same object), or null.
    RectTransform* Rect() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_color", &Graphic::_color);
    }

protected:
    Graphic() = default;

private:
    Platform::Color _color;
};

}  // namespace Platform
