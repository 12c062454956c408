/*
 * Covers a fruit from its stored kind to the hand that carries it: choosing and swapping the
 * model, accepting a refiner, reading the refining method from assets, and what the hand does with
 * the objects it takes. The fruit tests share a fixture with one refinable and one unrefinable
 * kind, while the asset, hand and pipette tests build what they need themselves. The views are
 * checked through the scene as well as their own getters, so a leftover model would be noticed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/features/pot/pipette_in_arm.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "game/items/fruit/refining_method/common_refining.hpp"
#include "game/items/refiners/refiner_creator.hpp"
#include "game/items/seedlings/seedling_view.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/errors.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/test_minigame.hpp"

using namespace OrchardlyTest;
using Internal::Scripts::Fruit::FruitCreator;
using Internal::Scripts::Fruit::FruitView;
using Internal::Scripts::Fruit::RefiningMethod::CommonRefining;
using Internal::Scripts::Fruit::RefiningMethod::NoRefining;
using Internal::Scripts::Items::Refiners::Refiner;
using Internal::Scripts::Items::Refiners::RefinerCreator;

namespace {

// `orange` can be refined by `slicer`; `press` belongs to no fruit and serves as the wrong
// refiner. `apple` is given a model but no refining method, so it shows how a kind behaves by
// default.
class FruitTest : public ::testing::Test {
protected:
    FruitTest() {
        templates.LoadDocuments({{"Orange.template.json", R"({"root":{"name":"Orange"}})"},
                                 {"OrangeSlices.template.json", R"({"root":{"name":"OrangeSlices"}})"}});
        auto refining = std::make_shared<CommonRefining>();
        refining->SetTargetCreator(&slicer);
        refining->SetRefinedView(templates.Get("OrangeSlices"));
        orange.SetRefiningMethod(refining);
        orange.SetDefaultView(templates.Get("Orange"));
        apple.SetDefaultView(templates.Get("Orange"));
    }

    FruitView& MakeFruit(FruitCreator& kind) {
        auto& scene = farm.GetScene();
        auto& object = scene.CreateObject("Fruit");
        auto& container = scene.CreateObject("Views", &object.GetTransform());
        // Creator and container are both set before the scope closes on return. The caller gets a
        // fruit that already shows its default model, without stepping a frame.
        Platform::Scene::BuildScope build(scene);
        auto& view = object.AddComponent<FruitView>();
        view.SetTargetCreator(&kind);
        view.SetViewsContainer(&container.GetTransform());
        return view;
    }

    FarmFixture farm;
    Platform::TemplateLibrary templates;
    RefinerCreator slicer, press;
    FruitCreator orange, apple;
};

}  // namespace

TEST_F(FruitTest, ANewFruitShowsItsDefaultModelAndRefiningSwapsItOnce) {
    FruitView& view = MakeFruit(orange);
    auto& container = *farm.GetScene().Find("Fruit/Views");
    ASSERT_EQ(container.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(container.GetTransform().GetChild(0).Owner().Name(), "Orange");
    auto content = view.Target.Value();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Model(), &orange);

    view.SetRefinedView();
    EXPECT_TRUE(view.isRefine);
    // Still one child: the sliced model takes the place of the default one and isn't added beside
    // it.
    ASSERT_EQ(container.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(container.GetTransform().GetChild(0).Owner().Name(), "OrangeSlices");
    // Refining changes the look and the flag, while the content stays the same object, so a holder
    // of it needn't fetch it again.
    EXPECT_EQ(view.Target.Value(), content);
}

TEST_F(FruitTest, AFruitThatCannotBeRefinedRefusesAndKeepsItsModel) {
    FruitView& view = MakeFruit(apple);
    Platform::SceneObject* shown = view.CurrentView();
    // Written out instead of using EXPECT_THROW because the message is checked too. FAIL ends the
    // test if the call returns without throwing.
    try {
        view.SetRefinedView();
        FAIL() << "refined";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Fruit should not be refined");
    }
    // The refusal must come before anything is altered: neither the flag nor the shown model may
    // have changed.
    EXPECT_FALSE(view.isRefine);
    EXPECT_EQ(view.CurrentView(), shown);
}

TEST_F(FruitTest, RefiningMethodsAcceptOnlyTheirRefiner) {
    auto sliced = slicer.Create<Refiner>();
    auto pressed = press.Create<Refiner>();
    // What counts is the creator a refiner came from: `sliced` and `pressed` have the same type
    // and differ only in that.
    EXPECT_TRUE(orange.RefiningMethod().CanRefineBy(*sliced));
    EXPECT_FALSE(orange.RefiningMethod().CanRefineBy(*pressed));
    EXPECT_FALSE(apple.RefiningMethod().CanRefineBy(*sliced));
    EXPECT_FALSE(apple.RefiningMethod().ShouldRefine());
    // Without refining there is no model to swap in, so the view handle is empty.
    EXPECT_FALSE(NoRefining().RefinedView());
}

TEST(FruitCreatorAssetTest, TheRefiningMethodIsStoredWithItsImplementation) {
    // The documents below name their classes as text, so the types are registered before the first
    // load.
    RegisterGameTestTypes();
    Platform::AssetDatabase assets;
    // Three ways to state a refining method: the orange names one that points at the slicer by id,
    // the apple names `NoRefining`, and the pear leaves the field out, which must come to the same
    // as the apple.
    assets.LoadDocuments(
        {{"slicer.asset.json", R"({"_type":"RefinerCreator","_id":{"_guid":"slicer"}})"},
         {"orange.asset.json",
          R"({"_type":"FruitCreator","_id":{"_guid":"orange"},"_refiningMethod":{"_type":"CommonRefining","_targetCreator":"slicer"},"_viewColor":{"r":1,"g":0.5,"b":0,"a":1}})"},
         {"apple.asset.json",
          R"({"_type":"FruitCreator","_id":{"_guid":"apple"},"_refiningMethod":{"_type":"NoRefining"}})"},
         {"pear.asset.json", R"({"_type":"FruitCreator","_id":{"_guid":"pear"}})"}});
    auto* orange = assets.Find<FruitCreator>("orange");
    auto* slicer = assets.Find<RefinerCreator>("slicer");
    ASSERT_TRUE(orange && slicer);
    // The getter returns the base type; the cast shows which implementation was really created,
    // and gives null for another one.
    auto* common = dynamic_cast<const CommonRefining*>(&orange->RefiningMethod());
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->TargetCreator(), slicer);
    EXPECT_FALSE(assets.Find<FruitCreator>("apple")->RefiningMethod().ShouldRefine());
    EXPECT_FALSE(assets.Find<FruitCreator>("pear")->RefiningMethod().ShouldRefine());
    // The type name has to be written out again, or a later load couldn't tell which
    // implementation to create.
    EXPECT_NE(assets.Write(*orange).find("CommonRefining"), std::string::npos);

    // An unknown method must stop the load, and the error has to name both the document and the
    // type so that an author can find the mistake. A fresh database keeps this apart from the good
    // assets.
    Platform::AssetDatabase broken;
    try {
        broken.LoadDocuments(
            {{"kiwi.asset.json",
              R"({"_type":"FruitCreator","_id":{"_guid":"kiwi"},"_refiningMethod":{"_type":"Juicing"}})"}});
        FAIL() << "loaded";
    } catch (const Platform::AssetLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("kiwi.asset.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Juicing"), std::string::npos) << error.what();
    }
}

TEST(CharacterHandTest, TakeHangsTheObjectAtTheHandAndStopsItsPhysics) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    auto& hand = farm.Hand();
    // The stone has neither body nor collider, so `Take` must cope with an object that has no
    // physics to stop.
    auto& plain = scene.CreateObject("Stone");
    plain.GetTransform().SetPosition({3.0f, 2.0f, 1.0f});
    hand.Take(plain);
    EXPECT_EQ(plain.GetTransform().Parent(), &scene.Find("Character/Hand")->GetTransform());
    // Exact comparison is fine because the local position is set to zero, not computed; the stone
    // started at (3, 2, 1), so it did move.
    EXPECT_EQ(plain.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(hand.HasCurrent());

    auto& crate = scene.CreateObject("Crate");
    Platform::Rigidbody* body = nullptr;
    Platform::BoxCollider* collider = nullptr;
    {
        Platform::Scene::BuildScope build(scene);
        body = &crate.AddComponent<Platform::Rigidbody>();
        // The collider sits on a child, so `Take` has to look below the object it is given, not
        // just at its own components.
        collider = &scene.CreateObject("Shape", &crate.GetTransform()).AddComponent<Platform::BoxCollider>();
    }
    hand.Take(crate);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(collider->Enabled());
    // The stone was never released: taking the crate replaces it as the current object.
    EXPECT_EQ(hand.Current.Value().Get(), &crate);
    EXPECT_TRUE(farm.Logs().Errors().empty());
}

TEST(CharacterHandTest, QueriesLookOnTheCarriedObjectItselfAndTreatADestroyedOneAsNone) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    auto& hand = farm.Hand();
    FruitView* fruit = nullptr;
    Internal::Scripts::Items::Seedlings::SeedlingView* seedling = nullptr;
    Internal::Scripts::Features::Pot::PipetteInArm* pipette = nullptr;
    EXPECT_FALSE(hand.TryGetFruit(fruit));
    EXPECT_EQ(fruit, nullptr);

    auto& sprout = scene.CreateObject("Sprout");
    {
        Platform::Scene::BuildScope build(scene);
        sprout.AddComponent<Internal::Scripts::Items::Seedlings::SeedlingView>();
    }
    hand.Take(sprout);
    // A failed query is an ordinary answer: the sprout carries just a seedling view, so the fruit
    // and pipette queries say false.
    EXPECT_FALSE(hand.TryGetFruit(fruit));
    EXPECT_FALSE(hand.HasFruitInHand());
    EXPECT_TRUE(hand.TryGetSeedlingView(seedling));
    EXPECT_FALSE(hand.TryGetPipetteInArm(pipette));

    scene.Destroy(sprout);  // planted: the slot destroys it without writing the hand
    // True at once, with no frame stepped after the destroy call.
    EXPECT_FALSE(hand.HasCurrent());
    EXPECT_FALSE(hand.TryGetSeedlingView(seedling));
    // The earlier successful query filled this pointer, so the failed one must reset it; otherwise
    // the caller would keep the address of a destroyed view.
    EXPECT_EQ(seedling, nullptr);
}

TEST(PipetteInArmTest, KeepsItsColourAndVerdictAndShowsTheColourOnBothLiquids) {
    FarmFixture farm;
    auto& scene = farm.GetScene();
    auto& object = scene.CreateObject("Pipette");
    // This scope stays open to the end of the test, so the colours must be there straight after
    // `Initialize`, not when the scope closes.
    Platform::Scene::BuildScope build(scene);
    auto& water = scene.CreateObject("Water", &object.GetTransform()).AddComponent<Platform::MeshRenderer>();
    auto& water1 =
        scene.CreateObject("Water1", &object.GetTransform()).AddComponent<Platform::MeshRenderer>();
    auto& pipette = object.AddComponent<Internal::Scripts::Features::Pot::PipetteInArm>();
    // The renderers are handed over first, because `Initialize` is what colours them.
    pipette.SetRenderers(&water, &water1);
    const Platform::Color violet{0.5f, 0.1f, 0.8f, 1.0f};
    pipette.Initialize(violet, true);
    EXPECT_TRUE(pipette.GetWin());
    EXPECT_EQ(pipette.GetColor(), violet);
    EXPECT_EQ(water.Material().Color(), violet);
    EXPECT_EQ(water1.Material().Color(), violet);
}
