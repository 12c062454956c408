#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

class Button;
class Joystick;
class Scene;
class SceneObject;

/// Drives a headless scene's pointer input the way a player would, for tests and for
/// scripted runs of the executable: tap buttons by name, push joysticks to given axes, step
/// frames. Everything goes through `PointerInput`, so a button hidden behind a panel, faded
/// out or not interactable doesn't click, exactly as under a real finger.
///
/// Names are object names searched through the whole scene (depth first, roots in creation
/// order; the first active match wins, else the first match), or paths "Root/Child/Name".
///
///     InputScript input(scene);                     // 0.02 s frames
///     input.PushJoystick("Joystick", {1, 0}, 50);   // one second to the right
///     EXPECT_TRUE(input.TapButton("Touch"));
///
/// Scripts (`Run`) are lines of commands; '#' starts a comment:
///
///     frames 10                    step 10 frames
///     tap Touch                    tap a button by name (fails the script if it didn't click)
///     joystick Joystick 1 0 30     hold the joystick at (1, 0) for 30 frames, then let go
///     grab Joystick 0 1            hold the joystick at (0, 1) (finger 0) until `let-go`
///     let-go                       lift the joystick finger
///     press 2 540 960              finger 2 down at pixel (540, 960); also: move, release
///     keys 1 0                     arrow keys held to the right (`KeyAxes`) until `keys 0 0`
///     screen 720 1280              resize the screen
///     frame 0.0171                 step one frame of 0.0171 s
///     cancel                       every finger lifted without a click (a window losing focus);
///                                  cancel 2: finger 2 only
///     pause                        the application pauses (`resume` goes on again)
///     key backspace                a key of the text being typed: backspace, enter
///     type Ann%20Lee               text typed (UTF-8; '%', '#', spaces and controls as %XX)
///     seed 42                      the random generator restarts from seed 42
///     clock 1800000000000          the wall clock reads these milliseconds and from then on
///                                  moves with the frames the script steps
///
/// A recorded game (the executable's `--record`) is such a script: one `frame` line per frame
/// of the time it took, the events between them, the wall clock set again where it went its
/// own way (`clock`).
///
/// A script steps at most `kMostFrames` frames, all its commands together, and may start with
/// a UTF-8 byte-order mark. Script text an error repeats is escaped and cut short (`Excerpt`).
/// A window that plays a script draws between its frames through `SetFrameCallback`.
class InputScript {
public:
    /// The script's commands, as `Run` knows them.
    static constexpr std::array<std::string_view, 18> kCommands = {
        "frames", "tap",   "joystick", "grab",  "let-go", "press", "move", "release", "keys",
        "screen", "frame", "cancel",   "pause", "resume", "key",   "type", "seed",    "clock"};
    /// The keys `key` presses, as `TextInput` takes them.
    static constexpr std::array<std::string_view, 2> kKeys = {"backspace", "enter"};
    /// The longest frame `frame` steps, in seconds.
    static constexpr double kLongestFrame = 1.0;
    /// The most frames one script steps (any one command and all of them together): at 60
    /// frames a second, over four hours.
    static constexpr long kMostFrames = 1000000;
    /// Longest stretch of script text an error message repeats.
    static constexpr std::size_t kExcerpt = 80;

    /// Finger used for joysticks; taps use `kTapFinger`, so a tap can happen while a
    /// joystick is held.
    static constexpr int kJoystickFinger = 0;
    static constexpr int kTapFinger = 1;

    explicit InputScript(Scene& scene, double frameSeconds = 0.02);

    Scene& GetScene() const { return _scene; }
    double FrameSeconds() const { return _frameSeconds; }
    void Frames(int count);
    /// One frame of `seconds`.
    void Frame(double seconds);
    /// The hand-set wall clock reads `milliseconds`, and from now on moves with the frames this
    /// script steps (to the millisecond, the fractions carried over).
    void SetWallClock(std::int64_t milliseconds);
    /// Called after every frame the script steps (the executable draws the frame there).
    void SetFrameCallback(std::function<void()> callback) { _frameCallback = std::move(callback); }

    /// The button of that name; an invalid-operation error "No button named 'X'" when none.
    Button& FindButton(std::string_view name) const;
    /// The joystick of that name; an invalid-operation error "No joystick named 'X'" when none.
    Joystick& FindJoystick(std::string_view name) const;

    /// Taps the centre of the named button (press and release between frames); true when that
    /// button clicked.
    bool TapButton(std::string_view name);
    bool Tap(Button& button);

    /// Puts a finger on the joystick (at its base for a fixed one, at a free spot of its area
    /// for a dynamic one) and moves it to the given axes. An invalid-operation error
    /// "Joystick 'X' can't be reached" when no point of its area reaches it (hidden, covered).
    void GrabJoystick(Joystick& joystick, const glm::vec2& axes);
    void GrabJoystick(std::string_view name, const glm::vec2& axes) {
        GrabJoystick(FindJoystick(name), axes);
    }
    /// Moves the holding finger to other axes.
    void MoveJoystick(const glm::vec2& axes);
    /// Lifts the joystick finger.
    void ReleaseJoystick();
    /// Grab, hold for `frames` frames, release.
    void PushJoystick(std::string_view name, const glm::vec2& axes, int frames);

    /// Runs a script; an argument error "line N: ..." for a line it can't run. The frame
    /// counts are checked first (`CheckFrames`), so a script that would step too many frames
    /// runs none of them.
    void Run(std::string_view script);

    /// An argument error "line N: ..." for the first line whose frame count is above
    /// `kMostFrames`, or with which the script's frames add up to more than that.
    static void CheckFrames(std::string_view script);
    /// `script` without a UTF-8 byte-order mark at its start.
    static std::string_view WithoutByteOrderMark(std::string_view script);
    /// The words of one script line, without its comment ('#' to the end).
    static std::vector<std::string> Words(std::string_view line);
    /// Text as `type` writes it: printable ASCII as it is, '%', '#', space and every other byte
    /// as %XX (upper-case hex).
    static std::string EscapeText(std::string_view text);
    /// `type`'s text back as bytes; false when a '%' isn't followed by two hex digits.
    static bool UnescapeText(std::string_view escaped, std::string& text);
    /// `text` as one printable line: backslashes, control and non-ASCII bytes escaped (\xNN),
    /// cut after `limit` of its bytes with "…" after.
    static std::string Excerpt(std::string_view text, std::size_t limit = kExcerpt);

private:
    SceneObject* FindObject(std::string_view name, bool (*fits)(const SceneObject&)) const;

    Scene& _scene;
    double _frameSeconds;
    Joystick* _held = nullptr;
    bool _clockFollows = false;
    double _clockCarry = 0.0;  // milliseconds of frames not yet on the wall clock
    std::function<void()> _frameCallback;
};

}  // namespace Platform
