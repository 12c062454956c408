/*
 * Plays scripted or test-driven input into a scene: lines of text become finger presses, keys,
 * typed text, screen sizes, clock settings and stepped frames. Run first has CheckFrames total the
 * frame counts of the whole script, then parses and runs one line at a time, so a line that fails
 * leaves the effects of the lines before it. Buttons and joysticks are looked up by FindObject and
 * worked through PointerInput at screen points. `_held` remembers the grabbed joystick between
 * GrabJoystick and ReleaseJoystick, and Frame steps the scene, then the wall clock, then calls the
 * frame callback.
 */
#include "platform/input/input_script.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/input/key_axes.hpp"
#include "platform/input/pointer_input.hpp"
#include "platform/input/text_input.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_input.hpp"

namespace Platform {
namespace {

/// A line the script can't run (other failures are wrapped into one).
class ScriptError : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

// HasButton and HasJoystick are passed to FindObject as its `fits` test, so an object that shares
// the name but lacks the component is passed over.
bool HasButton(const SceneObject& object) {
    return object.GetComponent<Button>() != nullptr;
}
bool HasJoystick(const SceneObject& object) {
    return object.GetComponent<Joystick>() != nullptr;
}

/// A whole number in decimal; one beyond the range of `long long` reads as its end.
bool WholeNumber(const std::string& word, long long& value) {
    // strtoll stops at the first character it can't use, so '12x' leaves `end` on the 'x' and is
    // refused. A sign is accepted, which is why callers that need 0 or more test for negative
    // values themselves.
    char* end = nullptr;
    value = std::strtoll(word.c_str(), &end, 10);
    return !word.empty() && *end == '\0';
}

std::string TooMany(const std::string& command, const std::string& count) {
    return "'" + command + "' " + InputScript::Excerpt(count) + " is more than " +
           std::to_string(InputScript::kMostFrames);
}

void CollectNamed(SceneObject& object, std::string_view name, std::vector<SceneObject*>& out) {
    // A destroyed object ends the walk here, so its children aren't searched either. An object is
    // added before its children, and a match doesn't stop the descent, so nested objects of one
    // name are all collected.
    if (object.IsDestroyed()) return;
    if (object.Name() == name) out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectNamed(child->Owner(), name, out);
}

}  // namespace

InputScript::InputScript(Scene& scene, double frameSeconds) : _scene(scene), _frameSeconds(frameSeconds) {}

void InputScript::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame(_frameSeconds);
}

void InputScript::Frame(double seconds) {
    _scene.Frame(seconds);
    if (_clockFollows) {
        // The clock takes whole milliseconds, so the fraction waits in `_clockCarry`. Three frames
        // of 0.0004 s carry 0.4, then 0.8, then reach 1.2: the clock moves 1 ms and about 0.2
        // stays. Without the carry such frames would never move it.
        _clockCarry += seconds * 1000.0;
        double whole = std::floor(_clockCarry);
        _clockCarry -= whole;
        WallClock::Advance(static_cast<std::int64_t>(whole));
    }
    if (_frameCallback) _frameCallback();
}

void InputScript::SetWallClock(std::int64_t milliseconds) {
    WallClock::Set(milliseconds);
    _clockFollows = true;
    // A fraction left from before belongs to the old time, so it must not push the newly set clock
    // on early.
    _clockCarry = 0.0;
}

