/*
 * Plays two visits to the experiment table, one with a winning pipette and one with a losing one,
 * and checks what happens against the clock. StationsFixture supplies the farm, the character and
 * the tap, while an EventRecorder notes when the pipette-used event is raised. Times are measured
 * from the tap of the visit: the sound comes first, then the event, the verdict and the return of
 * control. Both visits share one farm, so the second relies on the table having been put back
 * after the first.
 */
#include <gtest/gtest.h>

#include "game/features/experemental/experemental.hpp"
#include "game/features/pot/pipette.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/particles/particle_effect.hpp"
#include "tests/game/features/event_recorder.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Features::Pot::PipetteInArm;
using Internal::Scripts::Items::Seedlings::SeedlingView;

namespace {

constexpr glm::vec2 kTowardsTable{1.0f, 0.0f};

Platform::ParticleEffect& Effect(StationsFixture& farm, const char* path) {
    return *farm.GetScene().Find(path)->GetComponent<Platform::ParticleEffect>();
}

// Find has to return inactive objects too, since hidden specimen parts are looked up through here.
bool Active(StationsFixture& farm, const char* path) {
    return farm.GetScene().Find(path)->ActiveSelf();
}

// When the character is given back after the tap, by the table's beats and the pipette's drop.
double ControlBackByBeats() {
    using Table = Internal::Scripts::Features::Experemental::Experemental::Beats;
    using Drop = Internal::Scripts::Features::Pot::Pipette::Beats;
    // The beats of both classes run one after another, so the total is their plain sum. The test
    // compares the measured time with this sum and with a literal 6.3 s, each within 0.05 s, so
    // the constants and the scene can't drift apart unnoticed.
    return Table::kMoveIn + Drop::kToSpecimen + Drop::kSqueeze + Drop::kDropFall + Table::kDropToVerdict +
           Table::kVerdict;
}

}  // namespace

TEST(ExperementalTest, AWinningPipetteGrowsTheSeedlingAndALosingOneWithers) {
    StationsFixture farm;
    EventRecorder used(farm.GetScene(), farm.Assets(), EventGuids::kPipetteUsed);
    // One walk serves both visits; the character isn't steered again.
    farm.Walk(kTowardsTable);
    std::size_t visits = 0;
    struct Case {
        Platform::Color color;
        bool win;
    };
    // Two visits with differently coloured pipettes: the drops take each one's colour.
    for (const Case& c : {Case{{0.9f, 0.2f, 0.1f, 1.0f}, true}, Case{{0.1f, 0.3f, 0.9f, 1.0f}, false}}) {
        const char* visit = c.win ? "win" : "loss";
        Platform::SceneObject& carried =
            farm.GetScene().Instantiate(*farm.Templates().Get("CarriedPipette").Root());
        carried.GetComponent<PipetteInArm>()->Initialize(c.color, c.win);
        farm.Give(carried);
        farm.Context().Step();
        ASSERT_TRUE(farm.Input().TapButton("CommonInteractionButton")) << visit;
        const double tapped = farm.Now();
        EXPECT_FALSE(farm.Hand().HasCurrent()) << visit;
        // Read straight after the tap, so the effects must take the colour during the interaction
        // and not when the drop falls.
        EXPECT_EQ(Effect(farm, "TableStation/Drips").StartColor(), c.color) << visit;
        EXPECT_EQ(Effect(farm, "TableStation/DropSplash").StartColor(), c.color) << visit;

        auto& sound = *farm.GetScene().Find("TableStation/Sound")->GetComponent<Platform::AudioSource>();
        // Brackets the start of the sound: still silent 2.86 s after the tap, playing at 2.94 s.
        farm.Context().RunFor(2.86);
        EXPECT_FALSE(sound.IsPlaying()) << visit;
        farm.Context().RunFor(0.08);
        EXPECT_TRUE(sound.IsPlaying()) << visit << ": the drop sound, 1.9 s after the pipette shows";
        // The recorder counts across visits: 0 is expected here on the first and 1 on the second.
        EXPECT_EQ(used.Count(), visits) << visit << ": the drop isn't out yet";
        ++visits;

        // Runs on to 4.36 s after the tap, however long the steps so far took. From 2.94 s that is
        // another 1.42 s, well past the event at 3.3 s.
        farm.Context().RunFor(4.36 - (farm.Now() - tapped));
        ASSERT_EQ(used.Count(), visits) << visit << ": raised once, as the drop is out";
        EXPECT_NEAR(used.Times().back() - tapped, 3.3, 0.05) << visit;
        EXPECT_FALSE(Active(farm, "TableStation/Specimen/Start")) << visit;
        EXPECT_EQ(Active(farm, "TableStation/Specimen/Win"), c.win) << visit;
        EXPECT_EQ(Active(farm, "TableStation/Specimen/Los"), !c.win) << visit;
        EXPECT_EQ(Effect(farm, "TableStation/WinSparkles").IsPlaying(), c.win) << visit;
        EXPECT_EQ(Effect(farm, "TableStation/LossSmoke").IsPlaying(), !c.win) << visit;
        EXPECT_TRUE(farm.Emojis().EmojiShow) << visit;
        EXPECT_EQ(Effect(farm, "Emojis/Happy").IsPlaying(), c.win) << visit;
        EXPECT_EQ(Effect(farm, "Emojis/Cry").IsPlaying(), !c.win) << visit;

        // The camera following again marks the return of control; the 4 s limit keeps a stuck
        // sequence from running forever.
        farm.StepUntil([&] { return farm.CameraFollow().Enabled(); }, 4.0);
        EXPECT_NEAR(farm.Now() - tapped, 6.3, 0.05) << visit;
        EXPECT_NEAR(farm.Now() - tapped, ControlBackByBeats(), 0.05) << visit << ": the beats are the scene";
        SeedlingView* seedling = nullptr;
        // A loss must hand out nothing, so the pointer is only used on a win.
        EXPECT_EQ(farm.Hand().TryGetSeedlingView(seedling), c.win) << visit;
        if (c.win) {
            ASSERT_NE(seedling, nullptr);
            EXPECT_EQ(seedling->Plant().Name(), "SeedlingCarried");
            EXPECT_TRUE(farm.GetCharacter().GetComponent<Platform::Animator>()->GetBool("Take"));
            // The hand has to be free again before the next visit gives the character a pipette.
            farm.GetScene().Destroy(seedling->Owner());
        }
        EXPECT_TRUE(Active(farm, "TableStation/Specimen/Start")) << visit << ": ready for the next pipette";
        EXPECT_FALSE(Active(farm, "TableStation/Specimen/Win")) << visit;
        EXPECT_FALSE(Active(farm, "TableStation/Specimen/Los")) << visit;
        EXPECT_FALSE(Active(farm, "TableStation/Pipette")) << visit;
        farm.Context().RunFor(1.5);
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
