/*
 * Builds the farm scene with its stations for the tests and offers the small actions they share.
 * The constructor loads asset folders, adds test fruit templates, completes the fruit kinds in
 * code, then loads the scene and keeps pointers to the station components found in it. The helpers
 * act on that one scene: they copy fruits, drive the joystick, look for buttons and step time, so
 * each fixture is a separate world.
 */
#include "tests/game/features/stations_fixture.hpp"

#include <memory>

#include "game/items/fruit/refining_method/common_refining.hpp"
#include "game/items/refiners/refiner_creator.hpp"

namespace OrchardlyTest {

namespace {

// A fruit's first child is its body: rigid body, collider and mesh (kinematic and switched
// off until something drops it); its models hang under the body's "Views".
std::string FruitTemplate(const std::string& name, const std::string& kind, int refineType) {
    // The container is given as a path from the root, so the name goes in twice: "Orange" yields a
    // root called Orange and the container "Orange/Body/Views". Renaming Body or Views below means
    // changing that path too.
    return R"({"root":{"name":")" + name + R"(","components":[{"_type":"FruitView","_viewsContainer":")" +
           name + R"(/Body/Views","_targetCreator":")" + kind + R"(","FruitRefineType":)" +
           std::to_string(refineType) +
           R"(}],"children":[{"name":"Body","components":[{"_type":"Rigidbody","_mass":0.5,"_isKinematic":true},)" +
           R"({"_type":"SphereCollider","_enabled":false,"_radius":0.08},{"_type":"MeshRenderer","_mesh":{"kind":2,"radius":0.08}}],)" +
           R"("children":[{"name":"Views"}]}]}})";
}

}  // namespace

