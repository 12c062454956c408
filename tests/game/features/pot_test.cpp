/*
 * Covers the pot station from feeding in fruits to the pipette that the character is handed at the
 * end. Two fruits start a mix, the joystick stirs it through numbered quadrants, and fourteen
 * counted turns finish it; the recipe then decides whether the pipette wins. Helpers script the
 * stick frame by frame, because turn counting depends on which quadrant each frame sees. The
 * remaining tests look at the floating of fruits, the vortex, a refused fruit and a basket.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "game/features/pot/basket_fruit.hpp"
#include "game/features/pot/bouyancy_fruit.hpp"
#include "game/features/pot/pipette_in_arm.hpp"
#include "game/features/pot/pot_minigame_ui.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/core/errors.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/game/features/stations_fixture.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Features::Pot::PipetteInArm;
using Internal::Scripts::Fruit::FruitView;

namespace {

constexpr glm::vec2 kTowardsPot{0.0f, 1.0f};
constexpr const char* kPotStick = "Canvas/PotPanel/Joystick";

// Quadrants are numbered clockwise from the upper right: 1 upper right, 2 lower right, 3 lower
// left, 4 upper left. Any other number gives the centred stick.
glm::vec2 Quadrant(int q) {
    switch (q) {
        case 1:
            return {0.7f, 0.7f};
        case 2:
            return {0.7f, -0.7f};
        case 3:
            return {-0.7f, -0.7f};
        case 4:
            return {-0.7f, 0.7f};
        default:
            return {0.0f, 0.0f};
    }
}

// The pot joystick held through the quadrants, one frame each, then let go (centred).
void Stir(StationsFixture& farm, const std::vector<int>& quadrants) {
    // The path must hold at least one entry. Grabbing already places the stick in the first
    // quadrant, so the loop below begins with the second.
    farm.Input().GrabJoystick(kPotStick, Quadrant(quadrants.front()));
    farm.Context().Step();
    for (std::size_t i = 1; i < quadrants.size(); ++i) {
        farm.Input().MoveJoystick(Quadrant(quadrants[i]));
        farm.Context().Step();
    }
    // The centred frame breaks off a lap that is only partly done, so it cannot carry over into
    // the next path.
    farm.Input().ReleaseJoystick();
    farm.Context().Step();
}

void Turns(StationsFixture& farm, int turns) {
    // A counted turn leaves the state at 0: the next lap starts from another frame in quadrant 1.
    std::vector<int> path{1};
    // For two turns the path is 1 2 3 4 1 1 2 3 4 1 1. The first 1 of each pair completes a turn
    // and the second begins the next lap.
    for (int i = 0; i < turns; ++i)
        path.insert(path.end(), {2, 3, 4, 1, 1});
    Stir(farm, path);
}

Platform::SceneObject& Fruit(StationsFixture& farm, const char* name, bool refined) {
    Platform::SceneObject& fruit = farm.MakeFruit(name);
    if (refined) fruit.GetComponent<FruitView>()->SetRefinedView();
    return fruit;
}

// Gives the fruit to the character, then puts it in by a button tap, with a frame after each for
// the station to react. The hand has to be free beforehand.
void Feed(StationsFixture& farm, Platform::SceneObject& fruit) {
    farm.Give(fruit);
    farm.Context().Step();
    ASSERT_TRUE(farm.Input().TapButton("PotInteractionButton"));
    farm.Context().Step();
}

// Two fruits in, camera over the pot.
void StartMix(StationsFixture& farm, Platform::SceneObject& first, Platform::SceneObject& second) {
    Feed(farm, first);
    Feed(farm, second);
    // Stirring begins only after this wait, once the camera has had time to get there.
    farm.Context().RunFor(1.1);
}

PipetteInArm* WaitForPipette(StationsFixture& farm) {
    // Starts as null so that callers can tell a pipette that never came from one that did, and
    // they assert on it.
    PipetteInArm* pipette = nullptr;
    farm.StepUntil([&] { return farm.Hand().TryGetPipetteInArm(pipette); }, 8.0);
    return pipette;
}

}  // namespace

TEST(PotTest, OnlyWholeClockwiseTurnsFromQuadrantOneCount) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    StartMix(farm, Fruit(farm, "Orange", false), Fruit(farm, "Apple", false));
    auto& pot = farm.PotGame();
    ASSERT_FALSE(pot.IsFinished());
    EXPECT_THROW(farm.Input().GrabJoystick("Canvas/Joystick", {0.0f, 1.0f}),
                 Platform::InvalidOperationException)
        << "the pot panel takes every touch while stirring";

    struct Case {
        const char* what;
        std::vector<int> path;
        int turns;
    };
    // A lap has to begin in quadrant 1 and pass through 2, 3 and 4 in order. In 3 4 1 2 3 4 1 the
    // leading 3 and 4 count for nothing, the first 1 opens the lap and the last 1 completes it.
    const std::vector<Case> cases{
        {"clockwise", {1, 2, 3, 4, 1}, 1},
        {"counter-clockwise", {1, 4, 3, 2, 1, 4, 3, 2, 1}, 0},
        {"through the centre", {1, 2, 0, 3, 4, 1}, 0},
        {"skipping quadrant 3", {1, 2, 4, 1}, 0},
        {"skipping quadrant 2", {1, 3, 4, 1}, 0},
        {"begun in quadrant 3, one lap", {3, 4, 1}, 0},
        {"begun in quadrant 3, then a lap from 1", {3, 4, 1, 2, 3, 4, 1}, 1},
        {"a lap straight after a counted turn", {1, 2, 3, 4, 1, 2, 3, 4, 1}, 1},
        {"two in a row, each from quadrant 1", {1, 2, 3, 4, 1, 1, 2, 3, 4, 1}, 2},
    };
    // The same mix runs through all the cases, so the expected values add up: 1 turn after the
    // first case, still 1 after the sixth, then 2, 3 and 5. The last case therefore ends at speed
    // 150, depth 0.10 and rotation -5, well short of the 420 that would end the mix.
    int counted = 0;
    for (const Case& c : cases) {
        Stir(farm, c.path);
        counted += c.turns;
        EXPECT_FLOAT_EQ(pot.RotationSpeed(), 30.0f * counted) << c.what;
        EXPECT_NEAR(pot._Depth, 0.02f * counted, 1e-6f) << c.what;
        EXPECT_FLOAT_EQ(pot.RotationValue(), -1.0f * counted) << c.what;
    }
    // Gives the liquid's material time to catch up with the pot's own values before the two are
    // compared.
    farm.Context().RunFor(0.55);
    ASSERT_NE(pot.LiquidMaterial(), nullptr);
    EXPECT_NEAR(pot.LiquidMaterial()->GetFloat("_Depth"), pot._Depth, 1e-6f);
    EXPECT_NEAR(pot.LiquidMaterial()->GetFloat("_RotationValue"), pot.RotationValue(), 1e-6f);

    // A stick pushed fully to the right should move the mixer 0.1 along x and leave z alone.
    farm.Input().GrabJoystick(kPotStick, {1.0f, 0.0f});
    farm.Context().Step();
    const glm::vec3 stick =
        farm.GetScene().Find("PotStation/MixerRoot/Mixer")->GetTransform().LocalPosition();
    EXPECT_NEAR(stick.x, 0.1f, 1e-5f);
    EXPECT_NEAR(stick.z, 0.0f, 1e-5f);
    farm.Input().ReleaseJoystick();
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(PotTest, TurnFourteenEndsTheMixAndTheCharacterGetsThePipette) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    Platform::SceneObject& orange = Fruit(farm, "Orange", false);
    // This handle turns false once the orange is destroyed, whereas the plain reference would
    // dangle. It is checked at the end.
    const Platform::Ref<Platform::SceneObject> orangeLeft(orange);
    StartMix(farm, orange, Fruit(farm, "Apple", false));
    auto& pot = farm.PotGame();
    ASSERT_EQ(pot.Fruits().size(), 2u);

    // 13 turns of 30 each give 390, one turn short of the 420 at which the mix ends.
    Turns(farm, 13);
    EXPECT_FLOAT_EQ(pot.RotationSpeed(), 390.0f);
    EXPECT_FALSE(pot.IsFinished());
    // The fourteenth turn: counted in the frame the stick gets back into quadrant 1 ...
    farm.Input().GrabJoystick(kPotStick, Quadrant(1));
    // Written out instead of calling Stir, whose releasing frame would already be the one that
    // ends the mix. This way the state between counting and ending can be checked.
    for (int q : {1, 2, 3, 4}) {
        farm.Input().MoveJoystick(Quadrant(q));
        farm.Context().Step();
    }
    farm.Input().MoveJoystick(Quadrant(1));
    farm.Context().Step();
    EXPECT_FLOAT_EQ(pot.RotationSpeed(), 420.0f);
    EXPECT_NEAR(pot._Depth, 0.28f, 1e-5f);
    EXPECT_FALSE(pot.IsFinished());
    // ... and the next frame, the first at 420, ends it.
    farm.Context().Step();
    EXPECT_TRUE(pot.IsFinished());
    farm.Input().ReleaseJoystick();
    EXPECT_FLOAT_EQ(pot.RotationSpeed(), 0.0f);
    EXPECT_TRUE(pot.Fruits().empty());
    EXPECT_TRUE(farm.Pot().CurrentFruits().empty());
    const double ended = farm.Now();

    PipetteInArm* pipette = WaitForPipette(farm);
    ASSERT_NE(pipette, nullptr);
    // The stages add up to 4.332 s between the end of the mix and the pipette in the hand.
    EXPECT_NEAR(farm.Now() - ended, 1.0 + 0.002 + 2.0 + 1.0 + 0.33, 0.1);
    EXPECT_FALSE(pipette->GetWin()) << "an unrefined orange doesn't count";
    EXPECT_NE(pipette->GetColor(), pot.SuccessColor());
    EXPECT_TRUE(farm.CameraFollow().Enabled());
    auto* panel = farm.GetScene().Find("Canvas/PotPanel")->GetComponent<Platform::UiGroup>();
    // The panel that held back other touches during the mix must now let them pass.
    EXPECT_TRUE(panel->LetsInputThrough());
    EXPECT_FALSE(orangeLeft) << "the fruits sank and went";
    farm.Context().RunFor(1.1);
    EXPECT_EQ(pot.LiquidMaterial()->Color(), (Platform::Color{0.36f, 0.72f, 0.85f, 1.0f}));
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(PotTest, EitherOrderOfTheRecipeMatchesAndAFailedMixLeavesTheSuccessColourAlone) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    struct Case {
        const char* first;
        bool firstRefined;
        const char* second;
        bool secondRefined;
        bool win;
    };
    // The failed mix goes first: the matching ones after it must still show the authored colour.
    const Case cases[] = {{"Orange", false, "Apple", false, false},
                          {"Orange", true, "Apple", false, true},
                          {"Apple", false, "Orange", true, true}};
    // Read before the first mix, so a failed mix that overwrote the colour would show up against
    // it.
    const Platform::Color success = farm.PotGame().SuccessColor();
    for (const Case& c : cases) {
        StartMix(farm, Fruit(farm, c.first, c.firstRefined), Fruit(farm, c.second, c.secondRefined));
        // The path ends with an extra frame in quadrant 1 after the fourteenth turn is counted,
        // and in that frame the mix ends.
        Turns(farm, 14);
        PipetteInArm* pipette = WaitForPipette(farm);
        ASSERT_NE(pipette, nullptr) << c.first << " then " << c.second;
        EXPECT_EQ(pipette->GetWin(), c.win) << c.first << " then " << c.second;
        if (c.win) {
            EXPECT_EQ(pipette->GetColor(), success) << c.first << " then " << c.second;
        }
        // Frees the hand for the next case's fruits; the frame after it lets the scene settle.
        farm.GetScene().Destroy(pipette->Owner());
        farm.Context().Step();
    }
    EXPECT_EQ(farm.PotGame().SuccessColor(), success);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(PotTest, AFruitAtRestFloatsWhereItsLiftBalancesItsWeight) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    Platform::SceneObject& apple = Fruit(farm, "Apple", false);
    Feed(farm, apple);
    ASSERT_EQ(farm.Pot().CurrentFruits().size(), 1u);
    // Time for the bobbing to die down, as the balance below only holds at rest.
    farm.Context().RunFor(8.0);
    // The rigid body sits on the fruit's first child, not on the object that was carried.
    Platform::Transform& body = apple.GetTransform().GetChild(0);
    auto* buoyancy = body.Owner().GetComponent<BouyancyFruit>();
    ASSERT_NE(buoyancy, nullptr);
    auto* rigidbody = body.Owner().GetComponent<Platform::Rigidbody>();
    const float g = glm::length(farm.GetScene().System<Platform::PhysicsWorld>().Gravity());
    // Lift grows with depth, so at rest floatingPower * depth = mass * g. For example, a mass of
    // 0.2, a g of 10 and a power of 20 put the centre 0.1 below the water height.
    const float expected = buoyancy->waterHeight - rigidbody->Mass() * g / buoyancy->floatingPower;
    EXPECT_NEAR(buoyancy->FruitMesh()->Bounds().Center().y, expected, 2e-3f);
    // Shows that the fruit has come to rest and is not just passing through the right height.
    EXPECT_LT(glm::length(rigidbody->Velocity()), 1e-2f);
    EXPECT_TRUE(buoyancy->IsUnderwater());
    EXPECT_FLOAT_EQ(rigidbody->AngularDrag(), buoyancy->underWaterAngularDrag);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(PotTest, OutsideTheVortexTheSurfaceRisesOnceThereIsDepth) {
    StationsFixture farm;
    auto& pot = farm.PotGame();
    const glm::vec3 centre = pot.water->Position();
    auto& probe = farm.GetScene().CreateObject("Probe");
    probe.GetTransform().SetPosition(centre + glm::vec3(0.4f, 0.03f, 0.0f));  // above the still surface
    BouyancyFruit* buoyancy = nullptr;
    {
        // Within this scope the parts are added and set up together, so the buoyancy has its pot
        // before it starts to run.
        Platform::Scene::BuildScope build(farm.GetScene());
        auto& body = probe.AddComponent<Platform::Rigidbody>();
        // A kinematic body is not moved by gravity or lift, so the probe stays put and only the
        // surface changes.
        body.SetIsKinematic(true);
        probe.AddComponent<Platform::SphereCollider>();
        probe.AddComponent<Platform::MeshRenderer>().SetShape(
            {Platform::MeshKind::Sphere, glm::vec3(1.0f), 0.05f});
        buoyancy = &probe.AddComponent<BouyancyFruit>();
        buoyancy->Initialize(&pot);
    }
    farm.Context().Step(3);
    EXPECT_FALSE(buoyancy->IsUnderwater()) << "no vortex: the surface is flat";

    // Sets the depth of fourteen turns (14 * 0.02) directly, with no need to stir.
    pot._Depth = 0.28f;
    const glm::vec3 at = buoyancy->FruitMesh()->Bounds().Center();
    const float r = glm::length(glm::vec2(at.x - centre.x, at.z - centre.z));
    // The surface dips most at the centre, is level at a distance of MaxX and rises beyond it. At
    // 1.5 * MaxX the bracket is -0.5, which lifts the surface by 0.14 * depthPower.
    EXPECT_FLOAT_EQ(buoyancy->SurfaceHeightAt(at),
                    buoyancy->waterHeight - buoyancy->depthPower * 0.28f * (1.0f - r / buoyancy->MaxX));
    EXPECT_GT(buoyancy->SurfaceHeightAt(at), buoyancy->waterHeight);
    EXPECT_LT(buoyancy->SurfaceHeightAt(centre), buoyancy->waterHeight);
    farm.Context().Step(3);
    // The probe has not moved: the surface has risen past it, which also switches its drag to the
    // underwater values.
    EXPECT_TRUE(buoyancy->IsUnderwater());
    EXPECT_FLOAT_EQ(probe.GetComponent<Platform::Rigidbody>()->Drag(), buoyancy->underWaterDrag);
    EXPECT_FLOAT_EQ(probe.GetComponent<Platform::Rigidbody>()->AngularDrag(),
                    buoyancy->underWaterAngularDrag);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(PotTest, AFruitWithoutABodyIsRefusedAndThePotGoesOn) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    Platform::SceneObject& lump = farm.MakeFruit("Lump");
    Feed(farm, lump);
    EXPECT_TRUE(farm.Logs().HasError("'Lump' is no basket and has no first child with a rigid body"));
    // The tap itself goes through, but the refused fruit stays in the hand and neither the station
    // nor the minigame takes it on.
    EXPECT_EQ(farm.Hand().Current.Value().Get(), &lump);
    EXPECT_TRUE(farm.Pot().CurrentFruits().empty());
    EXPECT_TRUE(farm.PotGame().Fruits().empty());

    // Drops the expected error, so the last check covers only the second feeding. The lump must
    // also go, since it still fills the hand.
    farm.Logs().Clear();
    farm.GetScene().Destroy(lump);
    Feed(farm, farm.MakeFruit("Apple"));
    EXPECT_EQ(farm.Pot().CurrentFruits().size(), 1u);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(PotTest, ABasketTipsOverAndItsFruitsFloat) {
    StationsFixture farm;
    farm.Walk(kTowardsPot);
    Platform::SceneObject& basket = farm.MakeFruit("Basket");
    Feed(farm, basket);
    // The basket counts as a single fruit, although it holds two.
    ASSERT_EQ(farm.Pot().CurrentFruits().size(), 1u);
    Platform::SceneObject& tipper = *basket.FindChild("Tipper");
    farm.Context().RunFor(1.0);
    const glm::quat tipped = Platform::Transform::FromEuler(glm::vec3(BasketFruit::kTipDegrees, 0.0f, 0.0f));
    // A quaternion and its negative describe the same rotation, so an absolute dot product of 1
    // means that the two match.
    EXPECT_NEAR(std::abs(glm::dot(tipper.GetTransform().LocalRotation(), tipped)), 1.0f, 1e-5f);
    EXPECT_FALSE(tipper.FindChild("Wall")->ActiveSelf());
    // By now the fruits inside have been released: each has its own buoyancy, a body moved by
    // physics and a working collider.
    for (const char* name : {"A", "B"}) {
        Platform::SceneObject& fruit = *tipper.FindChild(name);
        EXPECT_NE(fruit.GetComponent<BouyancyFruit>(), nullptr) << name;
        EXPECT_FALSE(fruit.GetComponent<Platform::Rigidbody>()->IsKinematic()) << name;
        EXPECT_TRUE(fruit.GetComponent<Platform::Collider>()->Enabled()) << name;
    }
    // The basket's own mesh is hidden later than its wall, by 1.4 s after feeding.
    farm.Context().RunFor(0.4);
    EXPECT_FALSE(tipper.GetComponent<Platform::MeshRenderer>()->Enabled());
    EXPECT_TRUE(farm.Logs().Errors().empty());
}
