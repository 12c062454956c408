/*
 * Plays a table of tween sequences and compares the order in which their completions and callbacks
 * run with a written list. Each case's build function gets a Stage, builds its sequence on that
 * scene and attaches callbacks that push names to the shared log; Play then runs the scene and
 * returns the log. The test repeats every case at three frame lengths, and the expected list is
 * the same for all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.hpp"
#include "platform/tween/node_tweens.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "tests/support/scene_context.hpp"

using namespace Platform;
using KestrelTest::SceneContext;

namespace {

/// What a sequence case builds on: a node to move, and the list its callbacks write to.
struct Stage {
    Scene& scene;
    Transform& node;
    std::vector<std::string>& log;

    // The init-capture binds to the vector itself rather than to this Stage, which is a temporary
    // in Play and is gone before the scene runs. The vector must outlive the callbacks.
    std::function<void()> Note(std::string name) const {
        return [&log = log, name] { log.push_back(name); };
    }
    /// A member `seconds` long that notes `name` when it completes.
    Tween Member(const std::string& name, double seconds) const {
        return Tweens::MoveX(node, 1.0f, seconds).SetEase(Ease::Linear).OnComplete(Note(name));
    }
};

struct OrderCase {
    const char* name;
    std::function<void(const Stage&)> build;
    /// The completions and callbacks in the order they must run ("sequence" is the whole).
    std::vector<std::string> expected;
};

const std::vector<OrderCase>& Cases() {
    static const std::vector<OrderCase> cases = {
        {"a callback before the end of a longer member added first",
         [](const Stage& s) {
             Tweens::Sequence(s.scene)
                 .Append(s.Member("move 1.0", 1.0))
                 .InsertCallback(0.6, s.Note("callback 0.6"))
                 .OnComplete(s.Note("sequence"));
         },
         {"callback 0.6", "move 1.0", "sequence"}},
        {"joined members end by their length, not the order added",
         [](const Stage& s) {
             Tweens::Sequence(s.scene)
                 .Append(s.Member("a 1.0", 1.0))
                 .Join(s.Member("b 0.3", 0.3))
                 .Join(s.Member("c 0.6", 0.6))
                 .OnComplete(s.Note("sequence"));
         },
         {"b 0.3", "c 0.6", "a 1.0", "sequence"}},
        {"a delay counts towards a member's end",
         [](const Stage& s) {
             // The delayed member ends at 0.5 + 0.2 = 0.7 s, after the plain one at 0.6 s, though
             // its own move is shorter.
             Tweens::Sequence(s.scene)
                 .Append(s.Member("delayed 0.5+0.2", 0.2).SetDelay(0.5))
                 .Join(s.Member("plain 0.6", 0.6))
                 .OnComplete(s.Note("sequence"));
         },
         {"plain 0.6", "delayed 0.5+0.2", "sequence"}},
        {"what ends at one moment completes in the order it was added",
         [](const Stage& s) {
             // Late start (0.5 + 0.5), early start (0 + 1) and the callback all fall at 1.0 s and
             // keep their order of adding; short ends at 0.2 + 0.3 = 0.5 s, so it comes first
             // though added last.
             Tweens::Sequence(s.scene)
                 .Insert(0.5, s.Member("late start", 0.5))
                 .Insert(0.0, s.Member("early start", 1.0))
                 .InsertCallback(1.0, s.Note("callback 1.0"))
                 .Insert(0.2, s.Member("short", 0.3))
                 .OnComplete(s.Note("sequence"));
         },
         {"short", "late start", "early start", "callback 1.0", "sequence"}},
        {"a nested sequence's moments take their place on the outer timeline",
         [](const Stage& s) {
             TweenSequence inner = Tweens::Sequence(s.scene)
                                       .Append(s.Member("inner x 0.4", 0.4))
                                       .AppendCallback(s.Note("inner callback"))
                                       .Append(s.Member("inner y 0.4", 0.4))
                                       .OnComplete(s.Note("inner"));
             // Inserted at 0.1 s, inner x ends at 0.5 s with the inner callback, and inner y at
             // 0.9 s with inner itself, so the outer callback at 0.7 s falls between them.
             Tweens::Sequence(s.scene)
                 .Append(s.Member("outer 1.0", 1.0))
                 .Insert(0.1, inner)
                 .InsertCallback(0.7, s.Note("outer callback 0.7"))
                 .OnComplete(s.Note("sequence"));
         },
         {"inner x 0.4", "inner callback", "outer callback 0.7", "inner y 0.4", "inner", "outer 1.0",
          "sequence"}},
        {"appended members and callbacks keep their places",
         [](const Stage& s) {
             // Join starts alongside the member appended last, not after it: joined runs from 0.4
             // to 0.5 s, before second ends at 0.8 s.
             Tweens::Sequence(s.scene)
                 .AppendCallback(s.Note("start"))
                 .Append(s.Member("first 0.4", 0.4))
                 .AppendCallback(s.Note("between"))
                 .Append(s.Member("second 0.4", 0.4))
                 .Join(s.Member("joined 0.1", 0.1))
                 .AppendCallback(s.Note("end"))
                 .OnComplete(s.Note("sequence"));
         },
         {"start", "first 0.4", "between", "joined 0.1", "second 0.4", "end", "sequence"}},
    };
    return cases;
}

/// Plays a case under frames of `frameSeconds` for 3 s of game time; what ran, in order.
std::vector<std::string> Play(const OrderCase& c, double frameSeconds) {
    // Declared before the context so that it's destroyed after the scene, whose tweens hold
    // callbacks referring to it.
    std::vector<std::string> log;
    SceneContext context(frameSeconds);
    Transform& node = context.GetScene().CreateObject("node").GetTransform();
    c.build(Stage{context.GetScene(), node, log});
    context.RunFor(3.0);
    EXPECT_TRUE(context.Logs().Errors().empty());
    return log;
}

}  // namespace

// One long frame that passes every moment of a sequence runs them as short frames do: in
// timeline order, ties in the order added.
TEST(TweenSequenceOrder, OneLongFrameRunsMomentsInTimelineOrderAsShortFramesDo) {
    for (const OrderCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Frames of 0.25 s put some neighbouring moments in one frame, such as 0.6 and 0.7 s; a 3
        // s frame passes them all at once.
        for (double frame : {0.02, 0.25, 3.0}) {
            SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
            EXPECT_EQ(Play(c, frame), c.expected);
        }
    }
}
