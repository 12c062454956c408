#include "platform/register_types.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"

namespace Platform {

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per type that authored data can name.
    RegisterType<AudioListener>("AudioListener");
    RegisterType<Camera>("Camera");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<PlaneCollider>("PlaneCollider");
    RegisterType<CharacterController>("CharacterController");
    RegisterType<Rigidbody>("Rigidbody");
}

}  // namespace Platform
