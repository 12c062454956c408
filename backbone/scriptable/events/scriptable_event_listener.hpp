#pragma once

#include "backbone/scriptable/events/event_response.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {

class ScriptableEvent;

/// A scene component that signs up with `_event` on creation and off on destruction, and
/// runs `_handler` whenever the event is raised. It doesn't follow being enabled or
/// disabled: a disabled listener still responds.
class ScriptableEventListener : public Platform::Component {
public:
    /// Runs the response, if it has one.
    void OnEventRaised();

    ScriptableEvent* Event() const;
    /// Authored data sets the event; set from code after creation, the listener moves from
    /// the old event to the new one.
    void SetEvent(ScriptableEvent* event);
    EventResponse& Handler() { return _handler; }
    const EventResponse& Handler() const { return _handler; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_event", &ScriptableEventListener::_event);
        f.Add("_handler", &ScriptableEventListener::_handler);
    }

protected:
    /// Fails with a null-reference error when no event is set.
    void OnCreate() override;
    void OnDestroy() override;

private:
    ScriptableEvent* _event = nullptr;
    EventResponse _handler;
    // The event signed up with, reached through a reference so that an event unloaded before
    // this listener is destroyed reads as none.
    Platform::Ref<ScriptableEvent> _registeredWith;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Events