StationsFixture::StationsFixture() : GameSceneFixture("stations") {
    LoadFolders({"assets/game", "assets/localization", "assets/audio", "assets/stations"},
                {"assets/game/templates", "assets/stations/templates"});
    Platform::AssetDatabase& assets = Assets();
    Platform::TemplateLibrary& templates = Templates();
    const std::string orange = kOrangeId;
    const std::string apple = kAppleId;
    templates.LoadDocuments({
        {"OrangeModel.template.json", R"({"root":{"name":"OrangeModel"}})"},
        {"OrangeCut.template.json", R"({"root":{"name":"OrangeCut"}})"},
        {"Orange.template.json", FruitTemplate("Orange", orange, 1)},
        {"Apple.template.json", FruitTemplate("Apple", apple, 0)},
        {"Lump.template.json",
         R"({"root":{"name":"Lump","components":[{"_type":"FruitView","_targetCreator":")" + apple +
             R"("}]}})"},
        {"Basket.template.json",
         R"({"root":{"name":"Basket","components":[{"_type":"FruitView","_targetCreator":")" + apple +
             R"("}],"children":[{"name":"Tipper","components":[{"_type":"BasketFruit","fruits":["Basket/Tipper/A","Basket/Tipper/B"],)"
             R"("collider":"Basket/Tipper/Wall","meshRenderer":"Basket/Tipper:MeshRenderer"},{"_type":"MeshRenderer","_mesh":{"kind":3,"radius":0.15,"height":0.1}}],)"
             R"("children":[{"name":"Wall","components":[{"_type":"BoxCollider","_size":{"x":0.3,"y":0.1,"z":0.3}}]},)"
             R"({"name":"A","position":{"x":-0.05,"y":0.05,"z":0},"components":[{"_type":"Rigidbody","_mass":0.5,"_isKinematic":true},)"
             R"({"_type":"SphereCollider","_enabled":false,"_radius":0.05},{"_type":"MeshRenderer","_mesh":{"kind":2,"radius":0.05}}]},)"
             R"({"name":"B","position":{"x":0.05,"y":0.05,"z":0},"components":[{"_type":"Rigidbody","_mass":0.5,"_isKinematic":true},)"
             R"({"_type":"SphereCollider","_enabled":false,"_radius":0.05},{"_type":"MeshRenderer","_mesh":{"kind":2,"radius":0.05}}]}]}]}})"},
    });
    // The fruit kinds come from the asset folders, so this lookup needs `LoadFolders` to have run;
    // the templates above name the same ids.
    _orange = &Require(assets.Find<Internal::Scripts::Fruit::FruitCreator>(orange), "orange");
    _apple = &Require(assets.Find<Internal::Scripts::Fruit::FruitCreator>(apple), "apple");
    // Asset files can't name templates: the models are given here.
    _orange->SetDefaultView(templates.Get("OrangeModel"));
    // Both kinds share one model, so a test can't tell an unrefined apple from an orange by the
    // name of its view.
    _apple->SetDefaultView(templates.Get("OrangeModel"));
    // A cast to a reference throws std::bad_cast if the orange was authored with another refining
    // method, so the setup stops here instead of going on with a wrong one.
    const auto& authored = dynamic_cast<const Internal::Scripts::Fruit::RefiningMethod::CommonRefining&>(
        _orange->RefiningMethod());
    // The authored method is const here, so a new one is built: it keeps the authored refiner and
    // adds the sliced model. The refiner has to be read before `SetRefiningMethod`, since
    // `authored` refers to the method being replaced.
    auto refining = std::make_shared<Internal::Scripts::Fruit::RefiningMethod::CommonRefining>();
    refining->SetTargetCreator(authored.TargetCreator());
    refining->SetRefinedView(templates.Get("OrangeCut"));
    _orange->SetRefiningMethod(refining);

    // The scene comes last, when the fruit kinds already have their models and refining method.
    LoadScene("tests/game/fixtures/stations.scene.json");
    RequireCamera();
    Platform::Scene& scene = GetScene();
    _slicer = &Require(scene.FindComponent<::SlicingMachine>(), "SlicingMachine");
    _pot = &Require(scene.FindComponent<Internal::Scripts::Features::Pot::PotController>(), "PotController");
    _potGame = &Require(scene.FindComponent<Internal::Scripts::Features::Pot::PotMinigame>(), "PotMinigame");
    _table =
        &Require(scene.FindComponent<Internal::Scripts::Features::Experemental::Experemental>(), "table");
    _emojis = &Require(scene.FindComponent<::EmojiManager>(), "EmojiManager");
    // One frame runs before the constructor returns, so no test starts on a scene that has never
    // stepped.
    Context().Step();
}

// Each call makes a separate object, so two fruits of one name can be refined or destroyed
// independently. The name is that of a loaded template, such as "Lump".
Platform::SceneObject& StationsFixture::MakeFruit(const std::string& name) {
    return GetScene().Instantiate(*Templates().Get(name).Root());
}

void StationsFixture::Walk(const glm::vec2& stick, int frames) {
    // The default of 60 frames is 1.2 s of walking at 0.02 s a frame.
    Input().PushJoystick("Joystick", stick, frames);
    Context().Step();
}

// A button on its way to destruction can still be listed as a child, and one under a hidden parent
// is switched on without being visible; neither counts. Without a buttons layer the answer is
// false.
bool StationsFixture::ButtonShown(const std::string& name) {
    Platform::SceneObject* layer = GetScene().Find("Canvas/InteractionButtons");
    if (!layer) return false;
    for (Platform::Transform* child : layer->GetTransform().Children())
        if (child->Owner().Name() == name && !child->Owner().IsDestroying() &&
            child->Owner().ActiveInHierarchy())
            return true;
    return false;
}

// The condition is tested before the first step, so one that already holds costs no time and gives
// 0. The result doesn't say whether the condition was met or time ran out; the caller has to
// check.
double StationsFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    const double begin = Now();
    // Game time is a sum of frame lengths and may land a hair below the limit. With a limit of 0.1
    // s, five frames could read 0.0999999999999, and without the margin a sixth would run.
    while (!done() && Now() - begin < seconds - 1e-9)
        Context().Step();
    return Now() - begin;
}

}  // namespace OrchardlyTest
