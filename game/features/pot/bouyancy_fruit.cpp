/*
 * Applies buoyancy to a body on each physics step, against a surface height derived from the pot's
 * current vortex depth. Initialize supplies the pot and OnStart caches the body and mesh; until
 * all of them are present the physics step does nothing.
 */
#include "game/features/pot/bouyancy_fruit.hpp"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "game/features/pot/pot_minigame.hpp"

void BouyancyFruit::Initialize(Internal::Scripts::Features::Pot::PotMinigame* potMinigame) {
    _potMinigame = potMinigame;
}

void BouyancyFruit::OnStart() {
    _rigidbody = GetComponent<Platform::Rigidbody>();
    _fruitMesh = GetComponent<Platform::MeshRenderer>();
}

// The surface is a cone around the water's centre: with the default fields and _Depth 0.1 it lies
// at 0.72 - 1.5 * 0.1 = 0.57 in the centre and at 0.72 where r is 0.23.
float BouyancyFruit::SurfaceHeightAt(const glm::vec3& point) const {
    auto* pot = _potMinigame.Get();
    if (!pot || !pot->water) return waterHeight;
    glm::vec3 centre = pot->water->Position();
    float r = glm::length(glm::vec2(point.x - centre.x, point.z - centre.z));
    return waterHeight - depthPower * pot->_Depth * (1.0f - r / MaxX);
}

void BouyancyFruit::OnFixedUpdate() {
    auto* pot = _potMinigame.Get();
    auto* body = _rigidbody.Get();
    auto* mesh = _fruitMesh.Get();
    if (!pot || !pot->water || !body || !mesh) return;
    glm::vec3 w = pot->water->Position();
    glm::vec3 c = mesh->Bounds().Center();
    float surface = SurfaceHeightAt(c);
    if (c.y < surface) {
        // Lift grows linearly with depth: 0.1 below the surface gives 250 * 0.1 = 25 upwards.
        body->AddForceAtPosition(glm::vec3(0.0f, floatingPower * (surface - c.y), 0.0f), c,
                                 Platform::ForceMode::Force);
        body->AddForce(glm::vec3(w.x - c.x, 0.0f, w.z - c.z), Platform::ForceMode::Force);
        // The flag limits SwitchState to actual crossings of the surface.
        if (!_underwater) {
            _underwater = true;
            SwitchState();
        }
    } else if (_underwater) {
        _underwater = false;
        SwitchState();
    }
}

void BouyancyFruit::SwitchState() {
    auto* body = _rigidbody.Get();
    if (!body) return;
    body->SetDrag(_underwater ? underWaterDrag : airDrag);
    body->SetAngularDrag(_underwater ? underWaterAngularDrag : airAngularDrag);
}
