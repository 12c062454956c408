/*
 * Moves a plant's rig, once at start, to the spot found on the object of the slot the plant
 * currently occupies.
 */
#include "game/upgrades/rig_at_bed.hpp"

#include <glm/gtc/quaternion.hpp>

#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"

namespace Orchardly::Game::Upgrades {

void RigAtBed::OnStart() {
    auto* plant = _plant.Get();
    auto* rig = _rig.Get();
    ::PlantSlot* slot = plant ? plant->CurrentSlot() : nullptr;
    const RigSpot* spot = slot ? slot->Owner().GetComponent<RigSpot>() : nullptr;
    if (!rig || !spot) return;
    rig->SetPosition(spot->Position());
    // GLM's constructor takes w first, so this is the identity rotation, replacing whatever
    // rotation the rig had.
    rig->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Orchardly::Game::Upgrades
