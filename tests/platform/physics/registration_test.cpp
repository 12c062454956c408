#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/reflect/type_registry.hpp"
#include "platform/register_types.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

TEST(PhysicsRegistration, ComponentsAreNamedWithTheirAuthoredFields) {
    RegisterPlatformTypes();
    struct Expected {
        const char* type;
        std::vector<std::string> fields;
    };
    const Expected expected[] = {
        {"BoxCollider", {"_isTrigger", "_friction", "_bounciness", "_center", "_size"}},
        {"SphereCollider", {"_isTrigger", "_friction", "_bounciness", "_center", "_radius"}},
        {"CapsuleCollider",
         {"_isTrigger", "_friction", "_bounciness", "_center", "_radius", "_height", "_direction"}},
        {"PlaneCollider", {"_isTrigger", "_friction", "_bounciness"}},
        {"CharacterController", {"_center", "_radius", "_height", "_slopeLimit"}},
        {"Rigidbody", {"_mass", "_drag", "_angularDrag", "_useGravity", "_isKinematic"}},
    };
    for (const Expected& e : expected) {
        const TypeInfo* type = TypeRegistry::Instance().Find(e.type);
        ASSERT_NE(type, nullptr) << e.type;
        std::vector<std::string> names;
        for (const FieldInfo& field : type->fields)
            names.push_back(field.name);
        EXPECT_EQ(names, e.fields) << e.type;
    }
}

TEST(PhysicsRegistration, CopiesOfATemplateKeepItsPhysicsSetUp) {
    RegisterPlatformTypes();
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& fruit = scene.CreateObject("fruit");
    fruit.GetTransform().SetPosition({0, 5, 0});
    auto& body = fruit.AddComponent<Rigidbody>();
    body.SetMass(0.3f);
    body.SetDrag(3.0f);
    body.SetIsKinematic(true);
    auto& capsule = fruit.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetDirection(2);
    capsule.SetEnabled(false);

    SceneObject& copy = scene.Instantiate(fruit);
    auto* copiedBody = copy.GetComponent<Rigidbody>();
    auto* copiedCapsule = copy.GetComponent<CapsuleCollider>();
    ASSERT_NE(copiedBody, nullptr);
    ASSERT_NE(copiedCapsule, nullptr);
    EXPECT_EQ(copiedBody->Mass(), 0.3f);
    EXPECT_EQ(copiedBody->Drag(), 3.0f);
    EXPECT_TRUE(copiedBody->IsKinematic());
    EXPECT_EQ(copiedCapsule->Radius(), 0.1f);
    EXPECT_EQ(copiedCapsule->Direction(), 2);
    EXPECT_FALSE(copiedCapsule->Enabled());
    // Copies live in the same world as their template.
    context.Step();
    EXPECT_EQ(scene.System<PhysicsWorld>().Bodies().size(), 2u);
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(0, 5, 0));
}

TEST(PhysicsRegistration, CapsuleDirectionOutsideTheAxesIsRefused) {
    SceneContext context;
    auto& capsule = context.GetScene().CreateObject("c").AddComponent<CapsuleCollider>();
    EXPECT_THROW(capsule.SetDirection(3), ArgumentOutOfRangeException);
    EXPECT_EQ(capsule.Direction(), 1);
}
