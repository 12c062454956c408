#include "tests/game/features/stations_fixture.hpp"

#include <cstdlib>
#include <memory>

#include "game/items/fruit/refining_method/common_refining.hpp"
#include "game/items/refiners/refiner_creator.hpp"
#include "game/register_types.hpp"
#include "platform/core/errors.hpp"
#include "platform/scene_data/scene_loader.hpp"

namespace OrchardlyTest {

namespace {

std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("KESTREL_SOURCE_DIR");
    return std::string(root ? root : KESTREL_SOURCE_DIR) + "/" + relative;
}

template <class T>
T& Require(T* found, const char* what) {
    if (!found) throw Platform::NullReferenceException(std::string("The stations fixture has no ") + what);
    return *found;
}

// A fruit's first child is its body: rigid body, collider and mesh (kinematic and switched
// off until something drops it); its models hang under the body's "Views".
std::string FruitTemplate(const std::string& name, const std::string& kind, int refineType) {
    return R"({"root":{"name":")" + name + R"(","components":[{"_type":"FruitView","_viewsContainer":")" +
           name + R"(/Body/Views","_targetCreator":")" + kind + R"(","FruitRefineType":)" +
           std::to_string(refineType) +
           R"(}],"children":[{"name":"Body","components":[{"_type":"Rigidbody","_mass":0.5,"_isKinematic":true},)" +
           R"({"_type":"SphereCollider","_enabled":false,"_radius":0.08},{"_type":"MeshRenderer","_mesh":{"kind":2,"radius":0.08}}],)" +
           R"("children":[{"name":"Views"}]}]}})";
}

}  // namespace

StationsFixture::StationsFixture() {
    Orchardly::Game::RegisterGameTypes();
    _assets.LoadFolder(SourcePath("assets/game"));
    _assets.LoadFolder(SourcePath("assets/stations"));
    _templates.LoadFolder(SourcePath("assets/game/templates"));
    _templates.LoadFolder(SourcePath("assets/stations/templates"));
    const std::string orange = kOrangeId;
    const std::string apple = kAppleId;
    _templates.LoadDocuments({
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
    _orange = &Require(_assets.Find<Internal::Scripts::Fruit::FruitCreator>(orange), "orange");
    _apple = &Require(_assets.Find<Internal::Scripts::Fruit::FruitCreator>(apple), "apple");
    // Asset files can't name templates: the models are given here.
    _orange->SetDefaultView(_templates.Get("OrangeModel"));
    _apple->SetDefaultView(_templates.Get("OrangeModel"));
    const auto& authored = dynamic_cast<const Internal::Scripts::Fruit::RefiningMethod::CommonRefining&>(
        _orange->RefiningMethod());
    auto refining = std::make_shared<Internal::Scripts::Fruit::RefiningMethod::CommonRefining>();
    refining->SetTargetCreator(authored.TargetCreator());
    refining->SetRefinedView(_templates.Get("OrangeCut"));
    _orange->SetRefiningMethod(refining);

    _context = std::make_unique<KestrelTest::SceneContext>(0.02);
    Platform::Scene& scene = _context->GetScene();
    Platform::SceneLoader(&_assets, &_templates)
        .LoadFile(scene, SourcePath("tests/game/fixtures/stations.scene.json"));
    _input = std::make_unique<Platform::InputScript>(scene, 0.02);
    _character = &Require(scene.FindComponent<Internal::Scripts::Characters::Character>(), "Character");
    _camera = &Require(Platform::Camera::Main(scene), "main camera");
    _cameraMovement = &Require(_camera->GetComponent<::CameraMovement>(), "CameraMovement");
    _slicer = &Require(scene.FindComponent<::SlicingMachine>(), "SlicingMachine");
    _pot = &Require(scene.FindComponent<Internal::Scripts::Features::Pot::PotController>(), "PotController");
    _potGame = &Require(scene.FindComponent<Internal::Scripts::Features::Pot::PotMinigame>(), "PotMinigame");
    _table =
        &Require(scene.FindComponent<Internal::Scripts::Features::Experemental::Experemental>(), "table");
    _emojis = &Require(scene.FindComponent<::EmojiManager>(), "EmojiManager");
    _context->Step();
}

Platform::SceneObject& StationsFixture::MakeFruit(const std::string& name) {
    return GetScene().Instantiate(*_templates.Get(name).Root());
}

void StationsFixture::Walk(const glm::vec2& stick, int frames) {
    _input->PushJoystick("Joystick", stick, frames);
    _context->Step();
}

bool StationsFixture::ButtonShown(const std::string& name) const {
    Platform::SceneObject* layer = _context->GetScene().Find("Canvas/InteractionButtons");
    if (!layer) return false;
    for (Platform::Transform* child : layer->GetTransform().Children())
        if (child->Owner().Name() == name && !child->Owner().IsDestroying() &&
            child->Owner().ActiveInHierarchy())
            return true;
    return false;
}

double StationsFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    const double begin = Now();
    while (!done() && Now() - begin < seconds - 1e-9)
        _context->Step();
    return Now() - begin;
}

}  // namespace OrchardlyTest
