#pragma once

#include "platform/core/event.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {

/// Margins of a screen that something covers (a phone's notch, its home bar), in the UI's
/// design-resolution pixels (canvas reference units), so the layout can keep clear of them.
struct SafeAreaInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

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

    /// What the window or browser says is covered (none by default). Canvases keep the
    /// elements pinned to an edge clear of that edge's inset (see `Canvas`).
    const SafeAreaInsets& SafeArea() const { return _safeArea; }
    /// Negative insets count as 0; `SizeChanged` is raised when they differ, so canvases lay
    /// out again.
    void SetSafeArea(const SafeAreaInsets& insets);

    Event<> SizeChanged;

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    SafeAreaInsets _safeArea;
};

}  // namespace Platform
