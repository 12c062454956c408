#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "game/characters/camera_movement.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_current_item.hpp"
#include "game/characters/character_movement.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/errors.hpp"
#include "platform/input/input_script.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/support/scene_context.hpp"

namespace OrchardlyTest {

/// What the game's scene fixtures share: the asset database and template library filled from
/// source folders, a scene file loaded with them under 0.02 s frames, scripted input and the
/// character (where the scene has one). A fixture derives, fills the folders, loads its scene
/// and finds what else it offers.
class GameSceneFixture {
public:
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;
    virtual ~GameSceneFixture() = default;

    Platform::Scene& GetScene() { return _context->GetScene(); }
    KestrelTest::SceneContext& Context() { return *_context; }
    Platform::LogCapture& Logs() { return _context->Logs(); }
    Platform::InputScript& Input() { return *_input; }
    Platform::AssetDatabase& Assets() { return _assets; }
    const Platform::AssetDatabase& Assets() const { return _assets; }
    Platform::TemplateLibrary& Templates() { return _templates; }

    /// The character; a null-reference error in scenes without one.
    Internal::Scripts::Characters::Character& GetCharacter() const {
        return Require(_character, "Character");
    }
    ::CharacterMovement& Movement() const { return *GetCharacter().Movement(); }
    Internal::Scripts::Characters::CharacterCurrentItem& Hand() const {
        return *GetCharacter().CurrentItem();
    }
    /// The main camera and its follower; a null-reference error where the fixture found none.
    ::CameraMovement& CameraFollow() const { return Require(_cameraMovement, "CameraMovement"); }
    Platform::Camera& MainCamera() const { return Require(_camera, "main camera"); }

    /// A file of the source tree (KESTREL_SOURCE_DIR, or the folder the tests were built from).
    static std::string SourcePath(const std::string& relative);

protected:
    /// `name` says which fixture a missing piece belongs to in the errors.
    explicit GameSceneFixture(std::string name);

    /// Loads these source folders into the assets and the templates.
    void LoadFolders(std::initializer_list<const char*> assets, std::initializer_list<const char*> templates);
    /// Whether the scene must hold a character.
    enum class CharacterNeed { Required, None };
    /// Loads the scene file (a source path) and finds the character.
    void LoadScene(const std::string& sceneFile, CharacterNeed character = CharacterNeed::Required);
    /// Finds the main camera and its CameraMovement, which must be there.
    void RequireCamera();
    /// Drops the input and the scene (their teardown runs) before the assets go.
    void Unload();

    /// `found`, or a null-reference error naming `what`.
    template <class T>
    T& Require(T* found, const char* what) const {
        if (!found) throw Platform::NullReferenceException("The " + _name + " fixture has no " + what);
        return *found;
    }

private:
    std::string _name;
    Platform::AssetDatabase _assets;
    Platform::TemplateLibrary _templates{&_assets};
    // Goes first: its components point into the templates and assets.
    std::unique_ptr<KestrelTest::SceneContext> _context;
    std::unique_ptr<Platform::InputScript> _input;
    Internal::Scripts::Characters::Character* _character = nullptr;
    ::CameraMovement* _cameraMovement = nullptr;
    Platform::Camera* _camera = nullptr;
};

}  // namespace OrchardlyTest
