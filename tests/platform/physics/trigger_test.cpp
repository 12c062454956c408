/*
 * Steps a small scene and compares the ordered list of trigger callbacks with the expected one. A
 * trigger box at the origin and a sphere that starts 5 units away each carry a logging component,
 * and both write to one shared recorder. A test moves, disables or destroys one of them, runs
 * steps and takes the entries, which empties the recorder for the next check. An entry names the
 * hearer first, so the order of delivery is checked along with the events. Tests that need another
 * layout build it with the same logger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/scene.hpp"
#include "tests/platform/physics/physics_scenes.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

/// Writes "object:enter:other" or "object:exit:other", and whether it came inside a physics step.
class TriggerLog : public Component {
public:
    // Not owned, and used without a null check, so it has to be set before the first callback
    // arrives.
    Recorder* recorder = nullptr;
    // Runs after the entry is written, so whatever the handler sets off is recorded behind the
    // enter that caused it.
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    // The suffix appears only outside a fixed step. A plain expected string such as
    // "zone:enter:visitor" therefore also asserts that the callback came during physics.
    void Note(const char* what, Collider& other) {
        bool inStep = GetScene().GetTime().InFixedStep();
        recorder->Add(Owner().Name() + ":" + what + ":" + other.Owner().Name() +
                      (inStep ? "" : " (outside the step)"));
    }
};

/// Stands for a station: something the visitor's handler looks for on the other object.
class Marker : public Component {};

// Writes no entry itself; it only interrupts delivery, so that the entries of the other components
// show whether they were still called.
class Throwing : public Component {
protected:
    void OnTriggerEnter(Collider&) override { throw InvalidOperationException("handler failed"); }
};

// The visitor is an ordinary sphere of radius 0.25 and neither object has a body. The pointers are
// borrowed from the scene, so a test that destroys an object must leave its pointer alone
// afterwards.
struct TriggerScene {
    Recorder recorder;  // outlives the scene, whose teardown still reports exits
    SceneContext context;
    SceneObject* zone = nullptr;
    BoxCollider* zoneCollider = nullptr;
    SceneObject* visitor = nullptr;

    TriggerScene() {
        Scene& scene = context.GetScene();
        // As long as one call of Step, so in most tests each call runs one physics step.
        scene.GetTime().SetFixedDeltaTime(0.02);
        zone = &scene.CreateObject("zone");
        zoneCollider = &zone->AddComponent<BoxCollider>();
        zoneCollider->SetIsTrigger(true);
        zone->AddComponent<TriggerLog>().recorder = &recorder;
        visitor = &scene.CreateObject("visitor");
        visitor->GetTransform().SetPosition({5, 0, 0});
        // Its collider comes last, so that destroying the object ends the others first.
        visitor->AddComponent<TriggerLog>().recorder = &recorder;
        visitor->AddComponent<Marker>();
        visitor->AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    // Only sets the position; callbacks follow when the next physics step compares the shapes.
    void MoveVisitor(float x) { visitor->GetTransform().SetPosition({x, 0, 0}); }
    // Copies the entries before clearing, so each check sees just what was written since the last
    // call.
    std::vector<std::string> Take() {
        auto entries = recorder.Entries();
        recorder.Clear();
        return entries;
    }
};

// The zone is told before the visitor. Comparing vectors compares order too, so a swapped delivery
// fails as well.
const std::vector<std::string> kEnter = {"zone:enter:visitor", "visitor:enter:zone"};
const std::vector<std::string> kExit = {"zone:exit:visitor", "visitor:exit:zone"};
const std::vector<std::string> kNone = {};

}  // namespace

TEST(Triggers, EnterAndExitArriveOnceEachInThePhysicsStep) {
    TriggerScene t;
    t.context.Step();
    EXPECT_EQ(t.Take(), kNone);
    t.MoveVisitor(0.75f);  // touching the zone's face is not overlapping it
    t.context.Step();
    EXPECT_EQ(t.Take(), kNone);
    // The box's face is at 0.5. At 0.75 the sphere reached exactly to it; now it spans 0.25 to
    // 0.75 and lies partly inside.
    t.MoveVisitor(0.5f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    // Moving about inside must not repeat the enter. Even at -0.4 the sphere spans -0.65 to -0.15
    // and still crosses the far face at -0.5.
    for (float x : {0.3f, 0.0f, -0.4f}) {
        t.MoveVisitor(x);
        t.context.Step();
        EXPECT_EQ(t.Take(), kNone) << x;
    }
    t.MoveVisitor(-2.0f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
    t.context.Step(3);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, ANewOverlapWaitsForTheNextPhysicsStep) {
    TriggerScene t;
    t.context.GetScene().GetTime().SetFixedDeltaTime(0.05);
    t.MoveVisitor(0.0f);
    t.context.Step();  // 0.02 s: no physics step yet
    EXPECT_EQ(t.Take(), kNone);
    t.context.Step(2);  // 0.06 s: the first step has run
    EXPECT_EQ(t.Take(), kEnter);
}

TEST(Triggers, DisablingTheTriggerEndsItsOverlapsAtTheNextStep) {
    TriggerScene t;
    t.MoveVisitor(0.0f);
    t.context.Step();
    ASSERT_EQ(t.Take(), kEnter);
    // The overlap is compared only in a physics step, so the exit waits for one and arrives
    // without the suffix.
    t.zoneCollider->SetEnabled(false);
    EXPECT_EQ(t.Take(), kNone);  // not at once
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
    t.context.Step(2);
    EXPECT_EQ(t.Take(), kNone);
    // The visitor hasn't moved, yet this counts as a new overlap with a new enter for both.
    t.zoneCollider->SetEnabled(true);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    // Off and on again between two steps changes nothing.
    t.zoneCollider->SetEnabled(false);
    t.zoneCollider->SetEnabled(true);
    t.context.Step();
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, DeactivatingTheVisitorEndsItsOverlapAtTheNextStep) {
    TriggerScene t;
    t.MoveVisitor(0.0f);
    t.context.Step();
    ASSERT_EQ(t.Take(), kEnter);
    // The inactive visitor is still told: one of the two entries in kExit is written by its own
    // log.
    t.visitor->SetActive(false);
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
}

TEST(Triggers, DestroyingTheTriggerColliderEndsItsOverlapsAtOnce) {
    TriggerScene t;
    t.MoveVisitor(0.0f);
    t.context.Step();
    ASSERT_EQ(t.Take(), kEnter);
    // No step is running, so the exits are delivered inside this call and carry the suffix. The
    // steps that follow must not report them again.
    t.context.GetScene().Destroy(*t.zoneCollider);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:exit:visitor (outside the step)",
                                                  "visitor:exit:zone (outside the step)"}));
    t.context.Step(3);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, ADestroyedObjectsComponentsStillHearItsOverlapsEnd) {
    // Declared before the scene, so that it outlives the component holding a pointer to it.
    bool markerFound = false;
    TriggerScene t;
    // The zone's handler looks for the station-like marker on the object that leaves.
    class Finder : public Component {
    public:
        bool* found = nullptr;

    protected:
        void OnTriggerExit(Collider& other) override {
            *found = other.Owner().GetComponent<Marker>() != nullptr;
        }
    };
    t.zone->AddComponent<Finder>().found = &markerFound;
    t.MoveVisitor(0.0f);
    t.context.Step();
    ASSERT_EQ(t.Take(), kEnter);
    // The visitor's log and marker come before its collider and are ended first. When the collider
    // then ends the overlap, the log must still write its entry and the zone's handler must still
    // find the marker.
    t.context.GetScene().Destroy(*t.visitor);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:exit:visitor (outside the step)",
                                                  "visitor:exit:zone (outside the step)"}));
    EXPECT_TRUE(markerFound);
    t.context.Step(2);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, TwoTriggersMeetOnce) {
    TriggerScene t;
    // Either collider could now report the pair as its trigger, but each object must still hear
    // one enter and one exit.
    t.visitor->GetComponent<Collider>()->SetIsTrigger(true);
    t.MoveVisitor(0.0f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    t.MoveVisitor(3.0f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
}

TEST(Triggers, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    TriggerScene t;
    // The zone's callbacks come before the visitor's, so the visitor's entry can only be there if
    // delivery goes on after the exception.
    t.zone->AddComponent<Throwing>();
    t.MoveVisitor(0.0f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    EXPECT_TRUE(t.context.Logs().HasError("handler failed"));
}

TEST(Triggers, AHandlerThatDestroysTheOtherGetsOneExitAndNothingAfter) {
    TriggerScene t;
    // Destroys the visitor in the middle of the enter delivery. The exit has no suffix because the
    // step is still running.
    t.zone->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        t.context.GetScene().Destroy(other.Owner());
    };
    t.MoveVisitor(0.0f);
    t.context.Step();
    // The visitor hears nothing: the overlap had ended before its turn came.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:enter:visitor", "zone:exit:visitor"}));
    t.context.Step(2);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, ABodysObjectHearsOfItsChildColliders) {
    TriggerScene t;
    Scene& scene = t.context.GetScene();
    SceneObject& fruit = scene.CreateObject("fruit");
    fruit.GetTransform().SetPosition({0, 3, 0});
    auto& body = fruit.AddComponent<Rigidbody>();
    // A kinematic body isn't moved by gravity, so it stays where the test puts it.
    body.SetIsKinematic(true);
    fruit.AddComponent<TriggerLog>().recorder = &t.recorder;
    SceneObject& skin = scene.CreateObject("skin", &fruit.GetTransform());
    skin.AddComponent<SphereCollider>().SetRadius(0.2f);
    skin.AddComponent<TriggerLog>().recorder = &t.recorder;
    t.context.Step();
    // Moving the parent carries the child's sphere from y = 3 into the zone.
    fruit.GetTransform().SetPosition({0, 0, 0});
    t.context.Step();
    // The zone hears one enter, naming the collider's own object and not the body's. The body's
    // object is told in addition, after the child.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:enter:skin", "skin:enter:zone", "fruit:enter:zone"}));
}

TEST(Triggers, CollidersOfOneObjectOrOneBodyDontTriggerEachOther) {
    Recorder recorder;
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& object = scene.CreateObject("object");
    object.AddComponent<BoxCollider>().SetIsTrigger(true);
    object.AddComponent<SphereCollider>();
    object.AddComponent<TriggerLog>().recorder = &recorder;
    SceneObject& body = scene.CreateObject("body");
    // Far enough away that the two groups can't overlap each other; any entry would come from
    // within a group.
    body.GetTransform().SetPosition({10, 0, 0});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    body.AddComponent<TriggerLog>().recorder = &recorder;
    SceneObject& part = scene.CreateObject("part", &body.GetTransform());
    part.AddComponent<SphereCollider>().SetIsTrigger(true);
    SceneObject& other = scene.CreateObject("other", &body.GetTransform());
    other.AddComponent<SphereCollider>();
    context.Step(2);
    EXPECT_TRUE(recorder.Entries().empty());
}

TEST(Triggers, ASleepingBodysChangedShapeStillMeetsTriggers) {
    // A resting body keeps its shapes from step to step; a new radius, centre or scale must still
    // reach the world.
    struct Change {
        const char* what;
        std::function<void(Rigidbody&, SphereCollider&)> apply;
    };
    // The zone spans 0.8 to 1.8 in x and the sphere at first reaches 0.5. Each change carries it
    // over the gap: radius 1 reaches 1.0, centre 0.6 reaches 1.1 and scale 2 reaches 1.0.
    const Change changes[] = {
        {"radius", [](Rigidbody&, SphereCollider& sphere) { sphere.SetRadius(1.0f); }},
        {"centre",
         [](Rigidbody&, SphereCollider& sphere) {
             sphere.SetCenter({0.6f, 0, 0});
         }},
        {"scale",
         [](Rigidbody& body, SphereCollider&) { body.GetTransform().SetLocalScale(glm::vec3(2.0f)); }},
    };
    for (const Change& change : changes) {
        Recorder recorder;  // outlives the scene, whose teardown still reports the exit
        SceneContext context;
        Scene& scene = context.GetScene();
        // The body isn't kinematic and would otherwise fall away from the zone.
        scene.System<PhysicsWorld>().SetGravity(glm::vec3(0.0f));
        SceneObject& zone = scene.CreateObject("zone");
        zone.GetTransform().SetPosition({1.3f, 0, 0});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize(glm::vec3(1.0f));
        box.SetIsTrigger(true);
        zone.AddComponent<TriggerLog>().recorder = &recorder;
        SceneObject& fruit = scene.CreateObject("fruit");
        auto& sphere = fruit.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        auto& body = fruit.AddComponent<Rigidbody>();
        context.Step();
        body.Sleep();
        context.Step(3);
        // If the body were awake, or the overlap already reported, the check after the change
        // would prove nothing.
        ASSERT_TRUE(body.IsSleeping()) << change.what;
        ASSERT_TRUE(recorder.Entries().empty()) << change.what;
        change.apply(body, sphere);
        context.Step();
        // The fruit carries no log, so the zone's entry stands alone.
        EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"zone:enter:fruit"})) << change.what;
    }
}
