// The farm kept in the profile: the shipped farm started, played a little and quit, then
// started again on the same profile, with the wall clock set by hand.

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backbone/serializer/serializer.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/farm/farm_component.hpp"
#include "game/features/plant_slots/fruit_box.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_controller.hpp"
#include "game/items/fruit/fruit_creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/plants/plant_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "game/minigames/minigame_base.hpp"
#include "game/register_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/json/json.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/time/wall_clock.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Internal::Scripts::Characters::Character;
using Internal::Scripts::Farm::FarmComponent;
using Internal::Scripts::Fruit::FruitView;
using Internal::Scripts::Items::Plants::PlantView;
using Internal::Scripts::Items::Seedlings::SeedlingView;
using Internal::Scripts::PlantSlots::FruitBox;

// Seconds per frame, given to the game at each start. Play(0.5) therefore asks for about thirty
// frames and Play(kFrame) for a single one.
constexpr double kFrame = 1.0 / 60.0;
// Milliseconds, like the 30'000 of the "30 s away" case. The clock is set rather than left
// running, so the time between two starts is exactly what a test passes to Advance.
constexpr std::int64_t kStart = 1'800'000'000'000;
// Ids as text: the first two are compared with KindOf, the tree ids with a plant creator's Id().
// The same text also goes into the edited save as `_guid`.
const std::string kApple = "3c07c29f-97bb-5ee8-955a-49e26df14aff";
const std::string kOrange = "08c30656-22ac-5bfc-9467-04ffa8f98533";
const std::string kAppleTree = "d199aed7-b87e-5608-b245-3139845f99c1";
const std::string kGoldenPearTree = "aec702be-97b7-5b6a-a813-6a1cb937b252";

/// One start of the shipped game on the profile in `data`: the profile scene, then the farm.
/// Destroying it quits as the program does, which saves the profile.
class GameRun {
public:
    explicit GameRun(const std::string& data) : _game(data, kFrame) {
        _game.Context().Step();  // the first frame: restored before it
    }
    // The quit runs in the destructor's body, while _game and its scene still exist; the member
    // goes afterwards. A test that needs two starts puts the first in a block of its own, so that
    // its save is written before the second start reads the same folder.
    ~GameRun() { Scene().ApplicationQuit(); }

    Platform::Scene& Scene() { return _game.Scene(); }
    std::vector<std::string> Errors() { return _game.Context().Logs().Errors(); }
    void Play(double seconds) { _game.Context().RunFor(seconds); }

    // The name must belong to an object in the scene that carries a PlantSlot, since both lookups
    // are dereferenced at once. The slot itself may be bare: CurrentView() is null for EmptySlot
    // until something is planted there.
    PlantSlot& Slot(const char* name) { return *Scene().Find(name)->GetComponent<PlantSlot>(); }
    FruitBox& Box(const char* name) { return *Scene().Find(name)->GetComponent<FruitBox>(); }
    Character& Player() { return *Scene().FindComponent<Character>(); }
    Internal::Scripts::Characters::CharacterCurrentItem& Hand() { return *Player().CurrentItem(); }
    /// The fruit a slot's minigame drops.
    const Platform::TemplateRef<FruitView>& FruitOf(const char* slot) {
        // Reached through the slot's plant and that plant's minigame, so it is for slots that have
        // both, such as AppleSlot and OrangeSlot, and not for a bare bed.
        return Slot(slot).CurrentView()->Minigame()->GetFruitTemplate();
    }
    Platform::TemplateLibrary& Templates() { return _game.Templates(); }

private:
    OrchardlyTest::ShippedGame _game;
};

/// How many of a plant's fruit models are shown (active renderers on nodes named Fruit<N>).
int ShownFruit(const PlantView& plant) {
    int shown = 0;
    for (auto* renderer : plant.Owner().GetComponentsInChildren<Platform::MeshRenderer>()) {
        // Counts names such as Fruit1 or Fruit12. "Fruit" alone fails the size test and
        // "FruitBasket" the digit test. The size test also has to come first because name[5] is
        // read after it, and the cast is needed because std::isdigit accepts just the values an
        // unsigned char can hold, or EOF.
        const std::string& name = renderer->Owner().Name();
        if (name.size() > 5 && name.starts_with("Fruit") && std::isdigit(static_cast<unsigned char>(name[5])))
            ++shown;
    }
    return shown;
}

