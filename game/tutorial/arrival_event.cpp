/*
 * Checks the character's distance every frame and raises an event on the change from outside to
 * inside. `_inside` carries the last result from frame to frame, which is what makes a long stay
 * count once.
 */
#include "game/tutorial/arrival_event.hpp"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/characters/character.hpp"
#include "game/characters/scriptable/character_provider.hpp"
#include "game/events/raise_authored.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene_object.hpp"

namespace Orchardly::Game::Tutorial {

// The radius test is negated as a whole so that NaN and infinity fail along with 0 and negatives.
void ArrivalEvent::OnCreate() {
    const char* missing = !_characterProvider                           ? "_characterProvider"
                          : !_event                                     ? "_event"
                          : !(std::isfinite(_radius) && _radius > 0.0f) ? "_radius"
                                                                        : nullptr;
    if (missing)
        throw Platform::InvalidOperationException("ArrivalEvent on '" + Owner().Name() + "': field '" +
                                                  missing + "' must be set (a radius above 0)");
}

void ArrivalEvent::OnUpdate() {
    Internal::Scripts::Characters::Character* character = _characterProvider->Item().Get();
    // Without a character `_inside` keeps its last value.
    if (!character) return;
    glm::vec3 delta = character->GetTransform().Position() - GetTransform().Position();
    delta.y = 0.0f;
    const bool inside = glm::length(delta) <= _radius;
    const bool arrived = inside && !_inside;
    // Stored before the event is raised, so a handler that asks `IsInside` gets true.
    _inside = inside;
    if (arrived) Internal::Scripts::Events::RaiseAuthored(_event);
}

}  // namespace Orchardly::Game::Tutorial