std::string InputScript::EscapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        // As an unsigned char, a byte such as 0xC3 compares as 195 rather than as a negative
        // number where char is signed, and %02X prints it as two digits.
        auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7f && c != '%' && c != '#') {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

bool InputScript::UnescapeText(std::string_view escaped, std::string& text) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // On a false return `text` holds what was decoded up to the bad escape, so callers must not
    // use it.
    text.clear();
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '%') {
            text += escaped[i];
            continue;
        }
        // Both digits must lie inside the text: for '%20' at i = 0 and size 3, 2 >= 3 is false and
        // decoding goes on, while '%2' gives 2 >= 2 and is refused.
        if (i + 2 >= escaped.size()) return false;
        int high = digit(escaped[i + 1]), low = digit(escaped[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

SceneObject* InputScript::FindObject(std::string_view name, bool (*fits)(const SceneObject&)) const {
    std::vector<SceneObject*> matches;
    if (name.find('/') != std::string_view::npos) {
        if (SceneObject* found = _scene.Find(std::string(name))) matches.push_back(found);
    } else {
        for (SceneObject* root : _scene.RootObjects())
            CollectNamed(*root, name, matches);
    }
    SceneObject* first = nullptr;
    // The inactive fallback means a hidden object is still found, so a script can tell a name that
    // doesn't exist from a button that didn't click.
    for (SceneObject* match : matches) {
        if (!fits(*match)) continue;
        if (match->ActiveInHierarchy()) return match;
        if (!first) first = match;
    }
    return first;
}

Button& InputScript::FindButton(std::string_view name) const {
    SceneObject* object = FindObject(name, HasButton);
    if (!object) throw InvalidOperationException("No button named '" + std::string(name) + "'");
    return *object->GetComponent<Button>();
}

Joystick& InputScript::FindJoystick(std::string_view name) const {
    SceneObject* object = FindObject(name, HasJoystick);
    if (!object) throw InvalidOperationException("No joystick named '" + std::string(name) + "'");
    return *object->GetComponent<Joystick>();
}

bool InputScript::TapButton(std::string_view name) {
    return Tap(FindButton(name));
}

bool InputScript::Tap(Button& button) {
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect) return false;
    // Click counts are compared because the tap goes to whatever lies under the point: if another
    // object takes it, this button's count stays the same and the result is false.
    int before = button.ClickCount();
    PointerInput::Of(_scene).Tap(kTapFinger, rect->ScreenCenter());
    return button.ClickCount() > before;
}

void InputScript::GrabJoystick(Joystick& joystick, const glm::vec2& axes) {
    // The joystick finger must be up before it presses again, and an earlier joystick would
    // otherwise keep it.
    if (_held) ReleaseJoystick();
    auto* area = joystick.GetComponent<RectTransform>();
    auto reaches = [&](const glm::vec2& point) {
        return UiInput::HitTest(_scene, point).target == &joystick;
    };
    std::vector<glm::vec2> candidates;
    if (joystick.Mode() == JoystickMode::Fixed) {
        candidates.push_back(joystick.BaseScreenPosition());
    } else if (area) {
        // The area's centre first, then a grid over it: a button may sit on the centre.
        candidates.push_back(area->ScreenCenter());
        auto corners = area->WorldCorners();
        glm::vec2 low(corners[0]), high(corners[2]);
        // Steps 1 to 7 of 8 leave out the edges: over an area 800 wide from x = 0 the points are
        // 100, 200 and so on up to 700, which makes 49 points in all.
        for (int y = 1; y < 8; ++y)
            for (int x = 1; x < 8; ++x)
                candidates.push_back(
                    low + (high - low) * glm::vec2(static_cast<float>(x), static_cast<float>(y)) / 8.0f);
    }
    auto& input = PointerInput::Of(_scene);
    for (const glm::vec2& point : candidates) {
        if (!reaches(point)) continue;
        input.Press(kJoystickFinger, point);
        // MoveJoystick does nothing while `_held` is null, so it is set first; the press comes
        // before both, so the move acts on a finger that is down.
        _held = &joystick;
        MoveJoystick(axes);
        return;
    }
    throw InvalidOperationException("Joystick '" + joystick.Owner().Name() + "' can't be reached");
}

void InputScript::MoveJoystick(const glm::vec2& axes) {
    if (!_held) return;
    PointerInput::Of(_scene).Move(kJoystickFinger, _held->ScreenPointForAxes(axes));
}

void InputScript::ReleaseJoystick() {
    auto& input = PointerInput::Of(_scene);
    // The finger may already be up, for instance after a cancel, so it is lifted just when down,
    // at the spot where it is; `_held` is cleared either way.
    if (input.IsDown(kJoystickFinger)) input.Release(kJoystickFinger, input.Position(kJoystickFinger));
    _held = nullptr;
}

void InputScript::PushJoystick(std::string_view name, const glm::vec2& axes, int frames) {
    GrabJoystick(name, axes);
    Frames(frames);
    ReleaseJoystick();
}

std::vector<std::string> InputScript::Words(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::istringstream split{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; split >> word;)
        words.push_back(word);
    return words;
}

std::string_view InputScript::WithoutByteOrderMark(std::string_view script) {
    constexpr std::string_view kMark = "\xef\xbb\xbf";
    if (script.substr(0, kMark.size()) == kMark) script.remove_prefix(kMark.size());
    return script;
}

std::string InputScript::Excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t shown = 0;
    for (char c : text) {
        // `shown` counts bytes of the input, not of the output: with a limit of 2, three bytes of
        // 0x01 become '\x01\x01…'. The test comes before a byte is added, so text of exactly
        // `limit` bytes gets no ellipsis.
        if (shown >= limit) return out + "\xe2\x80\xa6";  // "…"
        auto byte = static_cast<unsigned char>(c);
        // A backslash is escaped too, so a literal '\x01' in the script can't be confused with an
        // escaped byte.
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
        ++shown;
    }
    return out;
}

