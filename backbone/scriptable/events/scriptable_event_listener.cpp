/*
 * Keeps the listener on the list of one event between creation and destruction. _event is the
 * event asked for, while _registeredWith is the one whose list holds the listener, and signing off
 * goes by the latter.
 */
#include "backbone/scriptable/events/scriptable_event_listener.hpp"

#include "backbone/scriptable/events/scriptable_event.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {

void ScriptableEventListener::OnEventRaised() {
    if (!_handler.Empty()) _handler.Invoke();
}

ScriptableEvent* ScriptableEventListener::Event() const {
    return _event;
}

void ScriptableEventListener::SetEvent(ScriptableEvent* event) {
    if (event == _event) return;
    _event = event;
    // Before creation the field alone is enough, as OnCreate signs up; after destruction a new
    // entry would have nobody to remove it.
    if (!WasCreated() || IsDestroyed()) return;
    if (ScriptableEvent* old = _registeredWith.Get()) old->UnregisterListener(*this);
    _registeredWith = nullptr;
    if (_event) {
        _event->RegisterListener(*this);
        _registeredWith = Platform::Ref<ScriptableEvent>(_event);
    }
}

void ScriptableEventListener::OnCreate() {
    if (!_event) throw Platform::NullReferenceException();
    _event->RegisterListener(*this);
    _registeredWith = Platform::Ref<ScriptableEvent>(_event);
}

void ScriptableEventListener::OnDestroy() {
    if (ScriptableEvent* event = _registeredWith.Get()) event->UnregisterListener(*this);
    _registeredWith = nullptr;
}

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Events
