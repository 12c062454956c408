#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/assets/asset_database.hpp"
#include "platform/scene_data/template_library.hpp"
#include "tests/support/scene_context.hpp"

namespace Platform {
class Button;
class SceneObject;
}  // namespace Platform

namespace OrchardlyTest {

/// A station's button as a player sees it: shown in the button layer over that station; null
/// when none is.
Platform::Button* ButtonOver(Platform::Scene& scene, const Platform::SceneObject& station);

/// The shipped game loaded as the program loads it: every asset, every template folder but the
/// showcase's (whose stand-ins live in the program), the profile scene, then the farm; the
/// profile saves into `dataFolder`. No frame has run yet. Destroying it tears the scene down,
/// which saves, and forgets the data folder.
class ShippedGame {
public:
    /// `screen`: the screen's size in pixels before the scenes load (the canvas lays itself out
    /// for it at once); none keeps the engine's default.
    explicit ShippedGame(const std::string& dataFolder, double frameSeconds = 1.0 / 60.0,
                         glm::ivec2 screen = {0, 0});
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    Platform::Scene& Scene() { return _context->GetScene(); }
    KestrelTest::SceneContext& Context() { return *_context; }
    Platform::AssetDatabase& Assets() { return _assets; }
    Platform::TemplateLibrary& Templates() { return _templates; }

private:
    Platform::AssetDatabase _assets;
    Platform::TemplateLibrary _templates{&_assets};
    std::unique_ptr<KestrelTest::SceneContext> _context;
};

}  // namespace OrchardlyTest
