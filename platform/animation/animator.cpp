/*
 * Stores named parameters under hashed numbers and turns trigger requests into events once per
 * late update. Bools, floats and integers share one float map, while triggers have their own
 * records plus a queue that holds the order they were set in. Setters first pass through
 * `Accepts`, which checks the number against the declared parameters; getters skip that check and
 * fall back to zero or false.
 */
#include "platform/animation/animator.hpp"

#include <cmath>
#include <map>

#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"

namespace Platform {
namespace {

// Names seen by StringToHash, so that messages can name a parameter given by number.
std::map<int, std::string>& KnownNames() {
    // Built on first use, so `StringToHash` can run from static initialisers in other files.
    static std::map<int, std::string> names;
    return names;
}

std::string NameOf(int id) {
    auto found = KnownNames().find(id);
    return found == KnownNames().end() ? "#" + std::to_string(id) : found->second;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: fixed across runs and platforms.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up from being sign-extended where `char` is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    int id = static_cast<int>(hash);
    KnownNames().emplace(id, std::string(name));
    return id;
}

void Animator::OnCreate() {
    ApplyDefaults();
}

void Animator::SetParameters(std::vector<AnimatorParameter> parameters) {
    _parameters = std::move(parameters);
    ApplyDefaults();
}

void Animator::ApplyDefaults() {
    for (const auto& parameter : _parameters) {
        int id = StringToHash(parameter.name);
        // Indexing creates a missing trigger record but leaves an existing one's pending flag and
        // count alone, whereas the other types are set back to their default.
        if (parameter.type == AnimatorParameterType::Trigger)
            _triggers[id];
        else
            _values[id] = parameter.defaultValue;
    }
}

bool Animator::HasParameter(std::string_view name) const {
    for (const auto& parameter : _parameters)
        if (parameter.name == name) return true;
    return false;
}

// Only the number is compared, not the parameter's type. With nothing declared, every number
// passes.
bool Animator::Accepts(int id) const {
    if (_parameters.empty()) return true;
    for (const auto& parameter : _parameters)
        if (StringToHash(parameter.name) == id) return true;
    Log::Error("Animator on '" + Owner().Name() + "': no parameter '" + NameOf(id) + "'");
    return false;
}

void Animator::SetBool(int id, bool value) {
    if (Accepts(id)) _values[id] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    auto found = _values.find(id);
    return found != _values.end() && found->second != 0.0f;
}

void Animator::SetFloat(int id, float value) {
    if (Accepts(id)) _values[id] = value;
}

float Animator::GetFloat(int id) const {
    auto found = _values.find(id);
    return found == _values.end() ? 0.0f : found->second;
}

void Animator::SetInteger(int id, int value) {
    if (Accepts(id)) _values[id] = static_cast<float>(value);
}

int Animator::GetInteger(int id) const {
    // Rounds to the nearest integer, so a parameter set to 2.6 as a float reads as 3 here.
    return static_cast<int>(std::lround(GetFloat(id)));
}

void Animator::SetTrigger(int id) {
    if (!Accepts(id)) return;
    Trigger& trigger = _triggers[id];
    // Queued only once while pending, so setting a trigger twice before the late update counts and
    // fires once.
    if (!trigger.pending) _pendingOrder.push_back(id);
    trigger.pending = true;
}

void Animator::ResetTrigger(int id) {
    auto found = _triggers.find(id);
    if (found == _triggers.end() || !found->second.pending) return;
    found->second.pending = false;
    // The queue entry has to go as well, or the next late update would still consume the trigger.
    std::erase(_pendingOrder, id);
}

bool Animator::GetTrigger(int id) const {
    auto found = _triggers.find(id);
    return found != _triggers.end() && found->second.pending;
}

int Animator::TriggerCount(int id) const {
    auto found = _triggers.find(id);
    return found == _triggers.end() ? 0 : found->second.count;
}

double Animator::TimeSinceTrigger(int id) const {
    auto found = _triggers.find(id);
    // The count tells "never consumed" apart from a trigger consumed at time 0.
    if (found == _triggers.end() || found->second.count == 0) return -1.0;
    return GetScene().GetTime().TimeSinceStart() - found->second.firedAt;
}

void Animator::OnLateUpdate() {
    // Consumed in the order they were set; a handler that sets a trigger again sets it for
    // the next frame.
    std::vector<int> due = std::move(_pendingOrder);
    _pendingOrder.clear();
    double now = GetScene().GetTime().TimeSinceStart();
    // All due triggers are marked consumed before any handler runs, so a handler for the first
    // already sees the updated count of the second.
    for (int id : due) {
        Trigger& trigger = _triggers[id];
        trigger.pending = false;
        ++trigger.count;
        trigger.firedAt = now;
    }
    for (int id : due)
        TriggerFired.Invoke(id);
}

}  // namespace Platform
