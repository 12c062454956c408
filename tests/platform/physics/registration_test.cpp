/*
 * Checks how the physics components appear to the type registry, to object copying and to the
 * scene loader. The tests cover the field names a scene file may use, the values a copy takes from
 * its template, and the limits on authored values from both sides: values just or far outside stop
 * the load with a message giving file, object path, component and field, while values on the
 * limits load. Tests that go by type name or read scene text register the platform types first.
 */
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
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

// The lists are compared whole and in order, so a field that is added, dropped, renamed or moved
// fails here. The fields the colliders share come first, followed by each shape's own;
// PlaneCollider has no others, and CharacterController has none of the shared ones.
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
        // Stops the test on an unknown name, as the loop below reads through the pointer.
        ASSERT_NE(type, nullptr) << e.type;
        std::vector<std::string> names;
        for (const FieldInfo& field : type->fields)
            names.push_back(field.name);
        EXPECT_EQ(names, e.fields) << e.type;
    }
}

// Sets values on a template and reads them back from its copy. The direction 2 differs from the 1
// a new capsule starts with, so a copy that was merely default-built would show.
TEST(PhysicsRegistration, CopiesOfATemplateKeepItsPhysicsSetUp) {
    RegisterPlatformTypes();
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& fruit = scene.CreateObject("fruit");
    fruit.GetTransform().SetPosition({0, 5, 0});
    auto& body = fruit.AddComponent<Rigidbody>();
    body.SetMass(0.3f);
    body.SetDrag(3.0f);
    // Also keeps both bodies in place: a kinematic body doesn't fall, so the position can be
    // compared exactly after the step.
    body.SetIsKinematic(true);
    auto& capsule = fruit.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetDirection(2);
    // The enabled state belongs to the component rather than to its shape, and must be copied as
    // well.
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
    // Two bodies: the template's and the copy's.
    EXPECT_EQ(scene.System<PhysicsWorld>().Bodies().size(), 2u);
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(0, 5, 0));
}

// The setter throws before changing anything, so the capsule keeps the direction it was created
// with, 1.
TEST(PhysicsRegistration, CapsuleDirectionOutsideTheAxesIsRefused) {
    SceneContext context;
    auto& capsule = context.GetScene().CreateObject("c").AddComponent<CapsuleCollider>();
    EXPECT_THROW(capsule.SetDirection(3), ArgumentOutOfRangeException);
    EXPECT_EQ(capsule.Direction(), 1);
}

