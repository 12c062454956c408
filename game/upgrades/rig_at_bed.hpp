#pragma once

#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Transform;
}
namespace Internal::Scripts::Items::Plants {
class PlantView;
}

namespace Orchardly::Game::Upgrades {

/// Where the staged rig of a plant growing in this bed stands (world position; the rig looks up
/// the farm, along +Z). Each bed has a spot of its own, so the rigs of plants in different beds
/// never meet, whatever was planted where.
class RigSpot : public Platform::Component {
public:
    const glm::vec3& Position() const { return _position; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_position", &RigSpot::_position);
    }

private:
    glm::vec3 _position{0.0f};
};

/// Stands a plant's staged rig (`_rig`, its minigame's node) at the spot of the bed it grows
/// in, before its first frame; a bed without a `RigSpot` leaves the rig where the plant has it.
class RigAtBed : public Platform::Component {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_plant", &RigAtBed::_plant).Required();
        f.Add("_rig", &RigAtBed::_rig).Required();
    }

protected:
    void OnStart() override;

private:
    Platform::Ref<Internal::Scripts::Items::Plants::PlantView> _plant;
    Platform::Ref<Platform::Transform> _rig;
};

}  // namespace Orchardly::Game::Upgrades