// A fruit's kind is its creator's id as text. Unlike a pointer to the creator, it can be compared
// between two starts of the game.
std::string KindOf(const FruitView& fruit) {
    return fruit.GetFruitCreator()->Id().ToString();
}

class KeptFarm : public ::testing::Test {
protected:
    // The wall clock is reached through static functions and so outlives a test: each test begins
    // at kStart, and the destructor puts the clock back to 0 for whatever runs next.
    KeptFarm() { Platform::WallClock::Set(kStart); }
    ~KeptFarm() override { Platform::WallClock::Set(0); }

    std::unique_ptr<GameRun> Start() { return std::make_unique<GameRun>(data.Path()); }

    // The runs are locals of a test body and are destroyed before the fixture, so the save made at
    // quit still finds its folder.
    KestrelTest::TempFolder data;
};

}  // namespace

// Plants the tree the way a player does: the seedling goes into the hand and the slot's Interact
// uses it up. The second start then checks both sides of that step, the tree in the bed by its
// creator's id and the hand with nothing in it.
TEST_F(KeptFarm, APlantedGoldenPearTreeIsThereAfterARestartAndHarvestable) {
    {
        auto run = Start();
        const Platform::SceneObject* tree = run->Templates().Find("GoldenPearTreePlant");
        ASSERT_NE(tree, nullptr);
        SeedlingView& seedling =
            run->Templates().Get<SeedlingView>("GoldenPearSeedling").Instantiate(run->Scene());
        // The assigned template decides what will grow, so it is set before the seedling is taken
        // and planted.
        seedling.AssignPlantInstance(Platform::TemplateRef<>("GoldenPearTreePlant", tree));
        run->Hand().Take(seedling.Owner());
        ASSERT_TRUE(run->Slot("EmptySlot").CanInteractWith(&run->Player()));
        run->Slot("EmptySlot").Interact(&run->Player());
        run->Play(0.5);
        ASSERT_NE(run->Slot("EmptySlot").CurrentView(), nullptr);
        // The text after << is evaluated only when the expectation fails, so front() is not called
        // on an empty list. Errors() returns a new vector at each call; the temporary lives until
        // the end of the statement, long enough for front() to be printed.
        EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
    }
    auto run = Start();
    PlantView* tree = run->Slot("EmptySlot").CurrentView();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Creator()->Id().ToString(), kGoldenPearTree);
    // Nothing was harvested before the quit, so the tree has to come back grown, with no countdown
    // running.
    EXPECT_FALSE(tree->IsCooldown());
    EXPECT_TRUE(tree->CanInteractWith(&run->Player()));
    EXPECT_FALSE(run->Hand().HasCurrent());
    // The other beds keep the plants the scene gives them.
    EXPECT_EQ(run->Slot("AppleSlot").CurrentView()->Creator()->Id().ToString(), kAppleTree);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// Each case saves a countdown of 70 - 10 = 60 s, moves the clock and starts again. Time away is
