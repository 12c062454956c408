#pragma once

#include <cstdint>

#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Platform {

class Sprite;

/// How an image's fill amount cuts it.
enum class FillMethod : std::int32_t {
    Horizontal = 0,  // from the left (origin 0) or the right (origin 1)
    Vertical = 1,    // from the bottom (origin 0) or the top (origin 1)
    Radial360 = 2,   // clockwise around the centre, starting at the top
};

/// A sprite (or, without one, a plain rectangle) tinted with its colour. `FillAmount` (0..1,
/// 1 by default) shows that fraction of it, cut as `_fillMethod` says: a progress bar is an
/// image whose fill amount grows.
///
///     progressBar.SetFillAmount(x / width);
///     warning.SetAlpha(1.0f);
class Image : public Graphic {
public:
    const Platform::Sprite* Sprite() const { return _sprite; }
    void SetSprite(const Platform::Sprite* sprite) { _sprite = sprite; }

    float FillAmount() const { return _fillAmount; }
    /// Kept within 0..1 (a value that isn't a number counts as 0).
    void SetFillAmount(float amount);
    Platform::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(Platform::FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    /// The part of its rectangle (in its node's space) that horizontal and vertical fills
    /// show; the whole rectangle for radial fills (the backend cuts the angle).
    UiRect FilledRect() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Graphic::DescribeFields(f);
        f.Add("_sprite", &Image::_sprite);
        f.Add("_fillMethod", &Image::_fillMethod);
        f.Add("_fillOrigin", &Image::_fillOrigin);
        f.Add("_fillAmount", &Image::_fillAmount);
    }

private:
    const Platform::Sprite* _sprite = nullptr;
    Platform::FillMethod _fillMethod = Platform::FillMethod::Horizontal;
    std::int32_t _fillOrigin = 0;
    float _fillAmount = 1.0f;
};

/// An image drawn as a rounded rectangle (panels, buttons, progress bars), with corners of
/// `CornerRadius` reference units (never more than half its shorter side when drawn).
class RoundedImage : public Image {
public:
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        Image::DescribeFields(f);
        f.Add("_cornerRadius", &RoundedImage::_cornerRadius);
    }

private:
    float _cornerRadius = 24.0f;
};

}  // namespace Platform