// Values that a setter would adjust are refused when they come from a file, so that the author
// hears of them instead of getting something else than was written.
TEST(PhysicsRegistration, AuthoredValuesTheSettersWouldChangeStopTheLoad) {
    RegisterPlatformTypes();
    // `problem` is searched for within the message, so it may stop short of the end, as the cases
    // without "found" do.
    struct Case {
        const char* component;
        const char* problem;  // after "field '"
    };
    const Case cases[] = {
        {R"({"_type": "Rigidbody", "_mass": -2})", "_mass': must be at least 1e-06, found -2"},
        {R"({"_type": "Rigidbody", "_mass": 0})", "_mass': must be at least 1e-06, found 0"},
        {R"({"_type": "Rigidbody", "_drag": -0.5})", "_drag': must not be negative, found -0.5"},
        {R"({"_type": "Rigidbody", "_angularDrag": -1})", "_angularDrag': must not be negative"},
        {R"({"_type": "SphereCollider", "_radius": -0.5})", "_radius': must not be negative, found -0.5"},
        {R"({"_type": "CapsuleCollider", "_direction": 7})",
         "_direction': must be 0 (X), 1 (Y) or 2 (Z), found 7"},
        {R"({"_type": "CapsuleCollider", "_height": -1})", "_height': must not be negative"},
        {R"({"_type": "BoxCollider", "_size": {"y": -1}})",
         "_size': must not be negative on any axis, found y -1"},
        {R"({"_type": "BoxCollider", "_friction": -1})", "_friction': must not be negative"},
        {R"({"_type": "SphereCollider", "_bounciness": 2})", "_bounciness': must be from 0 to 1, found 2"},
        {R"({"_type": "CharacterController", "_slopeLimit": 100})", "_slopeLimit': must be from 0 to 90"},
        // Centres and sizes far outside the world (these used to load, and a character met walls
        // nobody could see, or none).
        {R"({"_type": "BoxCollider", "_center": {"x": -1e9}})",
         "_center': must lie within 10000 m of its object on every axis, found x -1000000000"},
        {R"({"_type": "SphereCollider", "_center": {"z": 10000.5}})",
         "_center': must lie within 10000 m of its object on every axis, found z 10000.5"},
        {R"({"_type": "CapsuleCollider", "_center": {"y": 3e38}})", "_center': must lie within 10000 m"},
        {R"({"_type": "CharacterController", "_center": {"y": -2e4}})", "_center': must lie within 10000 m"},
        {R"({"_type": "BoxCollider", "_size": {"x": 1, "y": 1, "z": 1e7}})",
         "_size': must be at most 10000 m on any axis, found z 10000000"},
        {R"({"_type": "SphereCollider", "_radius": 1e9})",
         "_radius': must be at most 10000 m, found 1000000000"},
        {R"({"_type": "CapsuleCollider", "_height": 20000})",
         "_height': must be at most 10000 m, found 20000"},
        {R"({"_type": "CharacterController", "_radius": 1e5})", "_radius': must be at most 10000 m"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that the check for leftover objects sees this load only.
        SceneContext context;
        // The component sits on a child object, so that the message has to give the path
        // "Crate/Apple" and not just a name.
        std::string text =
            std::string(R"({"objects": [{"name": "Crate", "children": [{"name": "Apple", "components": [)") +
            c.component + "]}]}]}";
        // Stays in place if the load doesn't throw; the search below then fails and prints it.
        std::string message = "(loaded)";
        try {
            SceneLoader(nullptr, nullptr).Load(context.GetScene(), "farm.scene.json", text);
        } catch (const SceneLoadError& error) {
            message = error.what();
        }
        // The opening {"_type": " is 11 characters long, so the type name starts at index 11 and
        // runs to the next quote, giving for example "BoxCollider". Each case must therefore begin
        // with exactly this text, spaces included.
        std::string type = std::string(c.component).substr(11);
        type = type.substr(0, type.find('"'));
        EXPECT_NE(message.find("farm.scene.json: object 'Crate/Apple': component " + type + ": field '" +
                               c.problem),
                  std::string::npos)
            << c.component << "\n"
            << message;
        // Nothing of the file is kept.
        EXPECT_TRUE(context.GetScene().RootObjects().empty()) << c.component;
    }
}

// The limits themselves are allowed: the smallest mass, zero drag, radius and height, a bounciness
// of 1, and centres and sizes of 10000. Each field is judged by itself: a sphere of radius 10000
// centred at z -9999 loads, although it reaches well beyond 10000.
TEST(PhysicsRegistration, AuthoredValuesWithinTheRulesLoad) {
    RegisterPlatformTypes();
    SceneContext context;
    auto tops = SceneLoader(nullptr, nullptr)
                    .Load(context.GetScene(), "farm.scene.json",
                          R"({"objects": [{"name": "Apple", "components": [
                              {"_type": "Rigidbody", "_mass": 1e-06, "_drag": 0, "_angularDrag": 0},
                              {"_type": "CapsuleCollider", "_radius": 0, "_height": 0, "_direction": 0,
                               "_friction": 0, "_bounciness": 1},
                              {"_type": "BoxCollider", "_center": {"x": -10000, "y": 10000}, "_size": {"x": 10000}},
                              {"_type": "SphereCollider", "_radius": 10000, "_center": {"z": -9999}}]}]})");
    // Guards the tops[0] below, which would be out of range if no object came back.
    ASSERT_EQ(tops.size(), 1u);
    // Compared exactly: 1e-06 in the text must come out as the very value of kMinMass, neither
    // raised nor refused.
    EXPECT_EQ(tops[0]->GetComponent<Rigidbody>()->Mass(), Rigidbody::kMinMass);
    EXPECT_EQ(tops[0]->GetComponent<CapsuleCollider>()->Direction(), 0);
}
