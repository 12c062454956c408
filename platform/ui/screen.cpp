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

}  // namespace Platform
