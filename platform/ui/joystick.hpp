#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {

class RectTransform;

enum class JoystickMode : std::int32_t {
    Fixed = 0,    // the base stays where it is authored
    Dynamic = 1,  // the base appears where the thumb lands, anywhere in the joystick's area
};

/// The on-screen joystick: two axes in -1..1 that read 0 while no finger holds it (and no
/// key pushes it, see `SetKeyAxes`).
///
/// Its object's `RectTransform` is the area that takes the thumb (for a dynamic joystick, for
/// instance, the left half of the screen). Optional parts: `_background` (the base, usually a
/// child of the joystick, about 220 reference units wide) and `_handle` (the knob, a child of
/// the base, about 100 wide).
///
/// The first finger that goes down in the area holds the joystick until it lifts: other
/// fingers landing in the area are ignored, and fingers elsewhere (tapping buttons) don't
/// disturb it. While held, the axes are the thumb's offset from the base centre divided by
/// `_radius` (110 reference units by default), cut to length 1 at the rim; an offset shorter
/// than `_deadZone` (0.1 of the radius by default) reads exactly 0. The knob follows the thumb
/// within the rim (dead zone included). When the finger lifts, or the joystick is hidden or
/// disabled, the axes return to 0 and the knob to the centre; a dynamic joystick's base is
/// hidden while no finger holds it.
///
/// On desktop, keys stand in for the thumb (`SetKeyAxes`, fed through `KeyAxes`): while no
/// finger holds the joystick its axes are the keys' (cut to length 1, dead zone applied) and
/// the knob shows them; a finger that grabs it takes over until it lifts.
///
///     glm::vec3 move(joystick->Horizontal(), 0.0f, joystick->Vertical());
class Joystick : public Component, public PointerHandler {
public:
    static constexpr float kDefaultRadius = 110.0f;
    static constexpr float kDefaultDeadZone = 0.1f;

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    glm::vec2 Direction() const { return _input; }
    bool IsHeld() const { return _held; }
    /// The finger holding it (meaningful while `IsHeld()`).
    int PointerId() const { return _pointerId; }

    JoystickMode Mode() const { return _mode; }
    void SetMode(JoystickMode mode);
    /// Reference units from the base centre to the rim.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// Fraction of the radius that reads as centred.
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float fraction) { _deadZone = fraction; }
    RectTransform* Background() const { return _background.Get(); }
    void SetBackground(RectTransform* background);
    RectTransform* Handle() const { return _handle.Get(); }
    void SetHandle(RectTransform* handle) { _handle = handle; }

    /// Axes that keys give while no finger holds the joystick (0 when no key is down).
    glm::vec2 KeyAxes() const { return _keyAxes; }
    /// Sets them; longer than 1 is cut to 1, values that aren't finite count as 0. Ignored
    /// while the joystick isn't active and enabled (hiding it lets go of the keys too).
    void SetKeyAxes(const glm::vec2& axes);

    /// Where the base centre is on screen now (for a released dynamic joystick: where it
    /// was last, or the area's centre).
    glm::vec2 BaseScreenPosition() const;
    /// The screen point a thumb must be at for the given axes with the base where it is now
    /// (axes longer than 1 are cut to 1).
    glm::vec2 ScreenPointForAxes(const glm::vec2& axes) const;

    bool AcceptsPointer() const override { return IsActiveAndEnabled(); }
    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerCancel(const PointerEvent& event) override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_mode", &Joystick::_mode);
        f.Add("_radius", &Joystick::_radius);
        f.Add("_deadZone", &Joystick::_deadZone);
        f.Add("_background", &Joystick::_background);
        f.Add("_handle", &Joystick::_handle);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(const glm::vec2& screen);
    void Release();
    /// Axes and knob from the keys, for while no finger holds it.
    void ShowKeys();
    void ShowBase(bool shown);
    /// The base centre in the joystick node's own space.
    glm::vec2 BaseLocal() const;

    JoystickMode _mode = JoystickMode::Fixed;
    float _radius = kDefaultRadius;
    float _deadZone = kDefaultDeadZone;
    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;

    glm::vec2 _input{0.0f};
    glm::vec2 _keyAxes{0.0f};
    bool _held = false;
    int _pointerId = 0;
    glm::vec2 _dynamicBase{0.0f};
    bool _hasDynamicBase = false;
};

/// The scene's joysticks that are active and enabled now, in the order they were enabled, kept
/// by the joysticks themselves: what `KeyAxes` hands the keys to every frame without walking
/// the scene.
class EnabledJoysticks : public SceneSystem {
public:
    static EnabledJoysticks& Of(Scene& scene) { return scene.System<EnabledJoysticks>(); }
    const std::vector<Joystick*>& List() const { return _joysticks; }
    void ComponentDestroyed(Component& component) override;

private:
    friend class Joystick;
    void Add(Joystick& joystick);
    void Remove(const Component& joystick);

    std::vector<Joystick*> _joysticks;
};

}  // namespace Platform
