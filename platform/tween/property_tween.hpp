#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/tween/interpolate.hpp"
#include "platform/tween/tween.hpp"

namespace Platform {

/// Tweens any property of an engine object through a getter and a setter (member functions
/// or callables taking the owner): floats, vec2/vec3/vec4, quaternions (shortest arc) and
/// colours. The owner is held by `Ref`, so a destroyed owner ends the tween quietly. The start
/// value is read when the tween starts (after its delay).
template <class Owner, class Value, class Getter, class Setter>
class PropertyTween final : public TweenCore {
public:
    PropertyTween(Scene& scene, Owner& owner, Getter getter, Setter setter, Value to, double duration)
        : TweenCore(scene, &owner, duration),
          _owner(&owner),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _from(to),
          _to(to) {}

protected:
    void OnStart() override {
        if (Owner* owner = _owner.Get()) _from = static_cast<Value>(std::invoke(_getter, *owner));
    }
    void Apply(double t) override {
        if (Owner* owner = _owner.Get()) std::invoke(_setter, *owner, Interpolate(_from, _to, t));
    }
    bool TargetAlive() const override { return static_cast<bool>(_owner); }

private:
    Ref<Owner> _owner;
    Getter _getter;
    Setter _setter;
    Value _from;
    Value _to;
};

namespace Tweens {

template <class Owner, class Getter>
using PropertyValue = std::remove_cvref_t<std::invoke_result_t<Getter, Owner&>>;

/// The scene an engine object plays its tweens in.
template <class T>
Scene& SceneOf(T& target) {
    if constexpr (std::is_base_of_v<Component, T>)
        return target.GetScene();
    else if constexpr (std::is_same_v<T, Transform>)
        return target.Owner().GetScene();
    else if constexpr (std::is_base_of_v<SceneObject, T>)
        return target.GetScene();
    else
        static_assert(std::is_base_of_v<Component, T>,
                      "This target belongs to no scene: pass the scene first");
}

/// Tweens `owner`'s property from its current value to `to` over `duration` seconds, in
/// `scene` (for owners that belong to no scene object, such as materials).
///     Tweens::To(scene, material, &Material::Alpha, &Material::SetAlpha, 0.0f, 0.33)
template <class Owner, class Getter, class Setter>
Tween To(Scene& scene, Owner& owner, Getter getter, Setter setter,
         const std::type_identity_t<PropertyValue<Owner, Getter>>& to, double duration) {
    using Value = PropertyValue<Owner, Getter>;
    return Start(std::make_shared<PropertyTween<Owner, Value, Getter, Setter>>(
        scene, owner, std::move(getter), std::move(setter), to, duration));
}

/// The same, for owners that are components, scene objects or nodes.
template <class Owner, class Getter, class Setter>
Tween To(Owner& owner, Getter getter, Setter setter,
         const std::type_identity_t<PropertyValue<Owner, Getter>>& to, double duration) {
    return To(SceneOf(owner), owner, std::move(getter), std::move(setter), to, duration);
}

int KillTarget(Scene& scene, const void* target, bool complete);

/// Kills every tween animating `target` where it stands, and every tween sequence with a member
/// animating it (a sequence plays as a whole or not at all): no completion callbacks, and async
/// sequences awaiting them are cancelled. With `complete`, they jump to their ends and complete
/// instead. Returns how many top-level tweens and sequences it ended.
template <class T>
int Kill(Scene& scene, const T& target, bool complete = false) {
    static_assert(!std::is_pointer_v<T>, "Pass the target itself, not a pointer to it");
    return KillTarget(scene, &target, complete);
}
template <class T>
int Kill(T& target, bool complete = false) {
    return KillTarget(SceneOf(target), &target, complete);
}
/// For a scene object: the tweens of its node.
int Kill(SceneObject& object, bool complete = false);

}  // namespace Tweens
}  // namespace Platform
