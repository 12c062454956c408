/*
 * Checks coroutine tasks that wait on a scene's frames. A sequence runs inside the call that
 * starts it until its first wait, and later steps of the scene resume it. Runner's coroutines
 * belong to their component and note a tag with the frame number, so a test can compare both order
 * and timing. Destroying the owner or the scene, or calling Cancel, ends a sequence early and
 * cancels those awaiting it. A failure goes to the awaiter, or to the error log when nobody takes
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/async_system.hpp"
#include "platform/async/task.hpp"
#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene/scene.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::Recorder;
using KestrelTest::SceneContext;

namespace {

/// Sets a flag when destroyed: shows a cancelled sequence's locals are destroyed.
struct Guard {
    // The flag must outlive the coroutine frame that holds the guard.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// Adds the frame number to the tag: "a" noted in frame 5 becomes "a@5".
std::string At(const Scene& scene, const std::string& tag) {
    return tag + "@" + std::to_string(scene.GetTime().FrameCount());
}

/// A helper that names no component: it belongs to whichever sequence starts it.
Task Helper(Recorder& recorder, double seconds) {
    // The coroutine frame keeps only a reference to the recorder, which must therefore outlive the
    // wait.
    co_await Async::Wait(seconds);
    recorder.Add("helper-done");
}

class Runner : public Component {
public:
    // Must be set before a sequence notes anything. MakeRunner does so, and tests that add a
    // Runner themselves do it by hand.
    Recorder* recorder = nullptr;

    void Note(const std::string& tag) { recorder->Add(At(GetScene(), tag)); }

    // The tag is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary string would dangle after the first wait.
    Task WaitThenNote(double seconds, std::string tag) {
        Note(tag + ":start");
        co_await Async::Wait(seconds);
        Note(tag);
    }
    Task WaitMillisecondsThenNote(double milliseconds, std::string tag) {
        co_await Async::WaitMilliseconds(milliseconds);
        Note(tag);
    }
    Task NextFrameThenNote(std::string tag) {
        co_await Async::NextFrame();
        Note(tag);
    }
    Task UntilThenNote(const bool* flag, std::string tag) {
        // The condition holds the pointer, not the value, so a test can change the flag later. The
        // flag must live as long as the wait.
        co_await Async::WaitUntil([flag] { return *flag; });
        Note(tag);
    }
    Task Guarded(double seconds, bool* destroyed) {
        Guard guard{destroyed};
        co_await Async::Wait(seconds);
        Note("after-wait");
    }
    Task Fail(double seconds, std::string message) {
        co_await Async::Wait(seconds);
        throw InvalidOperationException(message);
    }
    Task FailAtOnce() {
        throw InvalidOperationException("at once");
        // Never reached, but it makes this function a coroutine. Without it the exception would
        // leave the call itself instead of being stored in the Task.
        co_return;
    }
    Task Await(Task inner, std::string tag) {
        // A failure of the inner task is rethrown here and becomes this task's own. If the inner
        // task is cancelled, the note is never written.
        co_await inner;
        Note(tag);
    }
    Task AwaitCatching(Task inner) {
        try {
            co_await inner;
            Note("no-error");
        } catch (const InvalidOperationException& error) {
            Note(std::string("caught:") + error.what());
        }
    }
    Task DestroySelfThenWait() {
        Note("before");
        // Destroying the owner does not interrupt code that is already running. The next note
        // still goes through this component, and the sequence ends at the co_await after it.
        GetScene().Destroy(Owner());
        Note("still-running");
        co_await Async::Wait(0.1);
        Note("after");
    }
    Task AwaitHelper() {
        co_await Helper(*recorder, 0.1);
        Note("outer");
    }
    Task Forever() {
        // The condition never holds, so only cancellation can end this sequence.
        co_await Async::WaitUntil([] { return false; });
    }
};

// A free function has no component to belong to, so the Scene among its arguments supplies the
// frames it waits on.
Task FreeWait(Scene& scene, Recorder& recorder, double seconds) {
    co_await Async::Wait(seconds);
    recorder.Add(At(scene, "free"));
}

// With no owner, no Scene argument and no sequence around it, the wait has no clock to use and
// fails.
Task NoScene() {
    co_await Async::Wait(1.0);
}

class AsyncTest : public ::testing::Test {
protected:
    Runner& MakeRunner(const std::string& name = "runner") {
        auto& runner = context.GetScene().CreateObject(name).AddComponent<Runner>();
        runner.recorder = &recorder;
        return runner;
    }
    // Declared before the context so that it is destroyed after it: sequences still waiting when
    // the scene is torn down refer to this recorder.
    Recorder recorder;
    SceneContext context;  // 0.02 s frames
};

}  // namespace

TEST_F(AsyncTest, WaitsResumeInTheFrameThatReachesTheirTime) {
    struct Case {
        double seconds;
        double frame;
        int expectedFrame;
    };
    // The expected frame is the first whose time reaches the wait. 0.5 s under 0.3 s frames gives
    // frame 2 (0.6 s), and even 0.002 s takes one frame. Exact multiples, such as 120 frames of
    // 1/60 s, must not slip a frame through rounding.
    for (Case c : {Case{0.5, 0.02, 25}, Case{1.0, 0.02, 50}, Case{0.002, 0.02, 1}, Case{0.5, 0.3, 2},
                   Case{2.0, 1.0 / 60.0, 120}}) {
        Recorder local;
        SceneContext scene(c.frame);
        auto& runner = scene.GetScene().CreateObject("r").AddComponent<Runner>();
        runner.recorder = &local;
        runner.WaitThenNote(c.seconds, "done").Forget();
        // The spare frames let a late resume show up as a wrong frame number instead of a missing
        // entry.
        for (int i = 0; i < c.expectedFrame + 3; ++i)
            scene.Step();
        EXPECT_EQ(local.Entries(),
                  (std::vector<std::string>{"done:start@0", "done@" + std::to_string(c.expectedFrame)}))
            << c.seconds << " s under " << c.frame << " s frames";
    }
}

TEST_F(AsyncTest, MillisecondsAndTimeSpansAreTheSameWaits) {
    auto& runner = MakeRunner();
    runner.WaitMillisecondsThenNote(1900, "ms").Forget();
    FreeWait(context.GetScene(), recorder, TotalSeconds(TimeSpanFromMilliseconds(500))).Forget();
    context.Step(100);
    // At 20 ms a frame, 500 ms is frame 25 and 1900 ms is frame 95.
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"free@25", "ms@95"}));
}

TEST_F(AsyncTest, SequenceRunsAtOnceUntilItsFirstWait) {
    auto& runner = MakeRunner();
    Task task = runner.WaitThenNote(0.1, "a");
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"a:start@0"}));
    EXPECT_FALSE(task.IsDone());
    context.Step(5);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(AsyncTest, SequencesDueInOneFrameResumeInDocumentedOrder) {
    auto& runner = MakeRunner();
    bool flag = false;
    runner.UntilThenNote(&flag, "condition").Forget();
    context.Step(1);                                   // frame 1, time 0.02
    runner.NextFrameThenNote("next-frame").Forget();   // asked in frame 1: resumes in frame 2
    runner.WaitThenNote(0.02, "late-start").Forget();  // due 0.04
    runner.WaitThenNote(0.02, "same-due").Forget();    // due 0.04, began later
    flag = true;
    recorder.Clear();
    context.Step(1);
    // Timed waits come first, by due time and then by start order, followed by next-frame waits
    // and then conditions. The condition resumes last although its wait began first.
    EXPECT_EQ(recorder.Entries(),
              (std::vector<std::string>{"late-start@2", "same-due@2", "next-frame@2", "condition@2"}));
}

TEST_F(AsyncTest, EarlierDueTimeResumesFirstWhateverTheStartOrder) {
    auto& runner = MakeRunner();
    runner.WaitThenNote(0.05, "long").Forget();
    // 0.041 s is just past frame 2 (0.04), so both waits come due in frame 3 and only their due
    // times can order them.
    runner.WaitThenNote(0.041, "short").Forget();
    recorder.Clear();
    context.Step(3);  // both due by frame 3 (0.06)
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"short@3", "long@3"}));

    // A short wait begun after a long one that is still waiting resumes before it.
    runner.WaitThenNote(0.1, "long").Forget();
    // The long wait began at 0.06, so it is due at 0.16, frame 8. After this step the time is
    // 0.08, which makes the short one due at 0.10 (frame 5) and the longest at 0.28 (frame 14).
    context.Step(1);
    runner.WaitThenNote(0.02, "short").Forget();
    runner.WaitThenNote(0.2, "longest").Forget();
    recorder.Clear();
    context.Step(12);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"short@5", "long@8", "longest@14"}));
}

TEST_F(AsyncTest, NextFrameIsNeverTheSameFrame) {
    auto& runner = MakeRunner();
    runner.NextFrameThenNote("n").Forget();
    context.Step(1);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"n@1"}));
}

TEST_F(AsyncTest, ConditionHoldingAtOnceDoesNotWait) {
    auto& runner = MakeRunner();
    bool flag = true;
    Task task = runner.UntilThenNote(&flag, "c");
    // The condition is tested as soon as it is awaited, so the sequence finishes inside the call
    // without a step.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"c@0"}));
}

TEST_F(AsyncTest, DestroyedOwnerIsNeverResumedAndLocalsAreDestroyed) {
    auto& runner = MakeRunner();
    bool destroyed = false;
    Task task = runner.Guarded(0.1, &destroyed);
    context.Step(2);
    context.GetScene().Destroy(runner.Owner());
    // Cancellation happens within Destroy, not at the next step. The steps below then pass frame
    // 5, where the wait would have ended.
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(task.IsCanceled());
    context.Step(10);
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(AsyncTest, DestroyingTheComponentAloneAlsoEndsItsSequences) {
    auto& runner = MakeRunner();
    auto& other = runner.Owner().AddComponent<Runner>();
    other.recorder = &recorder;
    Task mine = runner.WaitThenNote(0.1, "mine");
    Task theirs = other.WaitThenNote(0.1, "theirs");
    // Both components sit on one object, so this shows that a sequence is tied to its component
    // and not only to the object.
    context.GetScene().Destroy(runner);
    context.Step(10);
    EXPECT_TRUE(mine.IsCanceled());
    EXPECT_TRUE(theirs.IsCompleted());
    EXPECT_EQ(recorder.Entries().back(), "theirs@5");
}

TEST_F(AsyncTest, OwnerDestroyedByItsOwnSequenceEndsItAtTheNextWait) {
    auto& runner = MakeRunner();
    Task task = runner.DestroySelfThenWait();
    // Already cancelled before any step: the sequence ended on reaching its wait, still inside the
    // call above.
    EXPECT_TRUE(task.IsCanceled());
    context.Step(10);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"before@0", "still-running@0"}));
}

TEST_F(AsyncTest, AwaitingSequenceOfADestroyedOwnerIsCancelledToo) {
    auto& runner = MakeRunner("a");
    auto& other = MakeRunner("b");
    Task inner = other.WaitThenNote(0.1, "inner");
    // This sequence belongs to the surviving object. It is cancelled only because the task it
    // awaits is.
    Task outer = runner.Await(inner, "outer");
    context.GetScene().Destroy(other.Owner());
    EXPECT_TRUE(inner.IsCanceled());
    EXPECT_TRUE(outer.IsCanceled());
    context.Step(10);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"inner:start@0"}));
}

TEST_F(AsyncTest, HelperStartedBySequenceBelongsToItsOwner) {
    auto& runner = MakeRunner();
    // Helper receives no component or scene. It inherits both from the sequence that starts it, so
    // destroying that owner stops it too.
    Task outer = runner.AwaitHelper();
    context.GetScene().Destroy(runner.Owner());
    context.Step(10);
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_TRUE(recorder.Entries().empty());  // the helper didn't finish either
}

TEST_F(AsyncTest, AwaitedSequenceResumesItsAwaiterWhenItEnds) {
    auto& runner = MakeRunner();
    Task outer = runner.Await(runner.WaitThenNote(0.1, "inner"), "outer");
    context.Step(5);
    // The awaiter resumes in the same frame as the inner end, with no extra frame for the
    // hand-over.
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"inner:start@0", "inner@5", "outer@5"}));
    EXPECT_TRUE(outer.IsCompleted());
}

TEST_F(AsyncTest, FailureGoesToTheAwaiterNotTheLog) {
    auto& runner = MakeRunner();
    runner.AwaitCatching(runner.Fail(0.04, "boom")).Forget();
    context.Step(3);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"caught:boom@2"}));
    EXPECT_TRUE(context.Logs().Errors().empty());
}

TEST_F(AsyncTest, FireAndForgetFailuresGoToTheErrorLog) {
    auto& runner = MakeRunner();
    runner.Fail(0.04, "later").Forget();
    runner.FailAtOnce().Forget();
    // The second sequence had failed before Forget was called, so its error is logged at once,
    // ahead of the one that waits 0.04 s.
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{"InvalidOperationException: at once"}));
    context.Step(3);
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{"InvalidOperationException: at once",
                                                                 "InvalidOperationException: later"}));
}

TEST_F(AsyncTest, DroppedTaskReportsItsUndeliveredFailureOnce) {
    auto& runner = MakeRunner();
    {
        Task kept = runner.Fail(0.02, "kept");
        // Copies share one task. The failure is held back while a handle remains and is logged
        // once when the last goes.
        Task copy = kept;
        context.Step(2);
        EXPECT_TRUE(kept.IsFaulted());
        EXPECT_TRUE(context.Logs().Errors().empty());  // someone may still await it
    }
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{"InvalidOperationException: kept"}));
}

TEST_F(AsyncTest, CancelledTaskCancelsItsAwaiter) {
    auto& runner = MakeRunner();
    bool destroyed = false;
    Task inner = runner.Guarded(1.0, &destroyed);
    Task outer = runner.Await(inner, "outer");
    // Cancelling takes effect inside this call: the guard is destroyed and the awaiter cancelled
    // before the scene steps again.
    inner.Cancel();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(outer.IsCanceled());
    // Awaiting a task that is already cancelled cancels at once.
    Task late = runner.Await(inner, "late");
    EXPECT_TRUE(late.IsCanceled());
    context.Step(60);
    EXPECT_TRUE(recorder.Entries().empty());
}

TEST_F(AsyncTest, WhenAllWaitsForEveryTask) {
    auto& runner = MakeRunner();
    // Both sequences start while the list is built, so they wait side by side and the whole takes
    // 0.1 s, not 0.14 s.
    std::vector<Task> tasks{runner.WaitThenNote(0.1, "a"), runner.WaitThenNote(0.04, "b")};
    recorder.Clear();
    Task all = runner.Await(Async::WhenAll(tasks), "all");
    context.Step(5);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"b@2", "a@5", "all@5"}));
}

TEST_F(AsyncTest, WhenAllRethrowsTheFirstFailureAndLogsTheRest) {
    auto& runner = MakeRunner();
    std::vector<Task> tasks{runner.WaitThenNote(0.1, "slow"), runner.Fail(0.06, "second"),
                            runner.Fail(0.02, "first")};
    recorder.Clear();
    runner.AwaitCatching(Async::WhenAll(tasks)).Forget();
    context.Step(5);
    // List order decides which failure is rethrown, and only once every task has ended.
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"slow@5", "caught:second@5"}));
    // This failure came earliest, in frame 1, but is later in the list. It was not the one
    // rethrown, so it is logged and not lost.
    EXPECT_EQ(context.Logs().Errors(), (std::vector<std::string>{"InvalidOperationException: first"}));
}

TEST_F(AsyncTest, WhenAllWithACancelledTaskCancelsTheAwaiter) {
    auto& runner = MakeRunner();
    auto& other = MakeRunner("other");
    std::vector<Task> tasks{runner.WaitThenNote(0.04, "a"), other.WaitThenNote(1.0, "b")};
    Task outer = runner.Await(Async::WhenAll(tasks), "all");
    context.GetScene().Destroy(other.Owner());
    // Cancelling one task leaves its sibling running: "a" still ends in frame 2.
    context.Step(5);
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_EQ(recorder.Entries().back(), "a@2");
}

TEST_F(AsyncTest, ConditionThatThrowsResumesWithItsException) {
    auto& runner = MakeRunner();
    // The lambda captures nothing because its closure is gone after this statement, while the
    // coroutine goes on. The runner comes in as a parameter, which the coroutine frame keeps. The
    // local count lives in that frame too, so the condition may refer to it across waits.
    Task failing = [](Runner& self) -> Task {
        int calls = 0;
        try {
            co_await Async::WaitUntil([&calls]() -> bool {
                if (++calls == 3) throw ArgumentException("bad condition");
                return false;
            });
        } catch (const ArgumentException& error) {
            self.Note(error.what());
        }
    }(runner);
    context.Step(3);
    // The condition is tested on awaiting in frame 0, then in frames 1 and 2, so the third call
    // throws in frame 2.
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"bad condition@2"}));
    EXPECT_TRUE(failing.IsCompleted());
}

TEST_F(AsyncTest, SequenceWithoutSceneFailsItsFirstWait) {
    NoScene().Forget();
    EXPECT_EQ(context.Logs().Errors().size(), 1u);
    EXPECT_TRUE(
        context.Logs().HasError("InvalidOperationException: This async sequence has no scene to wait in"));
}

TEST_F(AsyncTest, FreeSequenceTakesTheSceneFromItsArguments) {
    FreeWait(context.GetScene(), recorder, 0.1).Forget();
    context.Step(5);
    EXPECT_EQ(recorder.Entries(), (std::vector<std::string>{"free@5"}));
}

TEST(AsyncLifetime, SequencesStillWaitingEndWithTheScene) {
    Recorder recorder;
    bool destroyed = false;
    // Held outside the scene's block so that its state can be read after the scene is gone.
    Task unowned;
    {
        SceneContext context;
        // The scene parameter is there for the wait to find, though the body makes no other use of
        // it.
        unowned = [](Scene& scene, bool* flag) -> Task {
            Guard guard{flag};
            co_await Async::Wait(100.0);
            (void)scene;
        }(context.GetScene(), &destroyed);
        auto& runner = context.GetScene().CreateObject("r").AddComponent<Runner>();
        runner.recorder = &recorder;
        runner.Forever().Forget();
        context.Step();
        // One timed wait without an owner and one condition owned by the runner: the scene's end
        // must cancel both kinds.
        EXPECT_EQ(AsyncSystem::Of(context.GetScene()).WaitingCount(), 2u);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(unowned.IsCanceled());
}
