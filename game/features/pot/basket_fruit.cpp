/*
 * Tips a basket over in the pot and hands its fruits over to physics. SpawnFruit plays the tipping
 * tween, and its completion calls Release, which turns off the basket's collider, fades its mesh
 * and sets each fruit floating. Validate runs at creation, so a fruit without a body or collider
 * is reported before any tipping.
 */
#include "game/features/pot/basket_fruit.hpp"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/features/pot/bouyancy_fruit.hpp"
#include "game/features/pot/pot_minigame.hpp"
#include "game/minigames/timings.hpp"
#include "platform/core/errors.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/material_tweens.hpp"
#include "platform/tween/node_tweens.hpp"

void BasketFruit::Validate() {
    if (!collider) throw Platform::AuthoringError("collider", "must be set");
    if (!meshRenderer) throw Platform::AuthoringError("meshRenderer", "must be set");
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        // The index goes into the name, so an error on the third entry reads `fruits[2]`.
        const std::string field = "fruits[" + std::to_string(i) + "]";
        const Platform::Transform* fruit = fruits[i].Get();
        if (!fruit) throw Platform::AuthoringError(field, "must be set");
        if (!fruit->Owner().GetComponent<Platform::Rigidbody>() ||
            !fruit->Owner().GetComponent<Platform::Collider>())
            throw Platform::AuthoringError(
                field, "('" + fruit->Owner().Name() + "') needs a rigid body and a collider");
    }
}

void BasketFruit::SpawnFruit(Internal::Scripts::Features::Pot::PotMinigame* potMinigame) {
    // The tween outlasts this call, so the pot is held by reference and looked up again when the
    // tip ends.
    Platform::Ref<Internal::Scripts::Features::Pot::PotMinigame> pot(potMinigame);
    // glm takes w first, so this is the identity: the tip starts upright however the basket was
    // turned before.
    GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Platform::Tweens::LocalRotate(GetTransform(), glm::vec3(kTipDegrees, 0.0f, 0.0f), kTipSeconds)
        .OnComplete([this, pot] { Release(pot.Get()); });
}

void BasketFruit::Release(Internal::Scripts::Features::Pot::PotMinigame* potMinigame) {
    // Goes before the fruits turn solid, or they would collide with the basket they lie in.
    if (auto* node = collider.Get()) node->Owner().SetActive(false);
    if (auto* mesh = meshRenderer.Get()) {
        Platform::Ref<Platform::MeshRenderer> faded(mesh);
        Platform::Tweens::Fade(GetScene(), mesh->Material(), 0.0f,
                               Internal::Scripts::MiniGames::Timings::kFadeSeconds)
            .OnComplete([faded] {
                if (auto* done = faded.Get()) done->SetEnabled(false);
            });
    }
    for (auto& entry : fruits) {
        Platform::Transform* fruit = entry.Get();
        if (!fruit) continue;
        // Each call adds a new component, so a basket must be released only once.
        auto& buoyancy = fruit->Owner().AddComponent<BouyancyFruit>();
        buoyancy.Initialize(potMinigame);
        if (auto* body = fruit->Owner().GetComponent<Platform::Rigidbody>()) body->SetIsKinematic(false);
        if (auto* solid = fruit->Owner().GetComponent<Platform::Collider>()) solid->SetEnabled(true);
    }
}
