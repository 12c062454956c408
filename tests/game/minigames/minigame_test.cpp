/*
 * Checks what the minigames share: the base's start and finish, the emoji show, the camera shake,
 * and the staging helpers that move the camera, fade the character and take over the stage. Each
 * test builds its own farm, calls the code directly, then runs the farm's context for a chosen
 * time and looks at the state on both sides of a deadline. Tests that follow the camera's position
 * first switch off or destroy the follow component, or let the takeover do it, so that it doesn't
 * steer the same transform. Many end by requiring an empty error log, which catches trouble that
 * no return value shows.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/minigames/camera_shaker.hpp"
#include "game/minigames/staging.hpp"
#include "game/ui/emoji/emoji_manager.hpp"
#include "platform/async/task.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Features::CameraShaker;
namespace Staging = Internal::Scripts::MiniGames::Staging;

namespace {

// The provider, fruit count and play time are set while the build scope is open; it closes on
// return. The seconds are the time from StartGame to the report, and fruits is the count reported.
// The returned game belongs to the farm's scene, so it must not be used after the farm is gone.
TestMinigame& AddMinigame(FarmFixture& farm, int fruits, float seconds) {
    auto& scene = farm.GetScene();
    auto& object = scene.CreateObject("Minigame");
    Platform::Scene::BuildScope build(scene);
    auto& game = object.AddComponent<TestMinigame>();
    game.SetVisibilityControllerProvider(
        farm.Assets().Find<Internal::Scripts::UI::Provider::VisibilityControllerProvider>(
            "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f03"));
    game.SetFruitCount(fruits);
    game.SetPlaySeconds(seconds);
    return game;
}

}  // namespace

TEST(MinigameBaseTest, TakesTheCameraAndTheUiAndGivesThemBackAfterReporting) {
    FarmFixture farm;
    TestMinigame& game = AddMinigame(farm, 2, 1.0f);
    // Both start at values the test must see changed: -1 is no fruit count, and true would fail
    // the later check if the callback never ran.
    int reported = -1;
    bool uiBackWhenReported = true;
    game.StartGame(nullptr, [&](int count) {
        reported = count;
        uiBackWhenReported = farm.GetJoystick().Owner().ActiveSelf();
    });
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_EQ(game.resets, 1);
    EXPECT_FALSE(farm.CameraFollow().Enabled());
    EXPECT_FALSE(farm.GetJoystick().Owner().ActiveSelf());
    EXPECT_FALSE(farm.ButtonsContainer().Owner().ActiveSelf());
    farm.Context().RunFor(0.5);
    EXPECT_EQ(reported, -1);
    // 0.5 + 0.55 = 1.05 s, just past the 1.0 s of play, so the report has to fall between the two
    // checks.
    farm.Context().RunFor(0.55);
    EXPECT_EQ(reported, 2);
    EXPECT_FALSE(uiBackWhenReported) << "the callback runs before the base finish";
    EXPECT_FALSE(game.IsPlaying());
    EXPECT_TRUE(farm.CameraFollow().Enabled());
    EXPECT_TRUE(farm.GetJoystick().Owner().ActiveSelf());
    EXPECT_TRUE(farm.ButtonsContainer().Owner().ActiveSelf());
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(MinigameBaseTest, FinishWithoutACameraFollowLeavesTheCameraAndStillGivesTheUiBack) {
    FarmFixture farm;
    // Destroyed before the game is added, so neither its start nor its finish can find a follow
    // camera.
    farm.GetScene().Destroy(farm.CameraFollow());
    TestMinigame& game = AddMinigame(farm, 0, 0.2f);
    int reported = -1;
    game.StartGame(nullptr, [&](int count) { reported = count; });
    // Taken after the start, so the comparison below covers the play and the finish. A count of 0
    // still differs from the initial -1, which shows that the callback ran.
    glm::vec3 camera = farm.MainCamera().GetTransform().Position();
    farm.Context().RunFor(0.3);
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(game.IsPlaying());
    EXPECT_EQ(farm.MainCamera().GetTransform().Position(), camera);
    EXPECT_TRUE(farm.GetJoystick().Owner().ActiveSelf());
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

namespace {

// Calls only the base: it neither keeps nor calls the callback.
class BareMinigame : public Internal::Scripts::MiniGames::MinigameBase {};

}  // namespace

TEST(MinigameBaseTest, TheBaseStartNeverReportsAndRefusesAMissingUiBeforeChangingAnything) {
    FarmFixture farm;
    auto& object = farm.GetScene().CreateObject("Bare");
    auto& bare = object.AddComponent<BareMinigame>();
    // No provider is set yet, so the start throws. The next two checks show that it did so before
    // marking the game as playing or switching the follow camera off.
    EXPECT_THROW(bare.StartGame(nullptr, nullptr), Platform::NullReferenceException);
    EXPECT_FALSE(bare.IsPlaying());
    EXPECT_TRUE(farm.CameraFollow().Enabled());

    bare.SetVisibilityControllerProvider(
        farm.Assets().Find<Internal::Scripts::UI::Provider::VisibilityControllerProvider>(
            "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f03"));
    bool called = false;
    // The same component starts normally once it has a provider: the refused call left nothing
    // behind that blocks it. The base has no end of its own, so after 3 s the game is still
    // playing.
    bare.StartGame(nullptr, [&](int) { called = true; });
    farm.Context().RunFor(3.0);
    EXPECT_TRUE(bare.IsPlaying());
    EXPECT_FALSE(called);
    EXPECT_EQ(bare.GetCamera(), &farm.MainCamera());
}

namespace {

// A farm with one EmojiManager and the given number of effects. Both lists hold the same effects,
// so a happy and a cry request play the same one and a test can watch a single pointer. The
// pointers refer to components in the farm's scene and are valid as long as this struct lives.
struct EmojiScene {
    explicit EmojiScene(int effects) {
        auto& scene = farm.GetScene();
        auto& object = scene.CreateObject("Emoji");
        std::vector<Platform::Ref<Platform::ParticleEffect>> list;
        Platform::Scene::BuildScope build(scene);
        for (int i = 0; i < effects; ++i) {
            auto& effect =
                scene.CreateObject("Happy", &object.GetTransform()).AddComponent<Platform::ParticleEffect>();
            // A burst is over after about 0.3 s, 0.2 of duration plus 0.1 of lifetime, well before
            // the 2 s show ends, so a replay can be told from the first play.
            effect.SetDuration(0.2f);
            effect.SetLifetime(0.1f);
            effect.SetBurst(5);
            list.emplace_back(effect);
        }
        manager = &object.AddComponent<EmojiManager>();
        manager->SetHappyEmojies(list);
        manager->SetCryEmojies(list);
        // Inside the loop the name effect is a local reference; the member is set here and stays
        // null when no effects were asked for.
        if (!list.empty()) effect = list.front().Get();
    }
    FarmFixture farm;
    EmojiManager* manager = nullptr;
    Platform::ParticleEffect* effect = nullptr;
};

}  // namespace

// The first request comes at 0 s and the second at 1 s. The flag is still up at 1.98 s and down at
// 2 s, so the second request doesn't extend the show. The last check, at 3.5 s, lies past the 3 s
// at which a timer of the second request would have run out.
TEST(EmojiManagerTest, ASecondRequestPlaysAgainAndTheFirstRequestEndsTheShow) {
    EmojiScene emoji(1);
    emoji.manager->ShowHappyEmoji();
    EXPECT_TRUE(emoji.manager->EmojiShow);
    EXPECT_TRUE(emoji.effect->IsPlaying());
    emoji.farm.Context().RunFor(1.0);
    EXPECT_FALSE(emoji.effect->IsPlaying());  // its one-shot burst is over
    emoji.manager->ShowCryEmoji();
    EXPECT_TRUE(emoji.effect->IsPlaying());
    emoji.farm.Context().RunFor(0.98);
    EXPECT_TRUE(emoji.manager->EmojiShow);
    emoji.farm.Context().RunFor(0.02);  // 2 s after the first request
    EXPECT_FALSE(emoji.manager->EmojiShow);
    emoji.farm.Context().RunFor(1.5);
    EXPECT_FALSE(emoji.manager->EmojiShow);
    EXPECT_TRUE(emoji.farm.Logs().Errors().empty());
}

// An authored manager with an empty list stops its file's load naming file, object and field.
TEST(EmojiManagerTest, AnAuthoredEmptyListStopsTheLoadNamingTheField) {
    FarmFixture farm;
    // The first case writes an empty list, the second leaves the field out; both must be refused
    // with the same wording. In each case the other list, or the only one given, points at the
    // child "Fx" built below, so just one field is at fault.
    const std::pair<const char*, const char*> cases[] = {
        {R"("_cryEmojies":[],"_happyEmojies":["Emoji/Fx:ParticleEffect"])", "_cryEmojies"},
        {R"("_cryEmojies":["Emoji/Fx:ParticleEffect"])", "_happyEmojies"},
    };
    for (const auto& [fields, field] : cases) {
        const std::string text =
            std::string(R"({"objects":[{"name":"Emoji","components":[{"_type":"EmojiManager",)") + fields +
            R"(}],"children":[{"name":"Fx","components":[{"_type":"ParticleEffect"}]}]}]})";
        Platform::Scene scene;
        try {
            Platform::SceneLoader().Load(scene, "emoji.scene.json", text);
            // Reached only if Load returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "loaded with an empty " << field;
        } catch (const Platform::SceneLoadError& error) {
            const std::string expected =
                std::string("emoji.scene.json: object 'Emoji': component EmojiManager: field '") + field +
                "': holds no effect";
            // A substring search, so the message may carry more text around the file, object,
            // component and field.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        // A refused load must leave no half-built object in the scene.
        EXPECT_EQ(scene.Find("Emoji"), nullptr);
        scene.Teardown();
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

// One made in code is never loaded: showing from an empty list is refused, nothing plays.
TEST(EmojiManagerTest, ACodeMadeManagerWithAnEmptyListRefusesToShow) {
    EmojiScene emoji(0);
    EXPECT_THROW(emoji.manager->ShowHappyEmoji(), Platform::InvalidOperationException);
    // The refusal must not leave the flag raised, since no show has begun that would lower it.
    EXPECT_FALSE(emoji.manager->EmojiShow);
    EXPECT_TRUE(emoji.farm.Logs().Errors().empty());
}

TEST(CameraShakerTest, ShakesTheCameraAndBringsItBack) {
    FarmFixture farm;
    // The follow component is removed so that the distances below come from the shake alone.
    farm.GetScene().Destroy(farm.CameraFollow());
    // A fixed seed makes the random offsets the same in each run.
    Platform::Random::SetSeed(7);
    CameraShaker* shaker = CameraShaker::Instance(farm.GetScene());
    ASSERT_NE(shaker, nullptr);
    glm::vec3 start = shaker->GetTransform().Position();
    EXPECT_TRUE(CameraShaker::ShakeActiveCamera(farm.GetScene()));
    farm.Context().RunFor(0.1);
    EXPECT_GT(glm::distance(shaker->GetTransform().Position(), start), 0.0f);
    // 0.4 s after the start the shake is over and the camera must be back where it was, not merely
    // close to its last offset.
    farm.Context().RunFor(0.3);
    EXPECT_NEAR(glm::distance(shaker->GetTransform().Position(), start), 0.0f, 1e-5f);
}

TEST(CameraShakerTest, InstanceFindsTheNextShakerAfterTheCachedOneIsDestroyedAndNoneIsAnErrorLineOnly) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    CameraShaker* first = CameraShaker::Instance(scene);
    // A second shaker doesn't displace the one already found; it takes over once the first is
    // destroyed.
    auto& spare = scene.CreateObject("Spare").AddComponent<CameraShaker>();
    EXPECT_EQ(CameraShaker::Instance(scene), first);
    scene.Destroy(*first);
    EXPECT_EQ(CameraShaker::Instance(scene), &spare);
    scene.Destroy(spare);
    EXPECT_EQ(CameraShaker::Instance(scene), nullptr);
    EXPECT_FALSE(CameraShaker::ShakeActiveCamera(scene));
    // The null Instance and the failed shake together write one error line, and neither throws.
    EXPECT_EQ(farm.Logs().Errors().size(), 1u);
    EXPECT_TRUE(farm.Logs().HasError("No active CameraShaker"));
}

namespace {

// Logs "arrived" when the awaited move has really ended at the point, and "returned" after the way
// back. The parameters are references kept across the co_awaits, so the caller must keep the
// objects and the log alive until the task is done.
Platform::Task StageAndReturn(Platform::Component& owner, Platform::Transform& point,
                              std::vector<std::string>& log) {
    Platform::Scene& scene = owner.GetScene();
    Staging::CameraView before = Staging::RememberCamera(scene);
    co_await Staging::MoveCameraTo(scene, point);
    Platform::Transform& camera = Staging::MainCameraNode(scene);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    bool there = glm::distance(camera.Position(), point.Position()) < 1e-4f &&
                 std::abs(glm::dot(camera.Rotation(), point.Rotation())) > 1.0f - 1e-5f;
    log.push_back(there ? "arrived" : "short");
    co_await Staging::ReturnCamera(scene, before, 0.5);
    log.push_back("returned");
}

}  // namespace

TEST(StagingTest, AJoinedMoveIsAwaitedAndTheCameraReturnsToTheRememberedView) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    farm.CameraFollow().SetEnabled(false);
    auto& point = scene.CreateObject("View").GetTransform();
    point.SetPosition({2.0f, 3.0f, 4.0f});
    point.SetRotation(Platform::Transform::FromEuler({10.0f, 90.0f, 0.0f}));
    Platform::Transform& camera = farm.MainCamera().GetTransform();
    glm::vec3 startPosition = camera.Position();
    glm::quat startRotation = camera.Rotation();
    std::vector<std::string> log;
    // StageAndReturn takes any component as owner; the animator's own behaviour plays no part in
    // what is checked.
    auto& owner = scene.CreateObject("Stage").AddComponent<Platform::Animator>();
    StageAndReturn(owner, point, log).Forget();
    // The move takes about 1 s by default: nothing is logged at 0.9 s and the arrival is there at
    // 1.02 s. The return was given 0.5 s, so it is over by 1.54 s.
    farm.Context().RunFor(0.9);
    EXPECT_TRUE(log.empty());
    farm.Context().RunFor(0.12);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "arrived");
    farm.Context().RunFor(0.52);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NEAR(glm::distance(camera.Position(), startPosition), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(camera.Rotation(), startRotation)), 1.0f, 1e-5f);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(StagingTest, TheCallbackFormCallsBackOnceWhenTheMoveEnds) {
    FarmFixture farm;
    farm.CameraFollow().SetEnabled(false);
    auto& point = farm.GetScene().CreateObject("View").GetTransform();
    point.SetPosition({1.0f, 5.0f, 1.0f});
    int calls = 0;
    // This overload needs no awaiting. The callback must be silent at 0.98 s, have run by 1.08 s
    // and not run again by 2.08 s.
    Staging::MoveCameraTo(farm.GetScene(), point, 1.0, [&] { ++calls; });
    farm.Context().RunFor(0.98);
    EXPECT_EQ(calls, 0);
    farm.Context().RunFor(0.1);
    EXPECT_EQ(calls, 1);
    farm.Context().RunFor(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(glm::distance(farm.MainCamera().GetTransform().Position(), point.Position()), 0.0f, 1e-4f);
}

// The picture's right edge stays horizontal: the camera's own X axis has no height.
TEST(StagingTest, MovesAndReturnsKeepTheHorizonLevelAtEveryFrame) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    farm.CameraFollow().SetEnabled(false);
    Platform::Transform& camera = farm.MainCamera().GetTransform();
    // From a view looking down the farm to one turned almost right round and nearly level:
    // the arc between the two rotations leans the picture by tens of degrees half way.
    camera.SetPosition({0.0f, 13.0f, -9.0f});
    camera.SetRotation(Platform::Transform::FromEuler({40.0f, 0.0f, 0.0f}));
    // Remembered once, before the loop, so each case returns to the same view and the next one
    // starts from it.
    Staging::CameraView before = Staging::RememberCamera(scene);
    struct Case {
        glm::vec3 euler;
        bool callbackForm;
    };
    // The headings turn nearly right round, back to the left with the camera tilted the other way,
    // and sideways onto a steep view; the middle case goes through the callback overload.
    for (const Case& c : {Case{{5.0f, 170.0f, 0.0f}, false}, Case{{-8.0f, -135.0f, 0.0f}, true},
                          Case{{70.0f, 95.0f, 0.0f}, false}}) {
        auto& point = scene.CreateObject("View").GetTransform();
        point.SetPosition({-6.0f, 2.0f, -18.0f});
        point.SetRotation(Platform::Transform::FromEuler(c.euler));
        float worstRoll = 0.0f;
        // Steps one frame of 0.02 s at a time, so 1.1 s is 55 frames and a lean in the middle of a
        // move can't slip between two checks. The worst value is kept over the way there and the
        // way back.
        auto frames = [&](double seconds) {
            for (int frame = 0; frame < static_cast<int>(seconds / 0.02); ++frame) {
                farm.Context().Step();
                // The height of this unit vector is 0 while the horizon is level. With no pitch, a
                // lean of 10 degrees would give about 0.17; the limit of 1e-4 allows under a
                // hundredth of a degree.
                glm::vec3 right = camera.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
                worstRoll = std::max(worstRoll, std::abs(right.y));
            }
        };
        if (c.callbackForm)
            Staging::MoveCameraTo(scene, point, 1.0, [] {});
        else
            Staging::MoveCameraTo(scene, point);
        frames(1.1);
        EXPECT_NEAR(std::abs(glm::dot(camera.Rotation(), point.Rotation())), 1.0f, 1e-5f) << c.euler.y;
        Staging::ReturnCamera(scene, before);
        frames(1.1);
        EXPECT_NEAR(std::abs(glm::dot(camera.Rotation(), before.rotation)), 1.0f, 1e-5f) << c.euler.y;
        EXPECT_LT(worstRoll, 1e-4f) << "towards heading " << c.euler.y;
    }
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

// Flying from the farm's view down to a staged view and back, the camera stays over the straight
// line between the two, well over it half way, so it passes above what stands on that line.
TEST(StagingTest, AMoveDownDropsLateAndTheReturnClimbsEarly) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    farm.CameraFollow().SetEnabled(false);
    Platform::Transform& camera = farm.MainCamera().GetTransform();
    const glm::vec3 high{0.0f, 13.0f, -9.0f}, low{-6.0f, 2.0f, -18.0f};
    // Set before the view is remembered, so the return leads back to exactly this height and
    // place.
    camera.SetPosition(high);
    Staging::CameraView before = Staging::RememberCamera(scene);
    auto& point = scene.CreateObject("View").GetTransform();
    point.SetPosition(low);
    // Flies one leg and measures, each frame, how far the camera is above the straight line
    // between its ends. Both ends must differ in x or z, because the horizontal distance is a
    // divisor; here they are about 10.8 apart.
    auto fly = [&](const glm::vec3& from, const glm::vec3& to, const char* leg) {
        float lowest = 1e9f, highest = -1e9f;
        // 55 frames of 0.02 s are 1.1 s, a little more than the 1 s move, so the end position can
        // be checked after the loop.
        for (int frame = 0; frame < 55; ++frame) {
            farm.Context().Step();
            glm::vec3 at = camera.Position();
            float across = glm::length(glm::vec2(at.x - from.x, at.z - from.z)) /
                           glm::length(glm::vec2(to.x - from.x, to.z - from.z));
            // Across runs from 0 to 1 over the ground. Half way down from 13 to 2 the line is at
            // 13 - 11 * 0.5 = 7.5, so a camera at 10 is 2.5 over it.
            float over = at.y - (from.y + (to.y - from.y) * across);
            lowest = std::min(lowest, over);
            highest = std::max(highest, over);
        }
        EXPECT_NEAR(glm::distance(camera.Position(), to), 0.0f, 1e-4f) << leg;
        // The small negative limit allows for rounding at the two ends, where the camera is on the
        // line itself.
        EXPECT_GT(lowest, -1e-3f) << leg;
        EXPECT_GT(highest, 2.0f) << leg;
    };
    Staging::MoveCameraTo(scene, point);
    fly(high, low, "down");
    Staging::ReturnCamera(scene, before, 1.0, [] {});
    fly(low, high, "back up");
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(StagingTest, TheCharacterFadesWithWhatItCarries) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    auto& apple = scene.CreateObject("Apple");
    auto& appleMesh = apple.AddComponent<Platform::MeshRenderer>();
    // The apple has to be in the hand before Capture, which looks up the carried item's mesh then.
    farm.Hand().Take(apple);
    auto withItem = Staging::CharacterFade::Capture(farm.GetCharacter(), true);
    auto bodyOnly = Staging::CharacterFade::Capture(farm.GetCharacter(), false);
    ASSERT_NE(withItem.CharacterMesh(), nullptr);
    EXPECT_EQ(withItem.ItemMesh(), &appleMesh);
    EXPECT_EQ(bodyOnly.ItemMesh(), nullptr);
    // Both meshes go to 0 first; only then does the body-only fade bring the character back. The
    // apple staying at 0 shows that this fade leaves the item alone.
    withItem.FadeOut(scene);
    farm.Context().RunFor(0.34);
    EXPECT_FLOAT_EQ(withItem.CharacterMesh()->Material().Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(appleMesh.Material().Alpha(), 0.0f);
    bodyOnly.FadeIn(scene);
    farm.Context().RunFor(0.34);
    EXPECT_FLOAT_EQ(bodyOnly.CharacterMesh()->Material().Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(appleMesh.Material().Alpha(), 0.0f);
}

TEST(StagingTest, TheStageIsTakenAndGivenBackAsOneAndPartsItWasNotGivenAreLeftAlone) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    auto& apple = scene.CreateObject("Apple");
    auto& appleMesh = apple.AddComponent<Platform::MeshRenderer>();
    farm.Hand().Take(apple);
    auto* ui = &farm.Visibility();
    // A takeover that has taken nothing has no view to return to and refuses.
    Staging::StageTakeover never;
    EXPECT_THROW(never.ReturnCamera(), Platform::InvalidOperationException);

    Platform::Transform& camera = farm.MainCamera().GetTransform();
    const glm::vec3 before = camera.Position();
    Staging::StageTakeover stage;
    // One call switches off the follow camera, hides the UI, captures the fade and remembers the
    // camera's view, as the checks below show one by one.
    stage.Take(scene, Staging::MainFollowCamera(scene), ui, &farm.GetCharacter(), /*withCarriedItem=*/true);
    EXPECT_EQ(stage.FollowCamera(), &farm.CameraFollow());
    EXPECT_FALSE(farm.CameraFollow().Enabled());
    EXPECT_FALSE(farm.GetJoystick().Owner().ActiveSelf());
    EXPECT_FALSE(farm.ButtonsContainer().Owner().ActiveSelf());
    EXPECT_EQ(stage.Fade().ItemMesh(), &appleMesh);
    // WithoutItem gives a fade for the same body with the item left out; the stage's own fade
    // keeps its item.
    EXPECT_EQ(stage.Fade().WithoutItem().ItemMesh(), nullptr);
    EXPECT_EQ(stage.Fade().WithoutItem().CharacterMesh(), stage.Fade().CharacterMesh());
    EXPECT_EQ(stage.CameraStart().position, before);

    // Moved away after Take, so the return has a distance to cover and must use the remembered
    // position.
    camera.SetPosition(before + glm::vec3(0.0f, 5.0f, 0.0f));
    stage.ReturnCamera(0.5);
    farm.Context().RunFor(0.52);
    EXPECT_NEAR(glm::distance(camera.Position(), before), 0.0f, 1e-4f);
    // Called once the camera is back, so the follow component takes over from the view where it
    // was switched off.
    stage.GiveBack();
    EXPECT_TRUE(farm.CameraFollow().Enabled());
    EXPECT_TRUE(farm.GetJoystick().Owner().ActiveSelf());
    EXPECT_TRUE(farm.ButtonsContainer().Owner().ActiveSelf());

    // A stage taken without UI (the pot) leaves the UI as it is, both ways.
    ui->HideAll();
    Staging::StageTakeover pot;
    // The two null pointers stand for the UI and the character: Take then hides nothing, and its
    // fade has no character mesh.
    pot.Take(scene, Staging::MainFollowCamera(scene), nullptr, nullptr, false);
    EXPECT_FALSE(farm.CameraFollow().Enabled());
    EXPECT_EQ(pot.Fade().CharacterMesh(), nullptr);
    // The test itself shows the UI between Take and GiveBack, so the joystick being active
    // afterwards means that GiveBack didn't touch it.
    ui->ShowAll();
    pot.GiveBack();
    EXPECT_TRUE(farm.CameraFollow().Enabled());
    EXPECT_TRUE(farm.GetJoystick().Owner().ActiveSelf());
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
