/*
 * Raises an optional event without letting its failure reach the caller: null is ignored, a
 * std::exception is logged, and an exception of another type still propagates.
 */
#include "game/events/raise_authored.hpp"

#include <exception>

#include "backbone/scriptable/events/scriptable_event.hpp"
#include "platform/core/log.hpp"

namespace Internal::Scripts::Events {

void RaiseAuthored(Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* event) {
    if (!event) return;
    try {
        event->Raise();
    } catch (const std::exception& error) {
        Platform::Log::Exception(error);
    }
}

}  // namespace Internal::Scripts::Events
