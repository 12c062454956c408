// The game's window in a browser: the page's canvas with a WebGL2 context, its touches, mouse
// and keys. The same `GameWindow` the desktop build makes with GLFW.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "app/window/game_input.hpp"
#include "app/window/game_window.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "game/ui/settings/pause_panel.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/scene/scene.hpp"

namespace Orchardly {

// Every canvas call below takes this CSS selector, so context, listeners and sizes all belong to
// one element.
constexpr const char* kCanvas = "#canvas";

/// The page's event callbacks, with access to the window they feed.
struct WebInput {
    /// Browsers let a page sound only after a gesture: the first touch or click starts it.
    static void UnlockAudio(Platform::Scene& scene) {
        // One flag for the whole page, not one per window: later presses return before the audio
        // system is looked up.
        static bool unlocked = false;
        if (unlocked) return;
        unlocked = true;
        Platform::AudioSystem::Of(scene).Resume();
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto& self = *static_cast<GameWindow*>(data);
        // `_scene` and `_input` are set together in `Attach`, so this test also guards the
        // dereference below. An early touch is still claimed from the browser.
        if (!self._scene) return EM_TRUE;
        GameInput& input = *self._input;
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            // The event also lists fingers that stayed as they were; without this skip they would
            // be fed in again whenever another finger changes.
            if (!touch.isChanged) continue;
            // Touch identifiers are small non-negative numbers; the mouse is -1.
            int finger = static_cast<int>(touch.identifier & 0x3fffffff);
            glm::vec2 at = self.PagePixels(touch.targetX, touch.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                UnlockAudio(*self._scene);
                input.Press(finger, at);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                input.Move(finger, at);
            else if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                input.Release(finger, at);
            else
                input.Cancel(finger);
        }
        // Handled: the browser neither scrolls, zooms nor makes mouse events of it.
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto& self = *static_cast<GameWindow*>(data);
        if (!self._scene) return EM_FALSE;
        GameInput& input = *self._input;
        glm::vec2 at = self.PagePixels(event->targetX, event->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
            self._mouseDown = true;
            UnlockAudio(*self._scene);
            input.Press(Platform::PointerInput::kMouse, at);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && self._mouseDown) {
            input.Move(Platform::PointerInput::kMouse, at);
        } else if ((type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) ||
                   type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
            // Leaving the canvas ends a press like a release, because a mouseup outside the canvas
            // wouldn't reach this listener. A mere hover that leaves, or a mouseup after the press
            // has already ended, has nothing to release.
            if (!self._mouseDown) return EM_FALSE;
            self._mouseDown = false;
            input.Release(Platform::PointerInput::kMouse, at);
        } else {
            return EM_FALSE;
        }
        return EM_TRUE;
    }

    static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* event, void* data) {
        auto& self = *static_cast<GameWindow*>(data);
        // While a nickname is typed the keys go to the page's text field, untouched.
        if (self._scene && Internal::Scripts::UI::Settings::NicknameField::AnyEditing(*self._scene)) {
            // A key held when typing began may send its keyup while this branch swallows events;
            // left set, it would steer again once the field closes.
            for (bool& key : self._keys)
                key = false;
            return EM_FALSE;
        }
        // Escape (and the page's back gesture, which presses it) opens or closes the pause panel.
        if (std::strcmp(event->code, "Escape") == 0) {
            // The keyup does nothing here but is claimed too, so the browser sees neither half of
            // the press.
            if (type == EMSCRIPTEN_EVENT_KEYDOWN && self._scene) self._input->Back();
            return EM_TRUE;
        }
        // The row order left, right, down, up is the index order of `_keys`, which `KeyAxes`
        // relies on. Codes name physical keys, so the letters keep their places on other keyboard
        // layouts.
        static const char* const names[4][2] = {
            {"ArrowLeft", "KeyA"}, {"ArrowRight", "KeyD"}, {"ArrowDown", "KeyS"}, {"ArrowUp", "KeyW"}};
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(event->code, names[i][0]) == 0 || std::strcmp(event->code, names[i][1]) == 0) {
                self._keys[i] = type == EMSCRIPTEN_EVENT_KEYDOWN;
                return EM_TRUE;
            }
        return EM_FALSE;
    }

    // Without focus the page may get no keyup or mouseup, so whatever is held is let go here;
    // otherwise it would stay down after the player returns.
    static EM_BOOL Blur(int, const EmscriptenFocusEvent*, void* data) {
        auto& self = *static_cast<GameWindow*>(data);
        self._mouseDown = false;
        for (bool& key : self._keys)
            key = false;
        if (self._scene) self._input->CancelAll();
        return EM_FALSE;
    }
};

