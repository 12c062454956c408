#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/errors.hpp"

struct GLFWwindow;

namespace Platform {
class Scene;
}

namespace Orchardly {

class GameInput;

/// No window or no OpenGL ES 3.0 context could be had.
class WindowError : public Platform::Exception {
public:
    explicit WindowError(const std::string& message) : Exception(message) {}
    const char* Kind() const noexcept override { return "WindowError"; }
};

/// The game's window (GLFW) with its OpenGL ES 3.0 context, and the input it feeds to one
/// scene through a `GameInput` (which can record it): the left mouse button is a finger
/// (`PointerInput::kMouse`), window y flipped to the engine's bottom-up pixels and scaled to framebuffer
/// pixels; losing focus lets go of every finger; minimising pauses the scene and restoring resumes it; its
/// framebuffer size is the scene's `Screen` size (unless the picture goes elsewhere, see `Attach`). Arrow
/// keys and WASD give `KeyAxes()`; Escape asks the window to close.
///
/// The window is portrait, `size` pixels, made smaller (same shape) when the monitor can't
/// hold it, and resizable; the UI keeps its reference layout whatever the size.
///
/// In the browser (app/web/game_window_web.cpp) the window is the page's canvas, drawn at the
/// device's pixel ratio through WebGL2: every finger of the touch screen is a finger of the
/// pointer input, the mouse is `kMouse`, and the canvas's size is the screen's.
class GameWindow {
public:
    /// A `WindowError` "Cannot open a window: <reason>" when there is no display or no GL ES 3.0.
    GameWindow(glm::ivec2 size, bool visible, const std::string& title = "Orchardly");
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Routes this window's input to `scene`. With `followSize` the scene's screen takes the
    /// framebuffer's size now and whenever it changes.
    void Attach(Platform::Scene& scene, bool followSize = true);
    /// The input of the attached scene (only after `Attach`).
    GameInput& Input() { return *_input; }

    bool ShouldClose() const;
    void RequestClose();
    void PollEvents();
    void SwapBuffers();
    glm::ivec2 FramebufferSize() const;
    /// Seconds of the wall clock, from an arbitrary start: the only clock the game reads.
    double Now() const;
    /// The joystick axes the direction keys give now (right and up positive).
    glm::vec2 KeyAxes() const;

private:
#ifdef __EMSCRIPTEN__
    // The browser build (app/web/): a WebGL2 context on the page's canvas, its touches and mouse.
    friend struct WebInput;
    void FollowCanvasSize();
    glm::vec2 PagePixels(double cssX, double cssY) const;
    std::intptr_t _context = 0;
    glm::ivec2 _canvasSize{0};
    bool _keys[4] = {false, false, false, false};  // left, right, down, up
#else
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* window, unsigned int codePoint);
    glm::vec2 CursorPixels(double x, double y) const;

    GLFWwindow* _window = nullptr;
#endif
    Platform::Scene* _scene = nullptr;
    std::unique_ptr<GameInput> _input;
    bool _followSize = true;
    bool _mouseDown = false;
};

}  // namespace Orchardly
