/*
 * Plays tweens and sequences in a scene stepped at 0.02 s a frame, so that times turn into exact
 * frame numbers: one second is 50 frames. Tweens start from a helper and move only when the
 * context steps; they end by completing, by being killed or by losing their target. The tests
 * follow what each ending does to the value, the callback and a coroutine awaiting the tween.
 * Later tests cover sequences, which play their members as one tween, and the shake and punch
 * effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/async/task.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/shake_tweens.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "platform/tween/tween_system.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

/// Stands in for a material or UI element: properties behind a getter and a setter.
class Swatch : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) {
        // Throws before the value is stored, which lets a test see how a tween deals with a setter
        // that fails.
        if (failOnSet) throw InvalidOperationException("setter failed");
        _alpha = alpha;
    }
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    glm::vec2 Anchor() const { return _anchor; }
    void SetAnchor(const glm::vec2& anchor) { _anchor = anchor; }
    glm::vec4 Params() const { return _params; }
    void SetParams(const glm::vec4& params) { _params = params; }
    bool failOnSet = false;

private:
    float _alpha = 1.0f;
    Color _tint{1, 1, 1, 1};
    glm::vec2 _anchor{0.0f};
    glm::vec4 _params{0.0f};
};

// The tween's target is the Swatch component, not the Transform of its object, so killing the
// node's tweens leaves this one playing.
Tween Fade(Swatch& swatch, float alpha, double duration) {
    return Tweens::To(swatch, &Swatch::Alpha, &Swatch::SetAlpha, alpha, duration);
}

// Awaits a tween or sequence and then notes the tag with the frame number. A cancelled wait never
// gets as far as the note, so an empty recorder means that nothing resumed.
class Player : public Component {
public:
    Recorder* recorder = nullptr;
    void Note(const std::string& tag) {
        recorder->Add(tag + "@" + std::to_string(GetScene().GetTime().FrameCount()));
    }
    // The parameters are taken by value because the coroutine lives on after the call returns; a
    // reference to a caller's temporary would dangle by the time it resumes.
    Task AwaitTween(Tween tween, std::string tag) {
        co_await tween;
        Note(tag);
    }
    Task AwaitSequence(TweenSequence sequence, std::string tag) {
        co_await sequence;
        Note(tag);
    }
};

// One object carries the Transform, the Swatch and the Player, so tests can tell targets on the
// same object apart. The recorder is declared before the context and so outlives the scene whose
// Player points to it.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        node = &scene().CreateObject("node").GetTransform();
        swatch = &node->Owner().AddComponent<Swatch>();
        player = &node->Owner().AddComponent<Player>();
        player->recorder = &recorder;
    }
    Scene& scene() { return context.GetScene(); }
    int Frame() { return static_cast<int>(context.GetScene().GetTime().FrameCount()); }

    Recorder recorder;
    SceneContext context;  // 0.02 s frames
    Transform* node = nullptr;
    Swatch* swatch = nullptr;
    Player* player = nullptr;
};

}  // namespace

TEST_F(TweenTest, OneSecondTweenCompletesOnItsFiftiethFrameCallingBackOnce) {
    int calls = 0;
    int completedAt = -1;
    Tween tween = Tweens::Move(*node, glm::vec3(1, 2, 3), 1.0).OnComplete([&] {
        ++calls;
        completedAt = Frame();
    });
    // 0.98 s, one frame short of the end.
    context.Step(49);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NE(node->Position(), glm::vec3(1, 2, 3));
    context.Step(1);
    EXPECT_EQ(completedAt, 50);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(node->Position(), glm::vec3(1, 2, 3));  // exactly the end value
    // Twenty more frames would expose a second callback; the finished tween must also have left
    // the system's list.
    context.Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenSystem::Of(scene()).PlayingCount(), 0u);
}

TEST_F(TweenTest, ProgressFollowsTheEasingWithOutQuadByDefault) {
    Fade(*swatch, 0.0f, 1.0);
    Tween linear = Tweens::MoveX(*node, 10.0f, 1.0).SetEase(Ease::Linear);
    context.Step(25);                           // half way
    // The alpha runs from 1 to 0, so 1 - 0.75 = 0.25 is left.
    EXPECT_NEAR(swatch->Alpha(), 0.25f, 1e-5);  // OutQuad: three quarters of the change
    EXPECT_NEAR(node->Position().x, 5.0f, 1e-4);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItStarts) {
    Tween tween = Tweens::MoveY(*node, 4.0f, 1.0).SetDelay(0.5).SetEase(Ease::Linear);
    // The delay of 0.5 s is the 10 frames here and the 15 after the move. The tween then runs from
    // 2 to 4, which puts it at 3 after 25 more frames and at its end on frame 75.
    context.Step(10);
    node->SetPosition(glm::vec3(0, 2, 0));  // moved during the delay: the tween starts from here
    context.Step(15);
    EXPECT_FLOAT_EQ(node->Position().y, 2.0f);
    context.Step(25);
    EXPECT_NEAR(node->Position().y, 3.0f, 1e-4);
    context.Step(24);
    EXPECT_TRUE(tween.IsPlaying());
    context.Step(1);  // 1.5 s
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(node->Position().y, 4.0f);
}

TEST_F(TweenTest, EndlessYoyoKeepsBouncing) {
    bool completed = false;
    Tween tween =
        Tweens::MoveY(*node, 1.0f, 1.0).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    for (int loop = 1; loop <= 12; ++loop) {
        // 50 frames are one loop: odd loops end at the top, even ones back at the start. After
        // twelve loops the node is at 0, so half a loop more brings it to 0.5.
        context.Step(50);
        EXPECT_NEAR(node->Position().y, loop % 2 == 1 ? 1.0f : 0.0f, 1e-4) << "after loop " << loop;
    }
    context.Step(25);
    EXPECT_NEAR(node->Position().y, 0.5f, 1e-4);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, FiniteLoopsEndWhereTheirLastLoopEnds) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // A restarting tween always ends on its end value. A yoyo ends there only after an odd number
    // of loops; after two it is back at its start, 0.
    for (Case c :
         {Case{3, LoopType::Restart, 1.0f}, Case{2, LoopType::Yoyo, 0.0f}, Case{3, LoopType::Yoyo, 1.0f}}) {
        SceneContext local;
        auto& target = local.GetScene().CreateObject("n").GetTransform();
        Tween tween = Tweens::MoveX(target, 1.0f, 0.5).SetLoops(c.loops, c.type);
        // A loop of 0.5 s takes 25 frames, so three loops end on frame 75 and the tween must still
        // be playing on frame 74.
        local.Step(25 * c.loops - 1);
        EXPECT_TRUE(tween.IsPlaying());
        local.Step(1);
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(target.Position().x, c.end) << c.loops << " loops";
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCallback) {
    bool completed = false;
    Tween tween = Tweens::MoveX(*node, 1.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    context.Step(25);
    tween.Kill();
    // These frames would have carried the tween past its end if it were still running.
    context.Step(50);
    EXPECT_TRUE(tween.IsKilled());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillingANodeEndsOnlyItsTweens) {
    auto& other = scene().CreateObject("other").GetTransform();
    int completed = 0;
    Tweens::MoveY(*node, 1.0f, 1.0).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(*node, 2.0f, 1.0).OnComplete([&] { ++completed; });
    Tween fade = Fade(*swatch, 0.0f, 1.0);
    Tween elsewhere = Tweens::MoveX(other, 1.0f, 1.0).OnComplete([&] { ++completed; });
    context.Step(10);
    // The two are MoveY and Scale, which both target the node's Transform. The fade targets the
    // Swatch and the last tween another node.
    EXPECT_EQ(Tweens::Kill(*node), 2);
    EXPECT_EQ(Tweens::Kill(node->Owner()), 0);  // the object's node: nothing left
    context.Step(50);
    // Only the tween on the other node calls back; the killed Scale must not.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(elsewhere.IsComplete());
    EXPECT_TRUE(fade.IsComplete());  // another target on the same object
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int calls = 0;
    Tweens::MoveX(*node, 3.0f, 1.0).OnComplete([&] { ++calls; });
    Tween yoyo = Tweens::MoveZ(*node, 2.0f, 1.0).SetLoops(-1, LoopType::Yoyo);
    context.Step(5);
    // With true, the tweens finish instead of stopping: both land on their end values, and the
    // callback runs. The endless yoyo has no last loop, so it takes the end of its first, z = 2.
    EXPECT_EQ(Tweens::Kill(*node, true), 2);
    EXPECT_EQ(node->Position(), glm::vec3(3, 0, 2));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(yoyo.IsComplete());
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenQuietly) {
    auto& doomed = scene().CreateObject("doomed");
    bool completed = false;
    Tween tween = Tweens::MoveX(doomed.GetTransform(), 1.0f, 1.0).OnComplete([&] { completed = true; });
    // The waiting Player sits on the node, which survives, so the cancellation can only come from
    // the tween losing its target.
    Task waiting = player->AwaitTween(tween, "resumed");
    context.Step(10);
    scene().Destroy(doomed);
    // Runs past the tween's planned end to show that it neither completes nor logs an error later.
    context.Step(60);
    EXPECT_TRUE(tween.IsKilled());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(TweenTest, GenericPropertyTweensEveryValueKind) {
    Tweens::To(*swatch, &Swatch::Tint, &Swatch::SetTint, Color{0, 0.5f, 1, 0}, 1.0).SetEase(Ease::Linear);
    Tweens::To(*swatch, &Swatch::Anchor, &Swatch::SetAnchor, glm::vec2(10, -10), 1.0).SetEase(Ease::Linear);
    Tweens::To(*swatch, &Swatch::Params, &Swatch::SetParams, glm::vec4(4), 1.0).SetEase(Ease::Linear);
    // A callable pair works as well as member functions: a named float parameter, say.
    float depth = 0.0f;
    // Here the Swatch serves only as the target that the tween is tied to; the value lives in a
    // local variable. The callables hold it by reference, so it has to outlive the tween, which
    // ends after 25 frames.
    Tweens::To(
        scene(), *swatch, [&depth](Swatch&) { return depth; },
        [&depth](Swatch&, float value) { depth = value; }, 0.28f, 0.5);
    context.Step(25);
    // Half way on a linear ease: green from 1 to 0.5 is at 0.75, the anchor's x from 0 to 10 at 5,
    // and the parameters from 0 to 4 at 2.
    EXPECT_NEAR(swatch->Tint().g, 0.75f, 1e-5);
    EXPECT_NEAR(swatch->Anchor().x, 5.0f, 1e-4);
    EXPECT_NEAR(swatch->Params().w, 2.0f, 1e-4);
    context.Step(25);
    EXPECT_EQ(swatch->Tint(), (Color{0, 0.5f, 1, 0}));
    EXPECT_EQ(swatch->Anchor(), glm::vec2(10, -10));
    EXPECT_EQ(depth, 0.28f);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxes) {
    auto& parent = scene().CreateObject("parent").GetTransform();
    parent.SetPosition(glm::vec3(0, 1, 0));
    node->SetParent(&parent);
    // Under the parent at height 1, the local height 0 is world height 1, so a tween that mixed up
    // the two spaces would miss 0.7.
    node->SetLocalPosition(glm::vec3(0.5f, 0, 2));
    Tweens::MoveY(*node, 0.7f, 0.3);  // world height
    Tweens::LocalMoveX(*node, 3.0f, 0.6);
    Tweens::ScaleZ(*node, 0.01f, 0.3);  // local depth scale
    // Three tweens write to one Transform in the same frames. MoveY ends after 15 of them while
    // LocalMoveX runs for all 30, so a tween that wrote back the whole position it had read at its
    // start would undo the other's axis.
    context.Step(30);
    EXPECT_FLOAT_EQ(node->Position().y, 0.7f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(node->LocalPosition().z, 2.0f);
    EXPECT_EQ(node->LocalScale(), glm::vec3(1, 1, 0.01f));
}

TEST_F(TweenTest, RotationsEndOnTheirTarget) {
    auto& parent = scene().CreateObject("parent").GetTransform();
    // The turned parent makes the node's world and local rotations differ, so the end is right
    // only if Rotate works in world space.
    parent.SetRotation(Transform::FromEuler(glm::vec3(0, 90, 0)));
    node->SetParent(&parent);
    auto& other = scene().CreateObject("other").GetTransform();
    glm::quat world = Transform::FromEuler(glm::vec3(10, 20, 30));
    Tweens::Rotate(*node, world, 1.0);
    Tweens::LocalRotate(other, glm::vec3(131.678f, 0, 0), 1.0);
    context.Step(25);
    // The default easing has made three quarters of the change by now, about 99 degrees, which
    // lies between the bounds.
    float halfway = glm::degrees(glm::angle(other.LocalRotation()));
    EXPECT_GT(halfway, 60.0f);  // on the short way there, eased
    EXPECT_LT(halfway, 131.678f);
    context.Step(25);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product; 1 means equal.
    EXPECT_NEAR(glm::abs(glm::dot(node->Rotation(), world)), 1.0f, 1e-5);
    // Same rotation (its Euler read-back may name it differently).
    EXPECT_NEAR(glm::abs(glm::dot(other.LocalRotation(), Transform::FromEuler(glm::vec3(131.678f, 0, 0)))),
                1.0f, 1e-6);
}

TEST_F(TweenTest, CallbackFailureIsLoggedAndTheTweenStillCompletes) {
    Tween tween =
        Tweens::MoveX(*node, 1.0f, 0.1).OnComplete([] { throw InvalidOperationException("callback"); });
    Task waiting = player->AwaitTween(tween, "resumed");
    // 0.1 s is five frames. The exception from the callback goes to the log, and the awaiting
    // coroutine still resumes in that same frame.
    context.Step(5);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{"InvalidOperationException: callback"}));
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"resumed@5"}));
}

TEST_F(TweenTest, SetterFailureIsLoggedAndEndsTheTween) {
    swatch->failOnSet = true;
    Tween tween = Fade(*swatch, 0.0f, 1.0);
    // Two frames but one log entry: the first failure ends the tween, so the setter isn't tried
    // again.
    context.Step(2);
    EXPECT_TRUE(tween.IsKilled());
    EXPECT_EQ(context.Logs().Errors(),
              (std::vector<std::string>{"InvalidOperationException: setter failed"}));
}

TEST_F(TweenTest, AwaitingSequenceResumesOnTheCompletionFrame) {
    Task task = player->AwaitTween(Tweens::MoveX(*node, 1.0f, 1.0), "moved");
    context.Step(49);
    EXPECT_TRUE(recorder.Entries().empty());
    context.Step(1);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"moved@50"}));
    EXPECT_TRUE(task.IsCompleted());
    // A tween that has already completed doesn't make anyone wait.
    Task late = player->AwaitTween(Tween(), "none");
    // A default-made Tween has nothing to wait for, so the coroutine runs to its end within the
    // call and no frame is needed.
    EXPECT_TRUE(late.IsCompleted());
}

TEST_F(TweenTest, KilledTweenCancelsItsAwaitingSequence) {
    Tween tween = Tweens::MoveX(*node, 1.0f, 1.0);
    Task task = player->AwaitTween(tween, "moved");
    context.Step(10);
    Tweens::Kill(*node);
    // Checked without a step in between: Kill cancels the waiting coroutine before it returns.
    EXPECT_TRUE(task.IsCanceled());
    Task late = player->AwaitTween(tween, "late");  // already killed: cancelled at once
    EXPECT_TRUE(late.IsCanceled());
    context.Step(60);
    EXPECT_TRUE(recorder.Entries().empty());
}

TEST_F(TweenTest, SequenceAppendsAndJoins) {
    auto& lever = scene().CreateObject("lever").GetTransform();
    std::vector<std::string> events;
    // Append puts a member after what is there, and Join starts one together with the member
    // before it. The lever turns from 0 to 1 s and back from 1 to 2 s, while the node moves from 0
    // to 0.5 s. The joined move adds no length, so the duration is 2 s.
    TweenSequence sequence =
        Tweens::Sequence(scene())
            .Append(Tweens::LocalRotate(lever, glm::vec3(60, 0, 0), 1.0).SetEase(Ease::Linear))
            .Join(Tweens::MoveY(*node, 1.0f, 0.5).OnComplete([&] { events.push_back("joined"); }))
            .Append(Tweens::LocalRotate(lever, glm::vec3(0, 0, 0), 1.0).SetEase(Ease::Linear))
            .OnComplete([&] { events.push_back("sequence"); });
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.0);
    Task task = player->AwaitSequence(sequence, "awaited");
    context.Step(25);
    EXPECT_EQ(events, (std::vector<std::string>{"joined"}));
    EXPECT_NEAR(lever.LocalEulerAngles().x, 30.0f, 1e-2);
    context.Step(25);
    EXPECT_NEAR(lever.LocalEulerAngles().x, 60.0f, 1e-3);
    context.Step(25);
    EXPECT_NEAR(lever.LocalEulerAngles().x, 30.0f, 1e-2);  // the second member started from 60
    // Frame 99 of 100, so the sequence must not have ended yet.
    context.Step(24);
    EXPECT_TRUE(sequence.IsPlaying());
    context.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"joined", "sequence"}));
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"awaited@100"}));
    // glm::quat(1, 0, 0, 0) is the identity, since w comes first: the lever is back where it
    // began.
    EXPECT_NEAR(glm::abs(glm::dot(lever.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6);
}

TEST_F(TweenTest, SequenceIntervalsAndCallbacksKeepTheirPlace) {
    std::vector<std::string> events;
    // Builds a callback that notes its tag with the current frame. The tag is copied as a pointer,
    // which is fine for the string literals used here, as they live as long as the program.
    auto note = [&](const char* tag) {
        return [&events, this, tag] { events.push_back(tag + std::string("@") + std::to_string(Frame())); };
    };
    // In time order: start at 0 s, inserted at 0.1 s, the move from 0.2 to 0.4 s, and end at 0.4
    // s. InsertCallback takes a time from the sequence's start and doesn't shift what is appended
    // after it.
    Tweens::Sequence(scene())
        .AppendCallback(note("start"))
        .AppendInterval(0.2)
        .Append(Tweens::MoveX(*node, 1.0f, 0.2).OnComplete(note("move")))
        .InsertCallback(0.1, note("inserted"))
        .AppendCallback(note("end"))
        .OnComplete(note("complete"));
    context.Step(30);
    // A callback at 0 s runs in the first frame, not while the sequence is built. Three fall on
    // frame 20, and their order is fixed: the member's own callback, the one appended after it,
    // then the sequence's.
    EXPECT_EQ(events,
              (std::vector<std::string>{"start@1", "inserted@5", "move@20", "end@20", "complete@20"}));
}

TEST_F(TweenTest, RestartingSequencePlaysFromItsStartEveryLoop) {
    int ends = 0;
    TweenSequence sequence = Tweens::Sequence(scene())
                                 .Append(Tweens::MoveX(*node, 1.0f, 0.5).SetEase(Ease::Linear))
                                 .Append(Tweens::MoveX(*node, 3.0f, 0.5).SetEase(Ease::Linear))
                                 .AppendCallback([&] { ++ends; })
                                 .SetLoops(3);
    // A loop lasts 1 s, so this is 0.2 s into the second. The first member runs from 0 to 1 in 0.5
    // s again, giving 0.4: it starts from its first start value, not from the 3 where the last
    // loop ended.
    context.Step(60);  // 1.2 s: into the second loop
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(node->Position().x, 0.4f, 1e-4);
    // 150 frames are exactly three loops, with one call of the appended callback in each.
    context.Step(90);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(node->Position().x, 3.0f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    Tweens::Sequence(scene())
        .Append(Tweens::MoveX(*node, 1.0f, 0.5).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(*node, 1.0f, 0.5).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // Backwards the last member is undone first: y has returned to 0 while x still holds the 1
    // that the first member gave it.
    context.Step(75);  // 1.5 s: back through the second member
    EXPECT_EQ(node->Position().x, 1.0f);
    EXPECT_NEAR(node->Position().y, 0.0f, 1e-4);
    context.Step(25);  // 2 s: back at the start
    EXPECT_NEAR(node->Position().x, 0.0f, 1e-4);
}

TEST_F(TweenTest, KillingAMembersTargetKillsItsWholeSequence) {
    auto& camera = scene().CreateObject("camera").GetTransform();
    auto& lamp = scene().CreateObject("lamp").GetTransform();
    TweenSequence sequence = Tweens::Sequence(scene())
                                 .Join(Tweens::Move(camera, glm::vec3(0, 0, 5), 1.0))
                                 .Join(Tweens::Rotate(camera, glm::vec3(0, 90, 0), 1.0))
                                 .Join(Tweens::MoveY(lamp, 3.0f, 1.0));
    Task task = player->AwaitSequence(sequence, "arrived");
    context.Step(10);
    glm::vec3 stopped = camera.Position();
    float lampStopped = lamp.Position().y;
    // Two members target the camera, yet the count is 1, because members play only as part of
    // their sequence. The lamp stops as well, although nothing was killed on it directly.
    EXPECT_EQ(Tweens::Kill(camera), 1);  // the sequence, as a whole
    context.Step(40);
    EXPECT_TRUE(sequence.IsKilled());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(camera.Position(), stopped);
    EXPECT_EQ(lamp.Position().y, lampStopped);
    EXPECT_TRUE(recorder.Entries().empty());
}

TEST_F(TweenTest, DestroyedMemberTargetEndsItsSequenceQuietly) {
    auto& doomed = scene().CreateObject("doomed");
    bool completed = false;
    TweenSequence sequence = Tweens::Sequence(scene())
                                 .Append(Tweens::MoveX(*node, 1.0f, 0.5))
                                 .Append(Tweens::MoveX(doomed.GetTransform(), 1.0f, 0.5))
                                 .OnComplete([&] { completed = true; });
    Task task = player->AwaitSequence(sequence, "done");
    // At 0.2 s the second member hasn't begun; it is due at 0.5 s. Losing its target must still
    // end the sequence without an error.
    context.Step(10);
    scene().Destroy(doomed);
    context.Step(60);
    EXPECT_TRUE(sequence.IsKilled());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(TweenTest, EarlierMembersStandStillInTheFrameALaterMembersTargetGoes) {
    // The joined camera move is placed before the doomed member: it must not move once more
    // in the frame the sequence finds the member's target gone.
    auto& camera = scene().CreateObject("camera").GetTransform();
    auto& doomed = scene().CreateObject("doomed");
    TweenSequence sequence = Tweens::Sequence(scene())
                                 .Join(Tweens::Move(camera, glm::vec3(0, 0, 5), 1.0))
                                 .Join(Tweens::MoveY(doomed.GetTransform(), 3.0f, 1.0));
    context.Step(10);
    glm::vec3 stopped = camera.Position();
    // Makes sure that the camera was moving, since otherwise the check that it stands still would
    // prove nothing.
    ASSERT_GT(stopped.z, 0.0f);
    scene().Destroy(doomed);
    // A single frame is what matters here: the sequence has to notice the missing target before it
    // applies the camera's move.
    context.Step(1);
    EXPECT_TRUE(sequence.IsKilled());
    EXPECT_EQ(camera.Position(), stopped);
}

TEST_F(TweenTest, WorldRotateLandsExactlyOnItsEndRotation) {
    // A staged scene flies the camera away and back: it must end exactly at the view it left,
    // for a root node and under an unrotated parent, with any start.
    auto& holder = scene().CreateObject("holder").GetTransform();
    auto& child = scene().CreateObject("child").GetTransform();
    child.SetParent(&holder);
    auto& root = scene().CreateObject("root").GetTransform();
    // Unit rotations that normalising again would change in their last bits.
    const glm::quat home = glm::angleAxis(glm::radians(6.0f), glm::normalize(glm::vec3(1, 2, 3)));
    const glm::quat away = glm::angleAxis(glm::radians(14.0f), glm::normalize(glm::vec3(1, 2, 3)));
    // Confirms that the chosen rotations really change when normalised again. Without this, the
    // exact comparisons below could pass even if a tween or setter normalised its end value once
    // more.
    ASSERT_NE(glm::normalize(home), home);
    ASSERT_NE(glm::normalize(away), away);
    for (Transform* camera : {&root, &child}) {
        camera->SetRotation(home);
        // Read back from the node, as a scene does that wants to return to the view it left.
        const glm::quat start = camera->Rotation();
        Tweens::Rotate(*camera, away, 1.0);
        context.Step(50);
        EXPECT_EQ(camera->Rotation(), away);
        Tweens::Rotate(*camera, start, 1.0);
        context.Step(50);
        EXPECT_EQ(camera->Rotation(), start);
        // Start and home must both match, which shows that neither setting the rotation nor the
        // flight there and back changed a bit of it.
        EXPECT_EQ(camera->Rotation(), home);
    }
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotPlay) {
    struct Case {
        std::function<void()> act;
        std::string message;
    };
    // These two are made before the step, so they have started playing; fresh and member are made
    // after it and have not. Moving the step would change which message the cases below get.
    Tween begun = Tweens::MoveX(*node, 1.0f, 1.0);
    TweenSequence started = Tweens::Sequence(scene());
    context.Step(1);
    TweenSequence fresh = Tweens::Sequence(scene());
    Tween member = Tweens::MoveY(*node, 1.0f, 1.0);
    // Puts member into a sequence, which the third case needs: adding it to another one must be
    // refused.
    fresh.Append(member);
    SceneContext elsewhere;
    // Belongs to a second scene with its own frames, so one sequence could not keep it in time
    // with the others.
    Tween foreign = Tweens::MoveX(elsewhere.GetScene().CreateObject("x").GetTransform(), 1.0f, 1.0);
    std::vector<Case> cases{
        {[&] { fresh.Append(begun); }, "Only a tween that hasn't started playing can join a sequence"},
        {[&] { fresh.Append(Tweens::MoveZ(*node, 1.0f, 1.0).SetLoops(-1)); },
         "An endlessly looping tween can't join a sequence"},
        {[&] { Tweens::Sequence(scene()).Append(member); }, "The tween is already in a sequence"},
        {[&] { fresh.Append(fresh); }, "A tween sequence can't contain itself"},
        {[&] { fresh.Append(foreign); }, "The tween plays in another scene"},
        {[&] { started.Append(Tweens::MoveZ(*node, 1.0f, 1.0)); },
         "A tween sequence can't change once it has started playing"},
    };
    for (auto& c : cases) {
        try {
            // Only InvalidOperationException is caught. If nothing is thrown, the test reports
            // which message was missing and goes on with the next case.
            c.act();
            ADD_FAILURE() << "no failure for: " << c.message;
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsExactly) {
    // A fixed seed makes the random directions the same from run to run.
    Random::SetSeed(7);
    node->SetPosition(glm::vec3(0.25f, 1.5f, -2));
    const glm::vec3 origin = node->Position();
    const glm::vec3 strength(0.3f, 0.1f, 0.0f);
    // 0.5 s is 25 frames: the loop checks 24 of them, and the last must put the node back on its
    // exact starting point.
    Tween shake = Tweens::ShakePosition(*node, 0.5, strength, 10, 90, false, true).SetEase(Ease::Flash);
    bool moved = false;
    for (int i = 0; i < 24; ++i) {
        context.Step();
        glm::vec3 offset = node->Position() - origin;
        // The small margin allows for rounding when the offset is added to the origin and taken
        // off again. The z strength is 0, so that axis must not move at all.
        EXPECT_LE(std::abs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::abs(offset.y), strength.y + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        moved = moved || glm::length(offset) > 0.01f;
    }
    // Without this, a shake that did nothing would pass the limits above.
    EXPECT_TRUE(moved);
    context.Step();
    EXPECT_TRUE(shake.IsComplete());
    EXPECT_EQ(node->Position(), origin);
}

TEST_F(TweenTest, ShakeIsDeterministicUnderAFixedSeedAndSnapsWhenAsked) {
    auto run = [](bool snapping) {
        SceneContext local;
        auto& target = local.GetScene().CreateObject("n").GetTransform();
        // Seeded in every run before the shake is made, so both runs draw the same numbers;
        // otherwise the second would carry on where the first stopped.
        Random::SetSeed(42);
        Tweens::ShakePosition(target, 1.0, 3.0f, 10, 90, snapping, false).SetEase(Ease::Linear);
        std::vector<glm::vec3> path;
        // Stops one frame short of the end, so the path holds only positions from the shake itself
        // and not the return to rest.
        for (int i = 0; i < 49; ++i) {
            local.Step();
            path.push_back(target.Position());
        }
        return path;
    };
    EXPECT_EQ(run(false), run(false));
    // The target starts at the origin, so with snapping on, its positions must be whole numbers.
    for (const glm::vec3& p : run(true))
        EXPECT_EQ(p, glm::round(p));
}

TEST_F(TweenTest, PunchSpringsBackToRest) {
    struct Case {
        float elasticity;
        bool swingsPast;
    };
    // Elasticity decides whether the swing goes past the resting scale: at 1 it drops below 1.0 on
    // the way back, at 0 it stays on the side of the punch.
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SceneContext local;
        auto& target = local.GetScene().CreateObject("n").GetTransform();
        Tween punch =
            Tweens::PunchScale(target, glm::vec3(0.1f), 1.0, 10, c.elasticity).SetEase(Ease::Linear);
        float lowest = 1.0f;
        float highest = 1.0f;
        local.Step();
        EXPECT_GT(target.LocalScale().x, 1.0f);  // first towards the punch
        // With the step above, this makes 49 frames; the step after the loop is the fiftieth and
        // completes the punch.
        for (int i = 1; i < 49; ++i) {
            local.Step();
            lowest = std::min(lowest, target.LocalScale().x);
            highest = std::max(highest, target.LocalScale().x);
        }
        // The punch is 0.1 on a scale of 1, so 1.1 is the most it may reach, apart from rounding.
        EXPECT_LE(highest, 1.1f + 1e-5f);
        EXPECT_EQ(lowest < 1.0f - 1e-4f, c.swingsPast) << "elasticity " << c.elasticity;
        local.Step();
        EXPECT_TRUE(punch.IsComplete());
        EXPECT_EQ(target.LocalScale(), glm::vec3(1.0f));
    }
}

TEST_F(TweenTest, TweensStillPlayingEndWithTheScene) {
    Task waiting;
    {
        // The inner block destroys this scene while the tween still plays and waiting, declared
        // outside, is still suspended on it.
        SceneContext local;
        auto& object = local.GetScene().CreateObject("n");
        auto& waiter = object.AddComponent<Player>();
        waiter.recorder = &recorder;
        Tween forever = Tweens::MoveX(object.GetTransform(), 1.0f, 1.0).SetLoops(-1, LoopType::Yoyo);
        // Not owned by the object, so only the tween's end can end it.
        waiting = [](Tween tween, Scene& owner) -> Task {
            // The lambda object is gone once the call returns, so the tween comes in as a
            // parameter, which the coroutine keeps; a capture would dangle here.
            co_await tween;
            (void)owner;
        }(forever, local.GetScene());
        local.Step(3);
    }
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST_F(TweenTest, CompletingAnEndlessLoopLandsOnTheEndOfItsFirstLoop) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        // The round before leaves the node at 10, where a tween to 10 would have nothing to show.
        node->SetPosition(glm::vec3(0.0f));
        Tween tween = Tweens::MoveX(*node, 10.0f, 1.0).SetLoops(-1, type);
        context.Step(30);  // part way into the first loop
        // An endless tween has no last loop to jump to, so both loop types settle on the end of
        // the first: 10, even for the yoyo.
        tween.Complete();
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(node->Position().x, 10.0f);
    }
    node->SetPosition(glm::vec3(0.0f));
    TweenSequence sequence =
        Tweens::Sequence(scene()).Append(Tweens::MoveX(*node, 4.0f, 1.0)).SetLoops(-1, LoopType::Restart);
    // 1.4 s into loops of 1 s. Completing a sequence follows the same rule from a later loop, and
    // lands on 4.
    context.Step(70);  // into the second loop
    sequence.Complete();
    EXPECT_EQ(node->Position().x, 4.0f);
}
