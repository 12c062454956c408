/*
 * Plays the tutorial through the real farm and checks the hint, the marker and the saved progress
 * at each step. Steps end either through play (walking, tapping, planting) or by raising the event
 * the step waits for, and a frame then lets the guide move on. Restarts are made by destroying the
 * fixture, which saves the profile, and starting another on the same folder. The accessors look
 * objects up afresh, so they work after a restart, while references taken earlier do not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/tutorial/tutorial_guide.hpp"
#include "game/tutorial/tutorial_marker.hpp"
#include "game/tutorial/tutorial_steps.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/game/support/profile_play_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace OrchardlyTest;
using Orchardly::Game::Tutorial::TutorialGuide;
using Orchardly::Game::Tutorial::TutorialMarker;
using Orchardly::Game::Tutorial::TutorialSteps;
using Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial::TutorialComponent;

namespace {

// In step order, so an index here equals the index of the step: kHints[3] is the hint while step 3
// is current.
const std::vector<std::string> kHints = {
    "Walk to the apple tree",
    "Tap the apple tree to harvest it",
    "Take an apple from the box",
    "Now harvest the orange tree",
    "Slice an orange in the slicing machine",
    "Put the apple and the orange slices in the pot",
    "Stir the pot clockwise",
    "Take the pipette to the experiment table",
    "Plant the seedling in the empty bed",
};

class TutorialGuideTest : public ::testing::Test {
protected:
    // The fixture is built on demand, so one test can run several sessions on the same data
    // folder.
    void Start() { play.emplace(data.Path()); }
    ProfilePlayFixture& Play() { return *play; }
    TutorialGuide& Guide() { return *Play().GetScene().FindComponent<TutorialGuide>(); }
    TutorialMarker& Marker() { return *Play().GetScene().FindComponent<TutorialMarker>(); }
    TutorialComponent& Progress() { return Play().Component<TutorialComponent>(); }
    const TutorialSteps& Steps() { return *Play().Assets().First<TutorialSteps>(); }
    std::string Hint() { return Play().TextAt("Canvas/Tutorial/Hint/Text"); }
    // Judged by the alpha, because a hidden hint may still hold its last text.
    bool HintShown() {
        return Play().GetScene().Find("Canvas/Tutorial/Hint")->GetComponent<Platform::UiGroup>()->Alpha() >
               0.0f;
    }
    /// Raises the event that ends a step, as its station will once it is in the farm.
    void RaiseEndOf(std::size_t step) {
        // `at` throws for an index past the last step, so a wrong step number cannot pass
        // unnoticed.
        Steps().Steps().at(step).completedBy->Raise();
        Play().Input().Frames(1);
    }

    /// Records the hint whenever it changes.
    void Note(std::vector<std::string>& seen) {
        const std::string hint = HintShown() ? Hint() : std::string("(none)");
        // Repeats in a row are dropped, so tests may call this as often as they like and the list
        // holds changes only. A hint that came back later would be listed again and break the
        // comparison.
        if (seen.empty() || seen.back() != hint) seen.push_back(hint);
    }
    void Harvest(const std::string& slot, std::vector<std::string>& seen) {
        Play().WalkTo(slot);
        Note(seen);
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(Play().Input().TapButton("TimerInteractionButton"));
        auto& plant = *Play().GetScene().Find(slot)->GetComponent<PlantSlot>()->CurrentView();
        // Waits up to 200 frames, or 4 s, for a minigame that takes 1 s. The cooldown is the sign
        // that the harvest is over.
        for (int frame = 0; frame < 200 && !plant.IsCooldown(); ++frame)
            Play().Input().Frames(1);
        ASSERT_TRUE(plant.IsCooldown());
        Note(seen);
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    void ExpectNoErrors() { EXPECT_TRUE(Play().Logs().Errors().empty()) << Play().Logs().Errors().front(); }

    // Declared before `play` so that it is destroyed after it: the fixture still saves the profile
    // into this folder as it goes.
    KestrelTest::TempFolder data;
    std::optional<ProfilePlayFixture> play;
};

}  // namespace

TEST_F(TutorialGuideTest, AScriptedFirstRunShowsTheHintsInOrderWithTheMarkerOverEachStationAndFinishes) {
    Start();
    ASSERT_TRUE(Guide().IsRunning());
    EXPECT_TRUE(Progress().IsStarted().Value());
    std::vector<std::string> seen;
    std::vector<std::string> marked;
    auto noteMarker = [&] {
        Platform::Transform* target = Marker().Target();
        // A marker that has a target but is not shown counts as none.
        marked.push_back(target && Marker().IsShown() ? target->Owner().Name() : "(none)");
    };
    // The first hint is noted before walking; Harvest then notes the second on arrival, because
    // reaching the tree already ends step 0.
    Note(seen);
    Play().Input().Frames(1);
    noteMarker();

    // Walk to the apple tree and harvest it.
    Harvest("AppleSlot", seen);
    // Take a fruit from its box.
    auto& box = *Play().GetScene().Find("AppleBox")->GetComponent<Internal::Scripts::PlantSlots::FruitBox>();
    // Gives the harvested fruits time to land in the box; the tree's minigame reports 3.
    Play().Context().RunFor(1.1);
    ASSERT_EQ(box.InBoxFruits.size(), 3u);
    noteMarker();
    Play().WalkTo("AppleBox");
    ASSERT_TRUE(Play().Input().TapButton("CommonInteractionButton"));
    ASSERT_TRUE(Play().Hand().HasFruitInHand());
    Play().Input().Frames(1);
    Note(seen);
    noteMarker();
    // Harvest the orange tree.
    Harvest("OrangeSlot", seen);
    noteMarker();
    // The slicing machine, the pot and the table are not in the farm yet: their events are
    // raised here as those stations will raise them.
    for (std::size_t step = 4; step <= 6; ++step) {
        RaiseEndOf(step);
        Note(seen);
        noteMarker();
    }
    // The experiment table hands out a seedling (the test stands in for it); the empty bed
    // takes it.
    RaiseEndOf(7);
    Note(seen);
    noteMarker();
    auto& seedling = Play().Templates().Get("TestSeedling").Instantiate(Play().GetScene());
    // The seedling carries the template of the plant it grows into, which the bed needs for
    // planting.
    seedling.GetComponent<Internal::Scripts::Items::Seedlings::SeedlingView>()->AssignPlantInstance(
        Play().Templates().Get("TestPlant"));
    Play().Hand().Take(seedling);
    auto& bed = *Play().GetScene().Find("EmptySlot")->GetComponent<PlantSlot>();
    Play().WalkTo("EmptySlot");
    // The bed offers its button only once the character is near with something to plant, so this
    // also checks the walk and the hand.
    ASSERT_NE(bed.LastUi(), nullptr);
    ASSERT_TRUE(Play().Input().Tap(*bed.LastUi()->Owner().GetComponent<Platform::Button>()));
    Play().Input().Frames(1);
    ASSERT_NE(bed.CurrentView(), nullptr);
    Note(seen);
    noteMarker();

    // All nine hints once each, then none when the last step is over.
    std::vector<std::string> expected = kHints;
    expected.push_back("(none)");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(marked, (std::vector<std::string>{"AppleSlot", "AppleBox", "OrangeSlot", "SlicingMachine",
                                                "Pot", "Pot", "ExperimentTable", "EmptySlot", "(none)"}));
    EXPECT_FALSE(Guide().IsRunning());
    EXPECT_TRUE(Progress().IsFinished().Value());
    EXPECT_EQ(Progress().LastStepId(), Steps().Steps().back().id);
    ExpectNoErrors();

    // A finished tutorial never shows again.
    play.reset();
    Start();
    Play().Input().Frames(2);
    EXPECT_FALSE(Guide().IsRunning());
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(Marker().IsShown());
    // Raises the event of the first step to show that a finished guide no longer reacts to it.
    Steps().Steps().front().completedBy->Raise();
    EXPECT_FALSE(Guide().IsRunning());
    ExpectNoErrors();
}

TEST_F(TutorialGuideTest, ARestartAfterTheFourthStepBeganResumesAtTheFourthStep) {
    Start();
    // Ends steps 0, 1 and 2 by their events alone, with no walking, which makes step 3 the current
    // one.
    for (std::size_t step = 0; step < 3; ++step)
        RaiseEndOf(step);
    ASSERT_EQ(Guide().CurrentStepIndex(), 3u);
    EXPECT_EQ(Hint(), kHints[3]);

    play.reset();  // quits: the profile is saved
    Start();
    EXPECT_EQ(Guide().CurrentStepIndex(), 3u);
    EXPECT_EQ(Hint(), kHints[3]);
    EXPECT_TRUE(HintShown());
    // The marker has to be restored along with the hint, on the new scene's object.
    EXPECT_EQ(Marker().Target(), &Play().GetScene().Find("OrangeSlot")->GetTransform());
    // The steps before it are over: their events change nothing.
    RaiseEndOf(0);
    EXPECT_EQ(Guide().CurrentStepIndex(), 3u);
    // The resumed step still listens for its own event, so the tutorial can go on from here.
    RaiseEndOf(3);
    EXPECT_EQ(Hint(), kHints[4]);
    ExpectNoErrors();
}

TEST_F(TutorialGuideTest, ARememberedStepThatNamesNoStepStartsTheTutorialOverWithOneInfoLine) {
    Start();
    RaiseEndOf(0);
    RaiseEndOf(1);
    // Stores a well-formed id that belongs to no step, as if the saved step had since been removed
    // from the list.
    Progress().SetLastStepId(
        Tavrin::Kestrel::Backbone::Identifiers::Id("0badf00d-0000-4000-8000-000000000000"));
    play.reset();
    Start();
    EXPECT_EQ(Guide().CurrentStepIndex(), 0u);
    EXPECT_EQ(Hint(), kHints[0]);
    // The unknown id is replaced in the progress, so the next start would find a valid step.
    EXPECT_EQ(Progress().LastStepId(), Steps().Steps().front().id);
    ExpectNoErrors();
    const std::vector<std::string> infos = Play().Logs().Infos();
    // Exactly one line: the new session's log starts empty, so a repeated notice or any other info
    // message fails here.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("\"0badf00d-0000-4000-8000-000000000000\" is not a step of"), std::string::npos)
        << infos[0];
    EXPECT_NE(infos[0].find("starts again at its first step"), std::string::npos) << infos[0];
}
