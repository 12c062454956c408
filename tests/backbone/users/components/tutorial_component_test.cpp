/*
 * Pins what the tutorial component stores, what it starts with and in which order its observable
 * values report. A component comes from the fixture's creator, Saved reads the front text of its
 * payload, and Apply hands a text to a component as a payload of one entry. The round trips load
 * into a second, fresh component, so what they check came from the text and not from calls on the
 * first. The text is compared whole, which fixes the key order as well as the values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/backbone/users/components/component_fixture.hpp"

using namespace ComponentFixture;
using Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial::TutorialComponentCreator;

namespace {

const std::string kStep = "5a7e0000-0000-4000-8000-000000000001";

class TutorialTest : public ::testing::Test {
protected:
    std::unique_ptr<TutorialComponent> Make() { return creator.Create<TutorialComponent>(); }
    static std::string Saved(const TutorialComponent& tutorial) { return tutorial.GetPayload().Peek(); }
    void Apply(TutorialComponent& tutorial, const std::string& text) {
        SerializableQueue<std::string> payload;
        payload.Enqueue(text);
        tutorial.SetPayload(payload, table);
    }

    TutorialComponentCreator creator;
    MainContentList table;
};

}  // namespace

TEST_F(TutorialTest, ANewTutorialIsNotStartedNotFinishedAndHasNoStep) {
    auto tutorial = Make();
    EXPECT_FALSE(tutorial->IsStarted().Value());
    EXPECT_FALSE(tutorial->IsFinished().Value());
    EXPECT_EQ(tutorial->LastStepId(), Id());
    EXPECT_EQ(Saved(*tutorial), "{\"isFinished\":false,\"isStarted\":false,\"lastStepId\":{\"_guid\":\"\"}}");
    // An absent step is written as an empty guid, so the text cannot tell the two apart: Id() goes
    // in and Id("") comes out.
    auto loaded = Make();
    Apply(*loaded, Saved(*tutorial));
    EXPECT_EQ(loaded->LastStepId(), Id(""));
    EXPECT_NE(loaded->LastStepId(), Id()) << "an empty step is not an absent one";
}

TEST_F(TutorialTest, FinishedBeforeStartedComesBackSo) {
    auto tutorial = Make();
    tutorial->MarkAsFinished();
    tutorial->SetLastStepId(Id(kStep));
    EXPECT_EQ(Saved(*tutorial),
              "{\"isFinished\":true,\"isStarted\":false,\"lastStepId\":{\"_guid\":\"" + kStep + "\"}}");
    auto loaded = Make();
    Apply(*loaded, Saved(*tutorial));
    EXPECT_TRUE(loaded->IsFinished().Value());
    EXPECT_FALSE(loaded->IsStarted().Value());
    EXPECT_EQ(loaded->LastStepId(), Id(kStep));
}

TEST_F(TutorialTest, MarkingStartedTwiceIsSetTwiceAndChangedOnce) {
    auto tutorial = Make();
    int sets = 0;
    int changes = 0;
    tutorial->IsStarted().ValueSet().Subscribe([&](const bool&) { ++sets; });
    tutorial->IsStarted().ValueChanged().Subscribe([&](const bool&) { ++changes; });
    tutorial->MarkAsStarted();
    tutorial->MarkAsStarted();
    // The second call writes true over true: ValueSet reports it, ValueChanged does not.
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tutorial->IsStarted().Value());
    EXPECT_FALSE(tutorial->IsFinished().Value());
}

TEST_F(TutorialTest, LoadingTellsTheFinishedCellFirstAndTheStartedCellWithTheStepInPlace) {
    auto tutorial = Make();
    std::vector<std::string> calls;
    // The two ValueSet handlers read the step at the moment of the call, which shows whether it
    // was already replaced when the cell reported.
    tutorial->IsFinished().ValueSet().Subscribe([&](const bool& value) {
        calls.push_back(std::string("finished set ") + (value ? "true" : "false") + ", step " +
                        tutorial->LastStepId().ToString());
    });
    tutorial->IsFinished().ValueChanged().Subscribe(
        [&](const bool&) { calls.push_back("finished changed"); });
    tutorial->IsStarted().ValueSet().Subscribe([&](const bool& value) {
        calls.push_back(std::string("started set ") + (value ? "true" : "false") + ", step " +
                        tutorial->LastStepId().ToString());
    });
    tutorial->IsStarted().ValueChanged().Subscribe([&](const bool&) { calls.push_back("started changed"); });
    Apply(*tutorial, "{\"isFinished\":true,\"isStarted\":true,\"lastStepId\":{\"_guid\":\"" + kStep + "\"}}");
    // Loading assigns finished, then the step, then started: the first report still sees the step
    // from before the load, here none, and the later one sees the new step. Within a cell the set
    // report precedes the changed one.
    EXPECT_EQ(calls, (std::vector<std::string>{"finished set true, step ", "finished changed",
                                               "started set true, step " + kStep, "started changed"}));
    // A loaded state may bring the flags back to false.
    calls.clear();
    Apply(*tutorial, "{\"isFinished\":false,\"isStarted\":true,\"lastStepId\":{\"_guid\":\"\"}}");
    EXPECT_FALSE(tutorial->IsFinished().Value());
    // Started was already true, so it is set without a changed report, and finished still sees
    // kStep from the first load.
    EXPECT_EQ(calls, (std::vector<std::string>{"finished set false, step " + kStep, "finished changed",
                                               "started set true, step "}));
}