// The arguments are ignored, since the page decides the canvas's size. The listeners get `this` as
// their data, so the window must stay at its address until the destructor removes them.
GameWindow::GameWindow(glm::ivec2, bool, const std::string&) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: alpha values left in the frame don't let the page show through.
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        attributes.antialias = EM_FALSE;
        context = emscripten_webgl_create_context(kCanvas, &attributes);
    }
    // Valid handles are positive. Throwing before any listener is registered leaves no callback
    // with a pointer to a window that was never built.
    if (context <= 0) throw WindowError("Cannot open a window: this browser has no WebGL2");
    _context = static_cast<std::intptr_t>(context);
    emscripten_webgl_make_context_current(context);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, WebInput::Touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, WebInput::Touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, WebInput::Touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, WebInput::Touch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, WebInput::Mouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, WebInput::Mouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, WebInput::Mouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, WebInput::Mouse);
    // Keys are listened for on the browser window, because a canvas gets key events only while it
    // has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebInput::Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebInput::Key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebInput::Blur);
    // Reads the first size now, so `Attach` has one to hand to the scene.
    FollowCanvasSize();
}

// Removes every listener registered through Emscripten's HTML5 interface, not just this window's.
GameWindow::~GameWindow() {
    _input.reset();
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_context));
}

// The scene is borrowed, not owned, and the callbacks use it from here on. Without `followSize`
// its screen size is left alone, here and on later canvas changes.
void GameWindow::Attach(Platform::Scene& scene, bool followSize) {
    _scene = &scene;
    _input = std::make_unique<GameInput>(scene);
    _followSize = followSize;
    if (followSize) _input->Resize(_canvasSize);
}

bool GameWindow::ShouldClose() const {
    return false;
}

void GameWindow::RequestClose() {}

/// The page sizes the canvas's drawing buffer to its box times the device's pixel ratio
/// (app/web/shell.html); the screen follows it.
void GameWindow::FollowCanvasSize() {
    glm::ivec2 size{0};
    emscripten_get_canvas_element_size(kCanvas, &size.x, &size.y);
    // A canvas without a box, or a failed query, reads as zero; the last usable size is then kept.
    if (size == _canvasSize || size.x <= 0 || size.y <= 0) return;
    _canvasSize = size;
    if (_scene && _followSize) _input->Resize(size);
}

// Input arrives through the callbacks between frames, so only the size is left to poll.
void GameWindow::PollEvents() {
    FollowCanvasSize();
}

// The browser presents the drawn frame itself once the frame callback returns.
void GameWindow::SwapBuffers() {}

glm::ivec2 GameWindow::FramebufferSize() const {
    return _canvasSize;
}

double GameWindow::Now() const {
    return emscripten_get_now() / 1000.0;
}

// `Key` clears held keys only at the next key event, so the axes are also zeroed here while a
// nickname is typed.
glm::vec2 GameWindow::KeyAxes() const {
    if (_scene && Internal::Scripts::UI::Settings::NicknameField::AnyEditing(*_scene)) return glm::vec2(0.0f);
    return Platform::KeyAxes::FromKeys(_keys[0], _keys[1], _keys[2], _keys[3]);
}

glm::vec2 GameWindow::PagePixels(double cssX, double cssY) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // With an 800x600 buffer in a 400x300 box both scales are 2, so (100, 50) becomes (200, 499).
    // A box without size falls back to 1 instead of dividing by zero.
    double sx = cssWidth > 0 ? _canvasSize.x / cssWidth : 1.0;
    double sy = cssHeight > 0 ? _canvasSize.y / cssHeight : 1.0;
    // The engine's pixels count from the bottom row up.
    return {static_cast<float>(cssX * sx), static_cast<float>(_canvasSize.y - 1 - cssY * sy)};
}

}  // namespace Orchardly
