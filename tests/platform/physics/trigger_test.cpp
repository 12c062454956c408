/*
 * Steps small scenes through the physics world and compares, as exact ordered lists of strings,
 * which trigger enter and exit messages reach the components on each side. Logging components
 * append to a recorder owned by the test, so the usual path is to place colliders, step, then
 * compare the log. The first tests mostly share one zone and visitor; the later ones run tables of
 * fast crossings whose entries carry the frame number. The expected lists follow from arithmetic
 * on sizes, radii and the 0.02 s step, so changing one number usually means reworking the others.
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
    // Not owned and not checked: Note dereferences it, so it must be set before the first message
    // arrives.
    Recorder* recorder = nullptr;
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        // The entry is written before the callback runs, so a callback that destroys the other
        // object finds its enter already logged, ahead of the exit it causes.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        // Read at the moment of delivery, which tells a message sent by the physics step from one
        // sent straight out of a Destroy call in the test body.
        bool inStep = GetScene().GetTime().InFixedStep();
        recorder->Add(Owner().Name() + ":" + what + ":" + other.Owner().Name() +
                      (inStep ? "" : " (outside the step)"));
    }
};

/// Stands for a station: something the visitor's handler looks for on the other object.
class Marker : public Component {};

// Fails on each enter, to show that an exception from one component doesn't keep the message from
// the others.
class Throwing : public Component {
protected:
    void OnTriggerEnter(Collider&) override { throw InvalidOperationException("handler failed"); }
};

// A trigger box at the origin and a solid sphere that starts at x = 5, well clear of it. The
// pointers refer to objects the scene owns, so none may be used after its target is destroyed.
struct TriggerScene {
    Recorder recorder;  // outlives the scene, whose teardown still reports exits
    SceneContext context;
    SceneObject* zone = nullptr;
    BoxCollider* zoneCollider = nullptr;
    SceneObject* visitor = nullptr;

    TriggerScene() {
        Scene& scene = context.GetScene();
        // Equal to the time one context step advances, so that each Step() runs one physics step.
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
    void MoveVisitor(float x) { visitor->GetTransform().SetPosition({x, 0, 0}); }
    std::vector<std::string> Take() {
        // Plain auto makes a copy even if Entries() returns a reference, so the result survives
        // the Clear() below. Each check then sees just what happened since the previous one.
        auto entries = recorder.Entries();
        recorder.Clear();
        return entries;
    }
};

// The order is part of the check: the zone hears first, then the visitor. A swapped, missing or
// repeated entry fails the comparison.
const std::vector<std::string> kEnter = {"zone:enter:visitor", "visitor:enter:zone"};
const std::vector<std::string> kExit = {"zone:exit:visitor", "visitor:exit:zone"};
const std::vector<std::string> kNone = {};

}  // namespace

// Walks the sphere through the box from right to left. With radius 0.25 and faces at x = 0.5 and
// -0.5, the two overlap while the centre is between 0.75 and -0.75.
TEST(Triggers, EnterAndExitArriveOnceEachInThePhysicsStep) {
    TriggerScene t;
    t.context.Step();
    EXPECT_EQ(t.Take(), kNone);
    t.MoveVisitor(0.75f);  // touching the zone's face is not overlapping it
    t.context.Step();
    EXPECT_EQ(t.Take(), kNone);
    // The sphere now reaches back to x = 0.25, which is 0.25 inside the face.
    t.MoveVisitor(0.5f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    // Moves that stay inside send nothing: an enter marks the start of an overlap, not each step
    // of it.
    for (float x : {0.3f, 0.0f, -0.4f}) {
        t.MoveVisitor(x);
        t.context.Step();
        EXPECT_EQ(t.Take(), kNone) << x;
    }
    // The sphere's nearest point is now x = -1.75, well beyond the far face.
    t.MoveVisitor(-2.0f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
    t.context.Step(3);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, ANewOverlapWaitsForTheNextPhysicsStep) {
    TriggerScene t;
    // Longer than one context step, so moving the visitor and reaching a physics step become
    // separate moments.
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
    t.zoneCollider->SetEnabled(false);
    EXPECT_EQ(t.Take(), kNone);  // not at once
    // The step notices that the collider is off, which is why the exits come here and carry no
    // suffix.
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
    t.context.Step(2);
    EXPECT_EQ(t.Take(), kNone);
    // The visitor hasn't moved, but the old overlap has ended, so switching the collider back on
    // starts a new one with its own enters.
    t.zoneCollider->SetEnabled(true);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    // Off and on again between two steps changes nothing.
    t.zoneCollider->SetEnabled(false);
    // No step runs between the two calls, so the next one finds the same overlap as before and has
    // no change to report.
    t.zoneCollider->SetEnabled(true);
    t.context.Step();
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, DeactivatingTheVisitorEndsItsOverlapAtTheNextStep) {
    TriggerScene t;
    t.MoveVisitor(0.0f);
    t.context.Step();
    ASSERT_EQ(t.Take(), kEnter);
    // This switches off the whole object, its log included, yet the visitor must still get its own
    // exit: kExit holds both entries.
    t.visitor->SetActive(false);
    t.context.Step();
    EXPECT_EQ(t.Take(), kExit);
}

TEST(Triggers, DestroyingTheTriggerColliderEndsItsOverlapsAtOnce) {
    TriggerScene t;
    t.MoveVisitor(0.0f);
    t.context.Step();
    ASSERT_EQ(t.Take(), kEnter);
    // The exits are sent before this call returns, not in the next step. No physics step is
    // running at that moment, hence the suffix on both expected entries.
    t.context.GetScene().Destroy(*t.zoneCollider);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:exit:visitor (outside the step)",
                                                  "visitor:exit:zone (outside the step)"}));
    t.context.Step(3);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, ADestroyedObjectsComponentsStillHearItsOverlapsEnd) {
    // Declared before the scene because Finder writes through a pointer to it, and exits can still
    // arrive while the scene is torn down.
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
    // The exits must go out while the visitor's components can still be reached: the zone's
    // handler finds the Marker, and the visitor's own log gets its entry, although both were added
    // before the collider.
    t.context.GetScene().Destroy(*t.visitor);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:exit:visitor (outside the step)",
                                                  "visitor:exit:zone (outside the step)"}));
    EXPECT_TRUE(markerFound);
    t.context.Step(2);
    EXPECT_EQ(t.Take(), kNone);
}

TEST(Triggers, TwoTriggersMeetOnce) {
    TriggerScene t;
    // With a trigger on each side the pair could be found twice, once from either. Two entries
    // instead of four show that it counts as one overlap.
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
    // Sits on the zone, which is told first, so an exception that stopped delivery would cost the
    // visitor its entry.
    t.zone->AddComponent<Throwing>();
    t.MoveVisitor(0.0f);
    t.context.Step();
    EXPECT_EQ(t.Take(), kEnter);
    EXPECT_TRUE(t.context.Logs().HasError("handler failed"));
}

TEST(Triggers, AHandlerThatDestroysTheOtherGetsOneExitAndNothingAfter) {
    TriggerScene t;
    // Destroys the visitor while its enter is still being delivered. This happens inside the
    // physics step, so the exit it causes has no suffix.
    t.zone->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        t.context.GetScene().Destroy(other.Owner());
    };
    t.MoveVisitor(0.0f);
    t.context.Step();
    // The visitor hears nothing: the overlap had ended before its turn came.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:enter:visitor", "zone:exit:visitor"}));
    // Further steps would bring out a late exit for the pair that is already gone.
    t.context.Step(2);
    EXPECT_EQ(t.Take(), kNone);
}

// The collider sits on a child and the body on its parent, so both objects hear of the overlap.
// The zone is told of the child that carries the collider, not of the body's object.
TEST(Triggers, ABodysObjectHearsOfItsChildColliders) {
    TriggerScene t;
    Scene& scene = t.context.GetScene();
    SceneObject& fruit = scene.CreateObject("fruit");
    // Clear of the zone, so the first step sees no overlap. The log isn't taken after that step,
    // so a message sent too early would show in the final comparison.
    fruit.GetTransform().SetPosition({0, 3, 0});
    auto& body = fruit.AddComponent<Rigidbody>();
    // Kinematic, so gravity doesn't move it and it stays where the test puts it.
    body.SetIsKinematic(true);
    fruit.AddComponent<TriggerLog>().recorder = &t.recorder;
    SceneObject& skin = scene.CreateObject("skin", &fruit.GetTransform());
    skin.AddComponent<SphereCollider>().SetRadius(0.2f);
    skin.AddComponent<TriggerLog>().recorder = &t.recorder;
    t.context.Step();
    fruit.GetTransform().SetPosition({0, 0, 0});
    t.context.Step();
    // The order runs from the trigger's object to the collider's own object and then to the body's
    // object.
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"zone:enter:skin", "skin:enter:zone", "fruit:enter:zone"}));
}

// Two groups of overlapping colliders, each with a trigger among them, must stay silent: a box and
// a sphere on one object, and two spheres on children of one body.
TEST(Triggers, CollidersOfOneObjectOrOneBodyDontTriggerEachOther) {
    Recorder recorder;
    SceneContext context;
    Scene& scene = context.GetScene();
    SceneObject& object = scene.CreateObject("object");
    object.AddComponent<BoxCollider>().SetIsTrigger(true);
    object.AddComponent<SphereCollider>();
    object.AddComponent<TriggerLog>().recorder = &recorder;
    SceneObject& body = scene.CreateObject("body");
    // Far enough from the first object that the two groups can't meet, which would be a real
    // overlap.
    body.GetTransform().SetPosition({10, 0, 0});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    // One log on the parent is enough, since a body's object hears of its children's colliders.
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
    // Each change takes the sphere's reach from x = 0.5 past the zone's near face at 1.3 - 0.5 =
    // 0.8. Radius 1 reaches 1.0, centre 0.6 reaches 0.6 + 0.5 = 1.1, and scale 2 reaches 0.5 * 2 =
    // 1.0.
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
        // Without gravity the body keeps its place, so the change under test is the sole cause of
        // an overlap.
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
        // Guards the premise: with a body that is awake, or an overlap that already exists, the
        // enter below would prove nothing about sleeping bodies.
        ASSERT_TRUE(body.IsSleeping()) << change.what;
        ASSERT_TRUE(recorder.Entries().empty()) << change.what;
        change.apply(body, sphere);
        context.Step();
        // A single entry, because the fruit carries no log of its own.
        EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"zone:enter:fruit"})) << change.what;
    }
}

namespace {

/// What a crossing case writes to, and the number of the frame being stepped (from 1).
struct FrameRecorder {
    Recorder recorder;
    // Set by the test before stepping and read when an entry is written; it doesn't advance by
    // itself.
    int frame = 0;
};

/// Notes "frame object:enter:other" and "frame object:exit:other".
class FrameLog : public Component {
public:
    FrameRecorder* recorder = nullptr;
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        // With the frame in front, one list shows both the order of the messages and the step they
        // fell in, so the log needn't be taken after each step.
        recorder->recorder.Add(std::to_string(recorder->frame) + " " + Owner().Name() + ":" + what + ":" +
                               other.Owner().Name());
    }
};

/// A zone and a visitor; `move` runs before each frame (1 based), one physics step per frame.
struct CrossingCase {
    const char* name;
    glm::vec3 zoneSize;
    // Adds the moving parts. It runs once the zone exists, so a case can find the zone by name and
    // change it.
    std::function<void(Scene&, FrameRecorder&)> build;
    // Empty when the body travels by its own velocity; the loop tests for that before calling.
    std::function<void(Scene&, int)> move;
    std::vector<std::string> expected;
};

// Returns the object it was given, so a log can be attached in the same expression that creates
// the object.
SceneObject& Logged(SceneObject& object, FrameRecorder& recorder) {
    object.AddComponent<FrameLog>().recorder = &recorder;
    return object;
}

/// A sphere body of radius 0.05 at `from`, thrown at `velocity`, without gravity.
std::function<void(Scene&, FrameRecorder&)> Thrown(glm::vec3 from, glm::vec3 velocity) {
    // Captures by copy because the returned function runs later, when the arguments of this call
    // are gone.
    return [=](Scene& scene, FrameRecorder& recorder) {
        Rigidbody& body = PhysicsScenes::SphereBody(scene, "fruit", from, 0.05f);
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        Logged(body.Owner(), recorder);
    };
}

/// A kinematic sphere of radius 0.05 at x = -1, carried to `to` by its node before frame 2.
std::function<void(Scene&, int)> CarryTo(const char* name, glm::vec3 to) {
    return [=](Scene& scene, int frame) {
        // Frame 1 passes with the object at its start, so the whole move falls into a single step.
        // The case must have created an object of this name, because the result of Find is used
        // directly.
        if (frame == 2) scene.Find(name)->GetTransform().SetPosition(to);
    };
}

// What a crossing in frame 2 gives: both enters first, then both exits, under the same frame
// number.
std::vector<std::string> Crossing(const char* visitor) {
    return {std::string("2 zone:enter:") + visitor, std::string("2 ") + visitor + ":enter:zone",
            std::string("2 zone:exit:") + visitor, std::string("2 ") + visitor + ":exit:zone"};
}

const glm::vec3 kSlab{0.05f, 1.0f, 1.0f};  // thinner than a step's travel of any case

}  // namespace

// A body crossing a thin zone within one step hears of it: enter, then exit, in that step (after
// every enter of the step). Bodies that end inside, or are moved by hand, behave as before.
TEST(Triggers, AFastBodyCrossingAThinZoneWithinAStepGetsItsEnterThenItsExit) {
    // The first sphere goes from x = -1 to -0.4 in frame 1 and to 0.2 in frame 2. It touches the
    // slab only within 0.025 + 0.05 = 0.075 of the centre, so neither end of that step overlaps,
    // just the path between. The sphere passing the corner is at z = 0.3 where x = 0, beyond the
    // 0.1 + 0.05 = 0.15 that would touch, although a box drawn around its path would contain the
    // zone.
    const std::vector<CrossingCase> cases = {
        {"a sphere thrown through at 30 m/s (0.6 m a step)", kSlab, Thrown({-1, 0, 0}, {30, 0, 0}), nullptr,
         Crossing("fruit")},
        {"a spinning box thrown through", kSlab,
         [](Scene& scene, FrameRecorder& recorder) {
             // Covers 25 * 0.02 = 0.5 m a step, from -0.9 to -0.4 and then to 0.1. However it is
             // turned, its corners reach about 0.052 from its centre, so it ends frame 2 clear of
             // the slab's far face at 0.025.
             Rigidbody& body = PhysicsScenes::BoxBody(scene, "box", {-0.9f, 0, 0}, glm::vec3(0.06f));
             body.SetUseGravity(false);
             body.SetVelocity({25, 0, 0});
             body.SetAngularVelocity({0, 20, 10});
             Logged(body.Owner(), recorder);
         },
         nullptr, Crossing("box")},
        {"diagonally through a small zone",
         {0.05f, 0.2f, 0.2f},
         Thrown({-0.6f, 0, -0.6f}, {60, 0, 60}),
         nullptr,
         {"1 zone:enter:fruit", "1 fruit:enter:zone", "1 zone:exit:fruit", "1 fruit:exit:zone"}},
        {"diagonally past a small zone's corner",
         {0.05f, 0.2f, 0.2f},
         Thrown({-0.6f, 0, -0.3f}, {60, 0, 60}),
         nullptr,
         {}},
        {"a kinematic body carried across in one step", kSlab,
         [](Scene& scene, FrameRecorder& recorder) {
             // For a kinematic body a new position counts as travel, so going from -1 to 1 in
             // frame 2 crosses the slab in between.
             SceneObject& post = Logged(scene.CreateObject("carried"), recorder);
             post.GetTransform().SetPosition({-1, 0, 0});
             post.AddComponent<SphereCollider>().SetRadius(0.05f);
             post.AddComponent<Rigidbody>().SetIsKinematic(true);
         },
         CarryTo("carried", {1, 0, 0}), Crossing("carried")},
        {"a kinematic body carried into the zone gets its enter only",
         kSlab,
         [](Scene& scene, FrameRecorder& recorder) {
             // Ends frame 2 at the zone's centre and stays there, so no exit belongs in the list.
             // The one sent at teardown comes after the comparison.
             SceneObject& post = Logged(scene.CreateObject("carried"), recorder);
             post.GetTransform().SetPosition({-1, 0, 0});
             post.AddComponent<SphereCollider>().SetRadius(0.05f);
             post.AddComponent<Rigidbody>().SetIsKinematic(true);
         },
         CarryTo("carried", {0, 0, 0}),
         {"2 zone:enter:carried", "2 carried:enter:zone"}},
        {"a zone on a kinematic body swept past a still collider", kSlab,
         [](Scene& scene, FrameRecorder& recorder) {
             // The still side has a collider but no body, and the zone does the moving. The
             // crossing must be found whichever side travels.
             SceneObject& post = Logged(scene.CreateObject("post"), recorder);
             post.AddComponent<SphereCollider>().SetRadius(0.05f);
             SceneObject& zone = *scene.Find("zone");
             zone.GetTransform().SetPosition({-1, 0, 0});
             zone.AddComponent<Rigidbody>().SetIsKinematic(true);
         },
         CarryTo("zone", {1, 0, 0}), Crossing("post")},
        {"a body moved by hand across the zone doesn't travel through it",
         kSlab,
         [](Scene& scene, FrameRecorder& recorder) {
             // Not kinematic, unlike the carried bodies above: setting its position is a jump from
             // one side to the other, so the zone between hears nothing.
             Rigidbody& body = PhysicsScenes::SphereBody(scene, "fruit", {-1, 0, 0}, 0.05f);
             body.SetUseGravity(false);
             Logged(body.Owner(), recorder);
         },
         CarryTo("fruit", {1, 0, 0}),
         {}},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecorder recorder;  // outlives the scene, whose teardown still reports exits
        SceneContext context;
        Scene& scene = context.GetScene();
        SceneObject& zone = Logged(scene.CreateObject("zone"), recorder);
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize(c.zoneSize);
        box.SetIsTrigger(true);
        c.build(scene, recorder);
        // Goes on past the crossing, so that a repeated or late message would lengthen the list.
        for (int frame = 1; frame <= 5; ++frame) {
            recorder.frame = frame;
            if (c.move) c.move(scene, frame);
            context.Step();
        }
        EXPECT_EQ(recorder.recorder.Entries(), c.expected);
        EXPECT_TRUE(context.Logs().Errors().empty());
    }
}

// Crossings of one step end after every enter of the step; a handler that destroys the body at
// its enter ends the crossing there, with one exit, delivered from inside the destruction.
TEST(Triggers, CrossingsEndAfterEveryEnterAndADestroyedBodyEndsOnce) {
    struct Case {
        const char* name;
        bool destroyOnEnter;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two zones crossed in one step",
         false,
         {"1 near:enter:fruit", "1 far:enter:fruit", "1 near:exit:fruit", "1 far:exit:fruit"}},
        {"the first zone's handler destroys the fruit", true, {"1 near:enter:fruit", "1 near:exit:fruit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecorder recorder;  // outlives the scene, whose teardown still reports exits
        SceneContext context;
        Scene& scene = context.GetScene();
        for (float x : {-0.2f, 0.2f}) {
            // Logs sit on the zones and not on the fruit, so the list shows just how the messages
            // of the two zones interleave.
            SceneObject& zone = Logged(scene.CreateObject(x < 0 ? "near" : "far"), recorder);
            zone.GetTransform().SetPosition({x, 0, 0});
            auto& box = zone.AddComponent<BoxCollider>();
            box.SetSize(kSlab);
            box.SetIsTrigger(true);
        }
        Rigidbody& body = PhysicsScenes::SphereBody(scene, "fruit", {-1, 0, 0}, 0.05f);
        body.SetUseGravity(false);
        body.SetVelocity({100, 0, 0});  // 2 m in the first step
        if (c.destroyOnEnter)
            scene.Find("near")->GetComponent<FrameLog>()->onEnter = [&scene](Collider& other) {
                // Ends the crossing during the near zone's enter, before the far zone has been
                // told, so the far one must hear neither an enter nor an exit.
                scene.Destroy(other.Owner());
            };
        recorder.frame = 1;
        context.Step();
        // A new number for the remaining steps, so anything late would be marked 2 and fail the
        // comparison.
        recorder.frame = 2;
        context.Step(3);
        EXPECT_EQ(recorder.recorder.Entries(), c.expected);
    }
}
