#pragma once

#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Features::Pot {
class PotMinigame;
}

/// A basket of fruits (inside a fruit object whose fruit view is the basket). Put into the pot
/// it tips over, fades away and lets its fruits float in the liquid.
class BasketFruit : public Platform::Component {
public:
    /// The basket's tip, in local Euler degrees about X, and how long it takes.
    static constexpr float kTipDegrees = 131.678f;
    static constexpr double kTipSeconds = 1.0;

    void SpawnFruit(Internal::Scripts::Features::Pot::PotMinigame* potMinigame);

    /// Its collider node, its mesh and every fruit (each with a rigid body and a collider)
    /// must be set; an invalid-operation error naming the object and the field.
    void Validate() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("fruits", &BasketFruit::fruits);
        f.Add("collider", &BasketFruit::collider);
        f.Add("meshRenderer", &BasketFruit::meshRenderer);
    }

protected:
    void OnCreate() override { Validate(); }

private:
    void Release(Internal::Scripts::Features::Pot::PotMinigame* potMinigame);

    std::vector<Platform::Ref<Platform::Transform>> fruits;
    Platform::Ref<Platform::Transform> collider;
    Platform::Ref<Platform::MeshRenderer> meshRenderer;
};
