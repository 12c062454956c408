/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns its events into calls on the
 * attached scene's `GameInput`. GLFW keeps a pointer to the `GameWindow`, and the static
 * callbacks, run while `PollEvents` executes, use it to find their object. Until `Attach` sets
 * `_scene` and `_input` together, events are dropped, except Escape, which then closes the window.
 * Mouse positions pass through `CursorPixels` on their way to the scene, and `_mouseDown`
 * remembers whether the mouse finger is down. Direction keys are not events here: `KeyAxes` reads
 * their present state when asked.
 */
#include "app/window/game_window.hpp"

#include <algorithm>
#include <cmath>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/window/game_input.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "game/ui/settings/pause_panel.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/scene/scene.hpp"

namespace Orchardly {
namespace {

// Fetching the error also clears it, so a second call in a row gives "unknown reason". The text
// belongs to GLFW and lasts only until the next error or termination, hence the copy into a
// string.
std::string LastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "unknown reason";
}

GameWindow& Owner(GLFWwindow* window) {
    return *static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
}

/// The window's size made to fit the monitor's work area, keeping its shape.
glm::ivec2 FitToMonitor(glm::ivec2 size) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return size;
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
    if (width <= 0 || height <= 0) return size;
    // The tighter side decides, with 8% of the work area left free, and 1 as the cap so a window
    // never grows. For 1080x1920 on a 1920x1040 work area the ratios are about 1.64 and 0.498,
    // which gives 538x957.
    float fit = std::min({1.0f, 0.92f * static_cast<float>(width) / static_cast<float>(size.x),
                          0.92f * static_cast<float>(height) / static_cast<float>(size.y)});
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(size.x) * fit))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(size.y) * fit)))};
}

}  // namespace

GameWindow::GameWindow(glm::ivec2 size, bool visible, const std::string& title) {
    if (!glfwInit()) throw WindowError("Cannot open a window: " + LastGlfwError());
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // No multisampling: the renderer multisamples the world in a framebuffer of its own, and
    // the window opens much quicker on a software GL.
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    // A hidden window keeps the exact size asked for, whatever the monitor.
    glm::ivec2 shown = visible ? FitToMonitor(size) : size;
    _window = glfwCreateWindow(shown.x, shown.y, title.c_str(), nullptr, nullptr);
    if (!_window) {
        // The reason has to be read before `glfwTerminate`, which ends the library that holds it.
        // The destructor doesn't run when a constructor throws, so GLFW is shut down here.
        std::string reason = LastGlfwError();
        glfwTerminate();
        throw WindowError("Cannot open a window: " + reason);
    }
    // The callbacks reach their object through this pointer, and `Owner` dereferences it
    // unchecked, so it is set before they are registered.
    glfwSetWindowUserPointer(_window, this);
    // `glfwSwapInterval` acts on the current context and fails without one.
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(1);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetCursorPosCallback(_window, OnCursor);
    glfwSetWindowFocusCallback(_window, OnFocus);
    glfwSetWindowIconifyCallback(_window, OnIconify);
    glfwSetFramebufferSizeCallback(_window, OnFramebufferSize);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetCharCallback(_window, OnChar);
}

GameWindow::~GameWindow() {
    // As a member, the input would otherwise outlive this body and be destroyed after the window
    // and GLFW are gone.
    _input.reset();
    glfwDestroyWindow(_window);
    glfwTerminate();
}

void GameWindow::Attach(Platform::Scene& scene, bool followSize) {
    _scene = &scene;
    _input = std::make_unique<GameInput>(scene);
    _followSize = followSize;
    // The callback captures this window by pointer, so the window must still exist whenever the
    // panel calls it.
    Internal::Scripts::UI::Settings::PausePanel::OfferQuit(scene, [this] { RequestClose(); });
    // The size callback reports changes only, so the scene gets the present size here.
    if (followSize) _input->Resize(FramebufferSize());
}

bool GameWindow::ShouldClose() const {
    return glfwWindowShouldClose(_window);
}

