/*
 * Keeps the surface size and its insets within their lower limits. Both setters compare the
 * limited values with the stored ones, so a repeated call doesn't raise SizeChanged.
 */
#include "platform/ui/screen.hpp"

#include <algorithm>

namespace Platform {

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    SizeChanged.Invoke();
}

void Screen::SetSafeArea(const SafeAreaInsets& insets) {
    SafeAreaInsets kept{std::max(insets.top, 0.0f), std::max(insets.bottom, 0.0f),
                        std::max(insets.left, 0.0f), std::max(insets.right, 0.0f)};
    if (kept == _safeArea) return;
    _safeArea = kept;
    SizeChanged.Invoke();
}

}  // namespace Platform
