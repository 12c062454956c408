#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

enum class AnimatorParameterType : std::int32_t { Bool = 0, Trigger = 1, Float = 2, Int = 3 };

/// A parameter an animation controller declares, with its starting value (flags: 0 or 1).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("name", &AnimatorParameter::name);
        f.Add("type", &AnimatorParameter::type);
        f.Add("defaultValue", &AnimatorParameter::defaultValue);
    }
};

/// An animation controller: named parameters that game code sets and the drawing backend
/// reads to choose the motion it shows (flag "Run": the run cycle; trigger "Attack": one
/// strike). It moves nothing itself.
///
/// Flags, floats and integers keep their value until set again. A trigger is set by
/// `SetTrigger` and stays pending until the controller's next late update, which consumes it:
/// `GetTrigger` turns false again, `TriggerCount` grows by one, `TimeSinceTrigger` restarts at
/// 0 and `TriggerFired` is raised. A disabled controller consumes nothing; its triggers wait.
///
/// Parameters are named by text or by `StringToHash(name)` (resolve a name once and keep the
/// number). A controller with declared `_parameters` refuses other names: setting one writes
/// "Animator on '<object>': no parameter '<name>'" to the error log and changes nothing.
/// Without declarations any name is accepted. Unset parameters read as 0 / false.
///
///     static const int Run = Animator::StringToHash("Run");
///     animator->SetBool(Run, direction != glm::vec3(0));
///     guard->SetTrigger("Attack");
class Animator : public Component {
public:
    /// The number that names a parameter; equal texts give equal numbers in every run.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;

    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    /// True while the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    /// How often the trigger has been consumed.
    int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }
    int TriggerCount(int id) const;
    /// Game seconds since the trigger was last consumed; negative when it never was.
    double TimeSinceTrigger(std::string_view name) const { return TimeSinceTrigger(StringToHash(name)); }
    double TimeSinceTrigger(int id) const;

    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    void SetParameters(std::vector<AnimatorParameter> parameters);

    /// Raised when a trigger is consumed, with its number.
    Event<int> TriggerFired;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_parameters", &Animator::_parameters);
    }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct Trigger {
        bool pending = false;
        int count = 0;
        double firedAt = 0.0;
    };
    bool Accepts(int id) const;
    void ApplyDefaults();

    std::vector<AnimatorParameter> _parameters;
    std::unordered_map<int, float> _values;
    std::unordered_map<int, Trigger> _triggers;
    std::vector<int> _pendingOrder;
};

}  // namespace Platform
