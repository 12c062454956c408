#pragma once

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

namespace Internal::Scripts::Events {

/// Raises an authored event field of a station, if one is set. A response that fails is
/// written to the error log instead of ending the station's own work (a box keeps dropping
/// fruits when a listener's reward can't be paid).
void RaiseAuthored(Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* event);

}  // namespace Internal::Scripts::Events