void GameWindow::RequestClose() {
    // This only raises a flag that `ShouldClose` reads; the window stays until the destructor.
    glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

void GameWindow::PollEvents() {
    glfwPollEvents();
}

void GameWindow::SwapBuffers() {
    glfwSwapBuffers(_window);
}

glm::ivec2 GameWindow::FramebufferSize() const {
    glm::ivec2 size;
    glfwGetFramebufferSize(_window, &size.x, &size.y);
    return size;
}

double GameWindow::Now() const {
    return glfwGetTime();
}

glm::vec2 GameWindow::KeyAxes() const {
    // Keys typing a nickname don't walk the character.
    if (_scene && Internal::Scripts::UI::Settings::NicknameField::AnyEditing(*_scene)) return glm::vec2(0.0f);
    // Either key of a pair is enough, and holding both counts once.
    auto down = [this](int a, int b) {
        return glfwGetKey(_window, a) == GLFW_PRESS || glfwGetKey(_window, b) == GLFW_PRESS;
    };
    return Platform::KeyAxes::FromKeys(down(GLFW_KEY_LEFT, GLFW_KEY_A), down(GLFW_KEY_RIGHT, GLFW_KEY_D),
                                       down(GLFW_KEY_DOWN, GLFW_KEY_S), down(GLFW_KEY_UP, GLFW_KEY_W));
}

glm::vec2 GameWindow::CursorPixels(double x, double y) const {
    int width = 0, height = 0;
    glfwGetWindowSize(_window, &width, &height);
    glm::ivec2 pixels = FramebufferSize();
    // Cursor positions are in window units, which on a high-density display differ from
    // framebuffer pixels. A window side of zero would divide by zero, so the scale is then 1.
    double sx = width > 0 ? static_cast<double>(pixels.x) / width : 1.0;
    double sy = height > 0 ? static_cast<double>(pixels.y) / height : 1.0;
    // The engine's pixels count from the bottom row up.
    return {static_cast<float>(x * sx), static_cast<float>(pixels.y - 1 - y * sy)};
}

void GameWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    GameWindow& self = Owner(window);
    if (!self._scene || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    if (action == GLFW_PRESS) {
        self._mouseDown = true;
        self._input->Press(Platform::PointerInput::kMouse, self.CursorPixels(x, y));
    } else if (action == GLFW_RELEASE && self._mouseDown) {
        // A release counts only if its press is still held, so one arriving after a focus loss or
        // a minimise is dropped.
        self._mouseDown = false;
        self._input->Release(Platform::PointerInput::kMouse, self.CursorPixels(x, y));
    }
}

void GameWindow::OnCursor(GLFWwindow* window, double x, double y) {
    GameWindow& self = Owner(window);
    // A finger can't hover, so movement without the button held is not passed on.
    if (self._scene && self._mouseDown)
        self._input->Move(Platform::PointerInput::kMouse, self.CursorPixels(x, y));
}

void GameWindow::OnFocus(GLFWwindow* window, int focused) {
    GameWindow& self = Owner(window);
    if (self._scene && !focused) {
        // GLFW sends releases for held buttons after this callback; clearing the flag first keeps
        // them from releasing a finger already cancelled.
        self._mouseDown = false;
        self._input->CancelAll();
    }
}

void GameWindow::OnIconify(GLFWwindow* window, int iconified) {
    GameWindow& self = Owner(window);
    if (!self._scene) return;
    // A pause lets go of every finger.
    if (iconified) self._mouseDown = false;
    self._input->Pause(iconified == GLFW_TRUE);
}

void GameWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    GameWindow& self = Owner(window);
    // A minimised window can report a size of zero; the scene then keeps its last size.
    if (self._scene && self._followSize && width > 0 && height > 0) self._input->Resize({width, height});
}

void GameWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    auto* self = static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
    // Escape pauses the game (its panel offers Quit); a scene without a pause panel quits.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS && !(self && self->_scene && self->_input->Back()))
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    // Repeats count like presses, so a held Backspace is passed on again and again; key releases
    // end here.
    if (!self || !self->_scene || (action != GLFW_PRESS && action != GLFW_REPEAT)) return;
    if (key == GLFW_KEY_BACKSPACE) self->_input->Backspace();
    if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) self->_input->Enter();
}

void GameWindow::OnChar(GLFWwindow* window, unsigned int codePoint) {
    auto* self = static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
    // Typed text comes from here and not from `OnKey`, because these code points already reflect
    // the keyboard layout and modifiers.
    if (self && self->_scene) self->_input->TypeCodePoint(codePoint);
}

}  // namespace Orchardly
