#pragma once

#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Features::Pot {
class PotMinigame;
}

/// Floats a fruit body in the pot's liquid. Added at run time to each body that goes in; every
/// physics step it lifts the body by how deep its centre (the mesh's bounds centre) lies below
/// the surface, pulls it towards the vortex and switches its drags at the surface. The vortex
/// (the pot's `_Depth`) lowers the surface inside `MaxX` of the centre and raises it outside.
class BouyancyFruit : public Platform::Component {
public:
    float underWaterDrag = 3.0f;
    float underWaterAngularDrag = 10.0f;
    float airDrag = 3.0f;
    float airAngularDrag = 0.1f;
    float waterHeight = 0.72f;
    float floatingPower = 250.0f;
    float depthPower = 1.5f;
    float MaxX = 0.23f;

    void Initialize(Internal::Scripts::Features::Pot::PotMinigame* potMinigame);
    /// The drags of the side of the surface the body is on.
    void SwitchState();

    /// The liquid's surface height at a point, for the pot's depth and vortex centre now.
    float SurfaceHeightAt(const glm::vec3& point) const;
    bool IsUnderwater() const { return _underwater; }
    Platform::MeshRenderer* FruitMesh() const { return _fruitMesh.Get(); }

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    Platform::Ref<Platform::Rigidbody> _rigidbody;
    bool _underwater = false;
    Platform::Ref<Internal::Scripts::Features::Pot::PotMinigame> _potMinigame;
    Platform::Ref<Platform::MeshRenderer> _fruitMesh;
};
