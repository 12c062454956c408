/*
 * Steps small scenes frame by frame and checks when component moments run, what destruction does
 * to references, and what a copied object refers to. Components write tagged moments into a
 * recorder owned by the test, or count their updates, and the tests compare whole lists so that a
 * missing, extra or misplaced moment fails. Most setup relies on components being created as they
 * are added, unless a build scope or an inactive parent holds that back. Destruction shows in
 * references at once, while memory is reclaimed by the next step.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

// Reports its moments as text, except that update and fixed update only count, which keeps the
// expected lists independent of the number of fixed steps in a frame.
class Probe : public Component {
public:
    Recorder* recorder = nullptr;
    std::string tag = "p";
    int updates = 0;
    int fixedUpdates = 0;
    Ref<SceneObject> link;

    // Names the two values the Instantiate tests expect to find in a copy. The recorder and the
    // counters are left out.
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("tag", &Probe::tag);
        f.Add("link", &Probe::link);
    }

protected:
    // Without a recorder nothing is noted, so moments that run before a test assigns one leave no
    // trace, and tests that need only counters can skip it.
    void Note(const char* moment) {
        if (recorder) recorder->Add(tag + ":" + moment);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { ++updates; }
    void OnFixedUpdate() override { ++fixedUpdates; }
    void OnLateUpdate() override { Note("late"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroy"); }
};

class Thrower : public Component {
protected:
    void OnUpdate() override { throw InvalidOperationException("boom"); }
};

// The constructor of this global runs during static initialization, so the type is registered
// before a test body uses it.
struct RegisterProbe {
    RegisterProbe() { RegisterType<Probe>("Probe"); }
} registerProbe;

}  // namespace

// The inner block ends the context before the entries are compared, which is what brings "disable"
// and "destroy" into the list. "enable" is absent for the same reason as "create": it ran before
// the recorder was set. "start" comes once although two frames run.
TEST(Lifecycle, MomentsRunInOrderAcrossFramesAndTeardown) {
    Recorder recorder;
    {
        SceneContext context;
        auto& object = context.GetScene().CreateObject("a");
        auto& probe = object.AddComponent<Probe>();
        probe.recorder = &recorder;  // OnCreate ran inside AddComponent, before this line
        context.Step();
        context.Step();
        context.GetScene().ApplicationPause(true);
        context.GetScene().ApplicationPause(false);
        context.GetScene().ApplicationQuit();
        EXPECT_EQ(probe.updates, 2);
        EXPECT_EQ(probe.fixedUpdates, 2);
    }
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"p:start", "p:late", "p:late", "p:pause",
                                                            "p:resume", "p:quit", "p:disable", "p:destroy"}));
}

TEST(Lifecycle, InactiveObjectDefersCreationUntilActivated) {
    Recorder recorder;  // outlives the scene, whose teardown still records
    SceneContext context;
    auto& parent = context.GetScene().CreateObject("parent");
    parent.SetActive(false);
    auto& child = context.GetScene().CreateObject("child", &parent.GetTransform());
    Probe* probe = nullptr;
    {
        // Holds creation back until the block closes, leaving time to set the recorder. After that
        // only the inactive parent keeps the probe uncreated.
        Scene::BuildScope build(context.GetScene());
        probe = &child.AddComponent<Probe>();
        probe->recorder = &recorder;
    }
    context.Step();
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_FALSE(probe->WasCreated());
    // Activation creates and enables the probe within the call, without waiting for a step. Since
    // it is switched off again before a frame runs, there is no "start" and no update.
    parent.SetActive(true);
    parent.SetActive(false);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"p:create", "p:enable", "p:disable"}));
    EXPECT_EQ(probe->updates, 0);
}

TEST(Lifecycle, BuildScopeCreatesAllBeforeEnablingAny) {
    Recorder recorder;  // outlives the scene, whose teardown still records
    SceneContext context;
    {
        // Both probes get their recorder and tag inside the scope, so even "create" is recorded
        // under the right tag. On closing, the scope finishes creation for both before enabling
        // either, so an enable handler can count on its siblings being created.
        Scene::BuildScope build(context.GetScene());
        for (const char* tag : {"a", "b"}) {
            auto& probe = context.GetScene().CreateObject(tag).AddComponent<Probe>();
            probe.recorder = &recorder;
            probe.tag = tag;
        }
    }
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"a:create", "b:create", "a:enable", "b:enable"}));
}

TEST(Lifecycle, DestroyedReferencesTestAsNoObjectAtOnce) {
    SceneContext context;
    auto& parent = context.GetScene().CreateObject("parent");
    auto& child = context.GetScene().CreateObject("child", &parent.GetTransform());
    auto& probe = child.AddComponent<Probe>();
    Ref<SceneObject> childRef(child);
    Ref<Probe> probeRef(probe);
    Ref<Transform> nodeRef(child.GetTransform());
    // Destroying the parent takes its whole subtree along: references to the child, its component
    // and its transform all turn false before any frame is stepped.
    context.GetScene().Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(nodeRef);
    // Get() hands back null for a destroyed target, while the arrow operator throws. Code that may
    // meet a dead reference has to test it first.
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_THROW((void)probeRef->tag, NullReferenceException);
    EXPECT_TRUE(context.GetScene().RootObjects().empty());
    context.Step();  // reclaimed without touching the destroyed objects' references
    EXPECT_FALSE(childRef);
}

TEST(Lifecycle, FailingMomentIsLoggedAndOthersGoOn) {
    SceneContext context;
    auto& object = context.GetScene().CreateObject("a");
    // Added ahead of the probe, so if the exception ended a pass made in order of addition, the
    // probe's count would stay at 0.
    object.AddComponent<Thrower>();
    auto& probe = object.AddComponent<Probe>();
    context.Step();
    EXPECT_EQ(probe.updates, 1);
    EXPECT_TRUE(context.Logs().HasError("InvalidOperationException: boom"));
}

TEST(Lifecycle, FixedStepsFollowAccumulatedTime) {
    SceneContext context(0.05);
    auto& probe = context.GetScene().CreateObject("a").AddComponent<Probe>();
    // One frame of 0.05 s holds 2.5 fixed steps, so the unused half must carry over to the next
    // frame. Dropping it each time would give 4 * 2 = 8 steps instead of 10.
    context.Step(4);  // 0.2 s at 0.02 s per step
    EXPECT_EQ(probe.fixedUpdates, 10);
    EXPECT_NEAR(context.GetScene().GetTime().TimeSinceStart(), 0.2, 1e-12);
}

TEST(Lifecycle, DisablingAComponentStopsItsUpdates) {
    SceneContext context;
    auto& probe = context.GetScene().CreateObject("a").AddComponent<Probe>();
    context.Step();
    probe.SetEnabled(false);
    context.Step(3);
    // Still 1 from the first frame: the three frames spent disabled add nothing, and they are not
    // made up for after enabling.
    EXPECT_EQ(probe.updates, 1);
    probe.SetEnabled(true);
    context.Step();
    EXPECT_EQ(probe.updates, 2);
}

TEST(Instantiate, CopiesFieldsAndRepointsReferencesIntoTheCopy) {
    SceneContext context;
    auto& scene = context.GetScene();
    auto& original = scene.CreateObject("template");
    auto& inner = scene.CreateObject("inner", &original.GetTransform());
    inner.GetTransform().SetLocalPosition({1, 2, 3});
    auto& outside = scene.CreateObject("outside");
    auto& probe = original.AddComponent<Probe>();
    probe.tag = "copied";
    // This link stays inside the copied tree, so the copy's link must lead to the copied "inner"
    // and not to the original one.
    probe.link = Ref<SceneObject>(inner);
    auto& outer = inner.AddComponent<Probe>();
    // This link leaves the copied tree, so the copy must keep pointing at the same "outside"
    // object.
    outer.link = Ref<SceneObject>(outside);

    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& copy = scene.Instantiate(original, &parent.GetTransform());
    auto* copied = copy.GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->tag, "copied");
    SceneObject* copiedInner = copy.FindChild("inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copied->link.Get(), copiedInner);
    EXPECT_EQ(copiedInner->GetComponent<Probe>()->link.Get(), &outside);
    // The copy keeps its local positions under the new parent: 10 from the parent, 0 from the
    // copied root and 1 from "inner" make 11.
    EXPECT_FLOAT_EQ(copiedInner->GetTransform().Position().x, 11.0f);
    EXPECT_TRUE(copied->WasCreated());
}

TEST(Instantiate, SkipsComponentsDestroyedEarlierInTheFrame) {
    SceneContext context;
    auto& scene = context.GetScene();
    auto& original = scene.CreateObject("original");
    auto& gone = original.AddComponent<Probe>();
    auto& kept = original.AddComponent<Probe>();
    kept.tag = "kept";
    // A link to the object's own root also counts as inside the tree and has to lead to the copy's
    // root.
    kept.link = Ref<SceneObject>(original);
    scene.Destroy(gone);  // still listed until the frame ends
    auto& copy = scene.Instantiate(original);
    auto probes = copy.GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->tag, "kept");
    EXPECT_EQ(probes[0]->link.Get(), &copy);
}

TEST(Instantiate, CopyUnderItselfCopiesTheOriginalOnce) {
    SceneContext context;
    auto& scene = context.GetScene();
    auto& original = scene.CreateObject("a");
    scene.CreateObject("b", &original.GetTransform());
    // The copy becomes a child of the very object being copied. If it were taken in as one of the
    // original's children, it would contain itself; instead the original ends with "b" and the
    // copy, and the copy with "b" alone.
    auto& copy = scene.Instantiate(original, &original.GetTransform());
    EXPECT_EQ(original.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(copy.GetTransform().GetChild(0).Owner().Name(), "b");
}

namespace {

/// Tries to give its dying object a child, as a careless teardown handler might.
class SpawnsOnDestroy : public Component {
public:
    bool refused = false;

protected:
    // Catches the refusal and keeps it as a flag, since the test can only look after Destroy has
    // returned.
    void OnDestroy() override {
        try {
            GetScene().CreateObject("late", &GetTransform());
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    }
};

}  // namespace

TEST(Lifecycle, NothingIsAttachedUnderAnObjectBeingDestroyed) {
    SceneContext context;
    auto& scene = context.GetScene();
    auto& dying = scene.CreateObject("dying");
    auto& spawner = dying.AddComponent<SpawnsOnDestroy>();
    auto& other = scene.CreateObject("other");
    scene.Destroy(dying);
    // The spawner can still be read here because its memory is reclaimed by the step further down.
    EXPECT_TRUE(spawner.refused);
    // Moving an existing object and placing a copy are refused just like creating a child.
    EXPECT_THROW(other.GetTransform().SetParent(&dying.GetTransform()), InvalidOperationException);
    EXPECT_THROW(scene.Instantiate(other, &dying.GetTransform()), InvalidOperationException);
    context.Step();  // the dying object is reclaimed; nothing points at it
    EXPECT_EQ(other.GetTransform().Parent(), nullptr);
    // Only "other" is left: the refused calls leave behind neither a "late" object nor a half-made
    // copy.
    EXPECT_EQ(scene.RootObjects().size(), 1u);
}