void InputScript::CheckFrames(std::string_view script) {
    std::istringstream lines{std::string(WithoutByteOrderMark(script))};
    std::string line;
    int number = 0;
    long long total = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // Index of the word that holds the count: 'frames 10' has it at 1, 'joystick Name 1 0 30'
        // at 4. 0 marks a command without a count word; `frame` is counted as one on the next
        // line.
        std::size_t at = words[0] == "frames" ? 1 : words[0] == "joystick" ? 4 : 0;
        long long count = words[0] == "frame" ? 1 : 0;
        // A count that isn't one is refused when its line runs.
        if (count == 0 && (at == 0 || at >= words.size() || !WholeNumber(words[at], count) || count < 0))
            continue;
        std::string prefix = "line " + std::to_string(number) + ": ";
        if (count > kMostFrames) throw ScriptError(prefix + TooMany(words[0], words[at]));
        // Each count is at most `kMostFrames` and the total is tested after every addition, so the
        // sum can't overflow. 600000 and then 500000 pass singly but fail together at 1100000.
        total += count;
        if (total > kMostFrames)
            throw ScriptError(prefix + "the script's frames add up to more than " +
                              std::to_string(kMostFrames));
    }
}

void InputScript::Run(std::string_view script) {
    script = WithoutByteOrderMark(script);
    CheckFrames(script);
    std::istringstream lines{std::string(script)};
    std::string line;
    int number = 0;
    auto& input = PointerInput::Of(_scene);
    while (std::getline(lines, line)) {
        ++number;
        // The comment goes before the words are split, so '#' ends even a `type` text; that is why
        // EscapeText writes it as %23.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;
        auto fail = [&](const std::string& why) {
            throw ScriptError("line " + std::to_string(number) + ": " + why);
        };
        // Called once a command's words are read and before it acts, so a line with extra words
        // has no effect.
        auto done = [&] {
            std::string extra;
            if (words >> extra) fail("unexpected '" + Excerpt(extra) + "' after '" + command + "'");
        };
        // A frame count: 0 up to `kMostFrames`.
        auto count = [&](const std::string& need) {
            std::string word;
            long long value = 0;
            if (!(words >> word) || !WholeNumber(word, value) || value < 0) fail(need);
            if (value > kMostFrames) fail(TooMany(command, word));
            return static_cast<int>(value);
        };
        auto named = [&](const std::string& name, bool (*fits)(const SceneObject&), const char* kind) {
            if (!FindObject(name, fits)) fail(std::string("No ") + kind + " named '" + Excerpt(name) + "'");
        };
        try {
            if (command == "frames") {
                int frames = count("'frames' needs a count of 0 or more");
                done();
                Frames(frames);
            } else if (command == "tap") {
                std::string name;
                if (!(words >> name)) fail("'tap' needs a button name");
                done();
                named(name, HasButton, "button");
                if (!TapButton(name)) fail("button '" + Excerpt(name) + "' didn't click");
            } else if (command == "joystick" || command == "grab") {
                std::string name;
                glm::vec2 axes;
                int frames = 0;
                if (!(words >> name >> axes.x >> axes.y)) fail("'" + command + "' needs a name and two axes");
                if (command == "joystick") frames = count("'joystick' needs a frame count of 0 or more");
                done();
                named(name, HasJoystick, "joystick");
                if (command == "joystick")
                    PushJoystick(name, axes, frames);
                else
                    GrabJoystick(name, axes);
            } else if (command == "let-go") {
                done();
                ReleaseJoystick();
            } else if (command == "press" || command == "move" || command == "release") {
                int finger = 0;
                glm::vec2 at;
                if (!(words >> finger >> at.x >> at.y))
                    fail("'" + command + "' needs a finger and a pixel x y");
                done();
                // A recording that presses a finger twice or lifts one that isn't down is wrong.
                if (command == "press" && input.IsDown(finger))
                    fail("finger " + std::to_string(finger) + " is already down");
                if (command != "press" && !input.IsDown(finger))
                    fail("finger " + std::to_string(finger) + " is not down");
                if (command == "press")
                    input.Press(finger, at);
                else if (command == "move")
                    input.Move(finger, at);
                else
                    input.Release(finger, at);
            } else if (command == "keys") {
                glm::vec2 axes;
                if (!(words >> axes.x >> axes.y)) fail("'keys' needs two axes");
                done();
                KeyAxes::Of(_scene).Set(axes);
            } else if (command == "screen") {
                int width = 0, height = 0;
                if (!(words >> width >> height) || width < 1 || height < 1)
                    fail("'screen' needs a width and a height of 1 or more");
                done();
                Screen::Of(_scene).SetSize(width, height);
            } else if (command == "frame") {
                std::string word;
                char* end = nullptr;
                double seconds = 0.0;
                if (words >> word) seconds = std::strtod(word.c_str(), &end);
                // `!(seconds >= 0.0)` also refuses NaN, for which that comparison is false. An
                // empty word must be tested first, as `end` is still null then.
                if (word.empty() || *end != '\0' || !(seconds >= 0.0) || seconds > kLongestFrame)
                    fail("'frame' needs a frame time from 0 to 1 second");
                done();
                Frame(seconds);
            } else if (command == "cancel") {
                // One finger, or every one.
                std::string word;
                long long finger = 0;
                if (words >> word) {
                    // The range is tested in long long before the cast; 4294967296 would otherwise
                    // turn into finger 0.
                    if (!WholeNumber(word, finger) || finger < INT_MIN || finger > INT_MAX)
                        fail("'cancel' needs a finger, or nothing for every finger");
                    done();
                    input.Cancel(static_cast<int>(finger));
                    // Cancelling the joystick finger ends the hold as well, so a later
                    // MoveJoystick doesn't act on a finger that is up.
                    if (finger == kJoystickFinger) _held = nullptr;
                } else {
                    input.CancelAll();
                    _held = nullptr;
                }
            } else if (command == "pause" || command == "resume") {
                done();
                // A paused application has no fingers down (a window minimised, a page hidden).
                if (command == "pause") {
                    input.CancelAll();
                    _held = nullptr;
                }
                _scene.ApplicationPause(command == "pause");
            } else if (command == "key") {
                std::string key;
                if (!(words >> key)) fail("'key' needs a key name: backspace or enter");
                done();
                if (key == "backspace")
                    TextInput::Of(_scene).Backspace();
                else if (key == "enter")
                    TextInput::Of(_scene).Enter();
                else
                    fail("unknown key '" + Excerpt(key) + "' (backspace or enter)");
            } else if (command == "type") {
                std::string escaped, text;
                if (!(words >> escaped) || !UnescapeText(escaped, text))
                    fail("'type' needs text, with '%' only before two hex digits");
                done();
                TextInput::Of(_scene).TypeText(text);
            } else if (command == "seed") {
                std::string word;
                char* end = nullptr;
                unsigned long long seed = 0;
                // strtoull reports overflow through errno and never resets it, so an old value
                // would spoil the test. ULLONG_MAX itself stays valid because ERANGE alone marks
                // overflow.
                errno = 0;
                if (words >> word) seed = std::strtoull(word.c_str(), &end, 10);
                // strtoull accepts a minus sign and wraps the value, so '-1' would become
                // ULLONG_MAX; asking for a digit first refuses it.
                if (word.empty() || word[0] < '0' || word[0] > '9' || *end != '\0' || errno == ERANGE)
                    fail("'seed' needs a whole number from 0 to " + std::to_string(ULLONG_MAX));
                done();
                Random::SetSeed(seed);
            } else if (command == "clock") {
                std::string word;
                long long milliseconds = 0;
                // WholeNumber gives LLONG_MAX for anything larger, so that value can't be told
                // from an overflow and is refused.
                if (!(words >> word) || !WholeNumber(word, milliseconds) || milliseconds < 0 ||
                    milliseconds == LLONG_MAX)
                    fail("'clock' needs milliseconds since 1970, 0 or more");
                done();
                SetWallClock(milliseconds);
            } else {
                fail("unknown command '" + Excerpt(command) + "'");
            }
        } catch (const ScriptError&) {
            // This error already has its line number; wrapping it again would put 'line N: ' in
            // front twice.
            throw;
        } catch (const std::exception& error) {
            // The engine's own message, which may hold names from the scene.
            fail(Excerpt(error.what(), 2 * kExcerpt));
        }
    }
}

}  // namespace Platform
