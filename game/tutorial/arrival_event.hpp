#pragma once

#include "platform/scene/component.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}
namespace Internal::Scripts::Characters::Scriptable {
class CharacterProvider;
}

namespace Orchardly::Game::Tutorial {

/// Raises `_event` when the provided character comes within `_radius` of this object's node
/// (measured on the ground, ignoring height), once per arrival: it raises again only after the
/// character has left that circle. Put it on a station the player is asked to walk to.
class ArrivalEvent : public Platform::Component {
public:
    bool IsInside() const { return _inside; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_characterProvider", &ArrivalEvent::_characterProvider);
        f.Add("_radius", &ArrivalEvent::_radius);
        f.Add("_event", &ArrivalEvent::_event);
    }

protected:
    /// Fails naming the field when the provider or the event is missing, or the radius is not
    /// above 0.
    void OnCreate() override;
    void OnUpdate() override;

private:
    Internal::Scripts::Characters::Scriptable::CharacterProvider* _characterProvider = nullptr;
    float _radius = 2.0f;
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* _event = nullptr;
    bool _inside = false;
};

}  // namespace Orchardly::Game::Tutorial
