#pragma once

#include "platform/core/event.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

/// The size of the surface a scene is shown on, in pixels. Screen coordinates everywhere in
/// the engine (cameras, UI, pointer input) are pixels with the origin at the bottom-left
/// corner, x to the right and y up. Headless scenes start at the portrait design size
/// 1080x1920; the executable sets the window's size (and again whenever it changes).
class Screen : public SceneSystem {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    /// The scene's screen, added on first use.
    static Screen& Of(Scene& scene) { return scene.System<Screen>(); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Width over height (0.5625 for a 9:16 portrait phone).
    float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }
    /// Sizes below one pixel are raised to one; `SizeChanged` is raised when the size differs.
    void SetSize(int width, int height);

    Event<> SizeChanged;

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
};

}  // namespace Platform