// taken off when it is positive: 30 s leaves 30. An hour backwards leaves the 60 as they were
// instead of adding 3600. Ten days is far more than 60 s, so the tree is back to grown and there
// is no timer to compare.
TEST_F(KeptFarm, ACountdownGoesOnByTheWallClockTimeAwayAndNeverGrows) {
    struct Case {
        const char* what;
        std::int64_t awayMilliseconds;
        bool regrowing;
        float left;  // seconds, when regrowing
    };
    const Case cases[] = {
        {"30 s away", 30'000, true, 30.0f},               // 70 - 10 played - 30 away
        {"clock back an hour", -3'600'000, true, 60.0f},  // no time away: never above 01:10
        {"ten days away", 10LL * 24 * 3'600'000, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case: in the fixture's `data`, the next case would start from the farm
        // the last one saved.
        KestrelTest::TempFolder folder;
        // The case before has moved the clock, so it is put back before the first start.
        Platform::WallClock::Set(kStart);
        {
            GameRun run(folder.Path());
            // A harvest's end: the apple tree regrows for its full 70 s.
            run.Slot("AppleSlot").CurrentView()->ResumeRegrowth(70.0f);
            run.Play(10.0);
        }
        // Has to fall between the two runs: after the block's end, where the quit stores the
        // countdown with its time, and before the next start works out how long the game was away.
        Platform::WallClock::Advance(c.awayMilliseconds);
        GameRun run(folder.Path());
        PlantView& tree = *run.Slot("AppleSlot").CurrentView();
        EXPECT_EQ(tree.IsCooldown(), c.regrowing);
        // A regrowing tree comes back bare; a grown one with its eight apples.
        EXPECT_EQ(ShownFruit(tree), c.regrowing ? 0 : 8);
        if (c.regrowing) {
            // The start has already played a frame, which takes about 0.017 s off the timer; the
            // tolerance of 0.05 leaves room for that.
            EXPECT_NEAR(tree.Timer(), c.left, 0.05f);
            EXPECT_LE(tree.Timer(), 70.0f);
        }
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
}

// An orange goes into the apple bed's crate ahead of two apples. With three apples the order could
// not be told from the kinds; with the orange first, a reversed or shuffled restore shows.
TEST_F(KeptFarm, CrateFruitsComeBackInOrderAndTheOldestComesOutFirst) {
    {
        auto run = Start();
        run->Box("AppleBox").SpawnFruit(run->FruitOf("OrangeSlot"), 1);
        // This wait keeps the two calls apart so that the orange is in before the apples. The
        // longer one below gives two apples time to land, and the size check makes sure that all
        // three are in the crate before the quit.
        run->Play(0.6);
        run->Box("AppleBox").SpawnFruit(run->FruitOf("AppleSlot"), 2);
        run->Play(1.5);
        ASSERT_EQ(run->Box("AppleBox").InBoxFruits.size(), 3u);
    }
    auto run = Start();
    FruitBox& box = run->Box("AppleBox");
    ASSERT_EQ(box.InBoxFruits.size(), 3u);
    EXPECT_EQ(KindOf(*box.InBoxFruits[0].Get()), kOrange);
    EXPECT_EQ(KindOf(*box.InBoxFruits[1].Get()), kApple);
    EXPECT_EQ(KindOf(*box.InBoxFruits[2].Get()), kApple);
    // A fruit is kept with the crate it lies in, not sorted by kind: the orange from the apple
    // bed's crate must not turn up here.
    EXPECT_TRUE(run->Box("OrangeBox").InBoxFruits.empty());
    ASSERT_TRUE(box.CanInteractWith(&run->Player()));
    // The hand is read straight after this call with no frame in between, so the crate has to hand
    // the fruit over and shorten its list within Interact.
    box.Interact(&run->Player());
    FruitView* taken = nullptr;
    ASSERT_TRUE(run->Hand().TryGetFruit(taken));
    EXPECT_EQ(KindOf(*taken), kOrange);
    EXPECT_EQ(box.InBoxFruits.size(), 2u);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(KeptFarm, ACarriedSlicedOrangeIsStillSliced) {
    {
        auto run = Start();
        FruitView& orange = run->FruitOf("OrangeSlot").Instantiate(run->Scene());
        // Slicing does not change the kind: a sliced orange still has the id kOrange. The record
        // keeps a separate flag beside the id, and the second start has to bring back both.
        orange.SetRefinedView();
        run->Hand().Take(orange.Owner());
        run->Play(0.1);
    }
    auto run = Start();
    FruitView* carried = nullptr;
    ASSERT_TRUE(run->Hand().TryGetFruit(carried));
    EXPECT_EQ(KindOf(*carried), kOrange);
    EXPECT_TRUE(carried->isRefine);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// Expects five error lines, four for slots and one for a fruit in a crate, while the valid slot
// and the valid fruit standing beside them are still restored.
TEST_F(KeptFarm, EachBadEntryIsDroppedWithOneErrorLineAndTheRestRestores) {
    { auto run = Start(); }
    // The saved farm, edited: one good slot and one bad entry of each kind.
    const std::string save = Platform::Files::Combine(data.Path(), "main.save");
    // The save holds JSON inside JSON text: the file's payload has the user as a string, and each
    // component's payload in it has that component's state as a string. Every level is parsed on
    // the way in and dumped again on the way out, the innermost first.
    Platform::Json file = Platform::ParseJson(Platform::Files::ReadAllText(save));
    Platform::Json user = Platform::ParseJson(file["payload"]["_items"][0].get<std::string>());
    // Shows that the farm's component was found. Without it, an id that no longer matches would
    // leave the save as it was, and the test would fail later for a reason hard to see.
    bool edited = false;
    for (auto& component : user["componentStates"]) {
        // Picks out the farm's component by its id. The others stay as the first run saved them,
        // and `user` serves further down as the reference for them.
        if (component["id"]["_guid"] != "d5513226-30d8-4e45-bf9f-8cfb5cf07dc5") continue;
        Platform::Json farm = Platform::ParseJson(component["payload"]["_items"][0].get<std::string>());
        // storedAt is kStart, which is also the clock's time at the next start. No time away is
        // taken off, so the 30 s of the good entry come back as 30.
        auto slot = [](const std::string& id, const std::string& plant, double left) {
            return Platform::Json{{"slotId", id},
                                  {"plantId", {{"_guid", plant}}},
                                  {"remainingSeconds", left},
                                  {"storedAt", kStart}};
        };
        // The good entry stands last, behind four bad ones, so it is restored only if a dropped
        // entry does not end the reading of the list. The 1e6 seconds are more than eleven days.
        farm["slots"] = Platform::Json::array({
            slot("NoSuchSlot", kAppleTree, 10),                                  // no such slot
            slot("OrangeSlot", "00000000-0000-4000-8000-000000000000", 10),      // no such plant
            slot("StrawberrySlot", "8cfde8d0-84e0-545d-ab5a-902e3705174c", -5),  // negative time
            slot("EmptySlot", kGoldenPearTree, 1e6),                             // absurd time
            slot("AppleSlot", kAppleTree, 30),
        });
        // One crate with a real apple followed by a tree's id in the place of a fruit's. Just the
        // second is dropped, so the crate comes back with one fruit.
        farm["crates"] = Platform::Json::array(
            {{{"slotId", "AppleSlot"},
              {"fruits",
               Platform::Json::array({{{"fruitId", {{"_guid", kApple}}}, {"refined", false}},
                                      {{"fruitId", {{"_guid", kAppleTree}}}, {"refined", false}}})}}});
        component["payload"]["_items"][0] = Platform::DumpJson(farm);
        edited = true;
    }
    ASSERT_TRUE(edited);
    file["payload"]["_items"][0] = Platform::DumpJson(user);
    const std::string text = Platform::DumpJson(file);
    Platform::Files::WriteAllBytes(save, std::vector<std::uint8_t>(text.begin(), text.end()));

    auto run = Start();
    const std::vector<std::string> errors = run->Errors();
    // Has to be fatal: the loop below uses the number of errors to index `named`, which has five
    // entries.
    ASSERT_EQ(errors.size(), 5u) << ::testing::PrintToString(errors);
    // In the order in which the entries are read: the slots as listed above, then the crate's
    // fruit, whose line is recognised by the tree id it carries.
    const char* named[] = {"NoSuchSlot", "\"OrangeSlot\"", "\"StrawberrySlot\"", "\"EmptySlot\"",
                           kAppleTree.c_str()};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(named[i]), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("dropped"), std::string::npos) << errors[i];
    }
    // The good entries are restored; the dropped ones leave the scene's own farm.
    PlantView& apple = *run->Slot("AppleSlot").CurrentView();
    EXPECT_TRUE(apple.IsCooldown());
    EXPECT_NEAR(apple.Timer(), 30.0f, 0.05f);
    // The crate saved under the slot id AppleSlot is the scene's AppleBox.
    ASSERT_EQ(run->Box("AppleBox").InBoxFruits.size(), 1u);
    EXPECT_FALSE(run->Slot("OrangeSlot").CurrentView()->IsCooldown());
    EXPECT_FALSE(run->Slot("StrawberrySlot").CurrentView()->IsCooldown());
    EXPECT_EQ(run->Slot("EmptySlot").CurrentView(), nullptr);
    // The profile's other components are untouched: each holds the state the file gave it.
    auto* manager = run->Scene().FindComponent<Tavrin::Kestrel::Backbone::Users::UserManager>(true);
    ASSERT_NE(manager, nullptr);
    std::size_t compared = 0;
    for (const auto& component : manager->Carrier()->Current()->Components()) {
        // The farm is left out because its state was edited, and the entries dropped at the start
        // are no longer in it.
        if (dynamic_cast<FarmComponent*>(component.get())) continue;
        for (const auto& stored : user["componentStates"])
            if (stored["id"]["_guid"] == component->Id().ToString()) {
                Platform::Json now = Platform::Json::array();
                // The payload is taken out front to back into an array, so comparing it with the
                // stored `_items` checks the number and order of the entries as well as their
                // text.
                auto payload = component->GetPayload();
                while (payload.Count() > 0)
                    now.push_back(payload.Dequeue());
                EXPECT_EQ(now, stored["payload"]["_items"]) << component->Id().ToString();
                ++compared;
            }
    }
    // Every component but the farm must have met its stored state. One without a match would
    // otherwise pass through the loops without being compared.
    EXPECT_EQ(compared, manager->Carrier()->Current()->Components().size() - 1);
}

namespace {

/// The farm component's state text, as the profile's save writes it.
std::string FarmText(GameRun& run) {
    // Asks the running component, with no file involved, so a test can look at the record in
    // mid-game. Peek gives the first payload entry, the same one the edited save above treats as
    // the farm's text. Without a farm component the result is an empty string.
    auto* manager = run.Scene().FindComponent<Tavrin::Kestrel::Backbone::Users::UserManager>(true);
    for (const auto& component : manager->Carrier()->Current()->Components())
        if (dynamic_cast<FarmComponent*>(component.get())) return component->GetPayload().Peek();
    return {};
}

// The same record in typed form, for checks on single fields. Comparing the plain text is for
// asking whether anything at all has changed.
FarmComponent::FarmState FarmState(GameRun& run) {
    return ::Kestrel::Core::Backbone::Serializer::Deserialize<FarmComponent::FarmState>(FarmText(run));
}

}  // namespace

// What the autosave relies on: the record changes in the frame the farm changes, and holds still
// while nothing but the countdowns moves.
TEST_F(KeptFarm, TheRecordChangesWithTheFarmAndHoldsStillMeanwhile) {
    auto run = Start();
    std::string before = FarmText(*run);
    run->Slot("AppleSlot").CurrentView()->ResumeRegrowth(70.0f);
    // The record gets a single frame to take up the change.
    run->Play(kFrame);
    std::string regrowing = FarmText(*run);
    EXPECT_NE(regrowing, before);
    run->Play(5.0);
    // The tree has five seconds less to go by now, yet the text must be identical. That works
    // because the record holds the seconds left together with the time they were stored, which
    // stays valid as time passes; a value rewritten each frame would differ here.
    EXPECT_EQ(FarmText(*run), regrowing);

    run->Box("AppleBox").SpawnFruit(run->FruitOf("AppleSlot"), 1);
    run->Play(1.0);
    // The apple went into AppleBox, so this relies on the apple bed's crate being the first one in
    // the record.
    ASSERT_EQ(FarmState(*run).crates.front().fruits.size(), 1u);
    run->Box("AppleBox").Interact(&run->Player());
    run->Play(kFrame);
    // One snapshot for both ends of the move: the apple is out of the crate and in the hand within
    // the same record, neither lost nor counted twice.
    FarmComponent::FarmState taken = FarmState(*run);
    EXPECT_TRUE(taken.crates.front().fruits.empty());
    EXPECT_EQ(taken.hand.kind, "fruit");
    EXPECT_EQ(taken.hand.fruit.fruitId.ToString(), kApple);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// A station or minigame holds the stage (the follow camera off): what it took from the hand is
// still kept as carried, so a quit in the middle gives it back.
TEST_F(KeptFarm, WhileTheStageIsTakenTheFarmFromBeforeIsKept) {
    {
        auto run = Start();
        FruitView& apple = run->FruitOf("AppleSlot").Instantiate(run->Scene());
        run->Hand().Take(apple.Owner());
        // A frame with the apple in hand and the camera still on, so that the record takes the
        // apple up before it is held.
        run->Play(kFrame);
        auto* camera = run->Scene().FindComponent<::CameraMovement>(true);
        ASSERT_NE(camera, nullptr);
        // Stands in for a station or minigame. From here on the record must stop following the
        // hand.
        camera->SetEnabled(false);
        // Does what a station does with the fruit it takes: the hand lets go first, then the
        // object is destroyed. The record still has to say "fruit" a second later, and the quit at
        // the end of the block has to save it that way.
        run->Hand().Current.SetValue(Platform::Ref<Platform::SceneObject>());
        run->Scene().Destroy(apple.Owner());
        run->Play(1.0);
        EXPECT_EQ(FarmState(*run).hand.kind, "fruit");
    }
    auto run = Start();
    FruitView* carried = nullptr;
    ASSERT_TRUE(run->Hand().TryGetFruit(carried));
    EXPECT_EQ(KindOf(*carried), kApple);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

// Time between pause and resume must come off the countdown once. Frames that run meanwhile have
// already taken their share, so resuming subtracts just the rest: with 5 s played out of 20 on the
// clock, 70 - 5 - 15 = 50, the same as when no frame ran.
TEST_F(KeptFarm, APauseCountsItsWallClockTimeIntoTheCountdowns) {
    struct Case {
        const char* what;
        double playedWhilePaused;  // a minimised window may go on drawing
        float left;
    };
    const Case cases[] = {
        {"the frame loop stood still", 0.0, 50.0f},  // 70 - 20 away
        {"frames ran meanwhile", 5.0, 50.0f},        // 70 - 5 played - 15 more away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KestrelTest::TempFolder folder;
        Platform::WallClock::Set(kStart);
        GameRun run(folder.Path());
        PlantView& tree = *run.Slot("AppleSlot").CurrentView();
        tree.ResumeRegrowth(70.0f);
        run.Scene().ApplicationPause(true);
        if (c.playedWhilePaused > 0.0) run.Play(c.playedWhilePaused);
        // Playing does not move the wall clock, so these 20 s are the whole length of the pause,
        // with the 5 s played counted in them.
        Platform::WallClock::Advance(20'000);
        run.Scene().ApplicationPause(false);
        EXPECT_NEAR(tree.Timer(), c.left, 0.05f);
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
}

// Needs no scene or profile: a state built by hand is described line by line, first the slots,
// then the crates, the hand and the pot.
TEST(KeptFarmNames, TheRecordReadsAsSlotsCratesHandAndPot) {
    FarmComponent::FarmState state;
    FarmComponent::SlotState apple;
    apple.slotId = "AppleSlot";
    apple.plantId = FarmComponent::Id("tree");
    // Must read 00:30: part of a second counts as a whole one, where rounding to the nearest would
    // give 00:29.
    apple.remainingSeconds = 29.2f;
    // Milliseconds, so 1000 is one second after the start of 1970.
    apple.storedAt = 1000;
    FarmComponent::SlotState empty;
    empty.slotId = "EmptySlot";
    empty.plantId = FarmComponent::Id(std::string());
    state.slots = {apple, empty};
    FarmComponent::FruitState orange{FarmComponent::Id("orange"), true};
    FarmComponent::FruitState plain{FarmComponent::Id("apple"), false};
    state.crates = {{"AppleSlot", {plain, orange}}};
    state.hand.kind = FarmComponent::kHandFruit;
    state.hand.fruit = orange;
    // Describe asks the caller for the name of an id. The brackets added here make it visible in
    // the expected lines where a name was looked up.
    std::vector<std::string> lines =
        FarmComponent::Describe(state, [](const FarmComponent::Id& id) { return "<" + id.ToString() + ">"; });
    EXPECT_EQ(lines,
              (std::vector<std::string>{"AppleSlot: <tree>, 00:30 left at 1970-01-01 00:00:01 UTC",
                                        "EmptySlot: no plant", "AppleSlot crate: <apple>, <orange> (sliced)",
                                        "hand: <orange> (sliced)", "pot: empty"}));
}

// Torn down, the farm goes piece by piece; a save in the middle keeps the farm as it was whole.
TEST_F(KeptFarm, AFarmHalfTornDownIsNotWhatIsKept) {
    {
        auto run = Start();
        run->Box("AppleBox").SpawnFruit(run->FruitOf("AppleSlot"), 1);
        // Time for the apple to land and to enter the record while the farm is still whole.
        run->Play(1.0);
        run->Scene().Destroy(*run->Scene().Find("AppleBox"));
        run->Scene().Destroy(run->Player().Owner());
        // Quits with the crate and the player already gone. The destructor quits once more at the
        // end of the block, so neither save may replace the record of the whole farm.
        run->Scene().ApplicationQuit();
    }
    auto run = Start();
    ASSERT_EQ(run->Box("AppleBox").InBoxFruits.size(), 1u);
    EXPECT_EQ(KindOf(*run->Box("AppleBox").InBoxFruits[0].Get()), kApple);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}

TEST_F(KeptFarm, ThePotsFruitAndACarriedPipetteComeBack) {
    // Three different channel values, so that a swapped pair would show. Quarters are exact in
    // binary, which lets the colour be compared with == after it has been through the save.
    const Platform::Color mix{0.25f, 0.5f, 0.75f, 1.0f};
    {
        auto run = Start();
        auto& pot =
            *run->Scene().Find("Pot")->GetComponent<Internal::Scripts::Features::Pot::PotController>();
        FruitView& apple = run->FruitOf("AppleSlot").Instantiate(run->Scene());
        run->Hand().Take(apple.Owner());
        ASSERT_TRUE(pot.CanInteractWith(&run->Player()));
        // The pot takes the apple out of the hand, which leaves the hand free for the pipette
        // further down.
        pot.Interact(&run->Player());
        run->Play(0.5);
        ASSERT_EQ(pot.CurrentFruits().size(), 1u);
        auto& pipette = run->Templates()
                            .Get<Internal::Scripts::Features::Pot::PipetteInArm>("CarriedPipette")
                            .Instantiate(run->Scene());
        // The second argument is the win flag, read back through GetWin after the restart along
        // with the colour.
        pipette.Initialize(mix, true);
        run->Hand().Take(pipette.Owner());
        run->Play(0.1);
    }
    auto run = Start();
    auto& pot = *run->Scene().Find("Pot")->GetComponent<Internal::Scripts::Features::Pot::PotController>();
    ASSERT_EQ(pot.CurrentFruits().size(), 1u);
    EXPECT_EQ(KindOf(*pot.CurrentFruits()[0].Get()), kApple);
    Internal::Scripts::Features::Pot::PipetteInArm* carried = nullptr;
    ASSERT_TRUE(run->Hand().TryGetPipetteInArm(carried));
    EXPECT_TRUE(carried->GetWin());
    EXPECT_EQ(carried->GetColor(), mix);
    EXPECT_TRUE(run->Errors().empty()) << run->Errors().front();
}
