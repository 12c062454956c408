#include "backbone/scriptable/events/scriptable_event.hpp"

#include <algorithm>
#include <string>

#include "backbone/scriptable/events/scriptable_event_listener.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_object.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
namespace {

/// An error-log entry about a listener, naming it as the entry's context.
void LogAbout(const ScriptableEventListener& listener, const char* message) {
    Platform::Log::Error(Platform::Log::Describe(Platform::InvalidOperationException(message)) +
                         " (context: ScriptableEventListener on \"" + listener.Owner().HierarchyPath() +
                         "\")");
}

}  // namespace

bool ScriptableEvent::Holds(const ScriptableEventListener& listener) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const Entry& entry) { return entry.listener.Get() == &listener; });
}

void ScriptableEvent::RegisterListener(ScriptableEventListener& listener) {
    if (Holds(listener)) LogAbout(listener, "Listener is already registered!");
    _listeners.push_back(Entry{Platform::Ref<ScriptableEventListener>(&listener), ++_lastSerial});
}

void ScriptableEvent::UnregisterListener(ScriptableEventListener& listener) {
    auto found = std::find_if(_listeners.begin(), _listeners.end(),
                              [&](const Entry& entry) { return entry.listener.Get() == &listener; });
    if (found == _listeners.end()) {
        LogAbout(listener, "Listener is not registered!");
        return;
    }
    _listeners.erase(found);
}

void ScriptableEvent::Raise() {
    // Walking a copy of the entries, last first, and running only those still listed: a
    // response that takes its own listener (or any other) off the list makes the walk
    // neither skip nor repeat anybody.
    std::vector<Entry> entries = _listeners;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        std::uint64_t serial = it->serial;
        bool listed = std::any_of(_listeners.begin(), _listeners.end(),
                                  [serial](const Entry& entry) { return entry.serial == serial; });
        if (!listed) continue;
        if (ScriptableEventListener* listener = it->listener.Get()) listener->OnEventRaised();
    }
}

std::vector<ScriptableEventListener*> ScriptableEvent::Listeners() const {
    std::vector<ScriptableEventListener*> result;
    for (const auto& entry : _listeners)
        if (auto* listener = entry.listener.Get()) result.push_back(listener);
    return result;
}

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Events
