/*
 * Turns scene JSON into live scene objects, or throws one error that lists the problems found.
 * Reading from disk only adds a size-limited file read in front of the text path. That path checks
 * the document's outer shape and the data assets before it touches the scene, then lets a
 * DocumentBuilder create the objects and fill their fields. Problems pile up within a stage, and a
 * stage that has any ends the load.
 */
#include "platform/scene_data/scene_loader.hpp"

#include "platform/core/files.hpp"
#include "platform/json/json.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/document_builder.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/template_library.hpp"

namespace Platform {
namespace {

constexpr std::size_t kMaxSceneFileBytes = 16 * 1024 * 1024;

[[noreturn]] void Fail(const std::vector<std::string>& problems) {
    std::string message = "Cannot load scene:";
    for (const auto& problem : problems)
        message += "\n  " + problem;
    throw SceneLoadError(message);
}

}  // namespace

SceneLoader::SceneLoader(const AssetDatabase* assets, const TemplateLibrary* templates)
    : _assets(assets), _templates(templates) {}

std::vector<SceneObject*> SceneLoader::LoadFile(Scene& scene, const std::string& path) const {
    std::string text;
    try {
        text = Files::ReadAllText(path, kMaxSceneFileBytes);
    } catch (const std::exception& error) {
        Fail({path + ": " + error.what()});
    }
    return Load(scene, path, text);
}

std::vector<SceneObject*> SceneLoader::Load(Scene& scene, const std::string& file,
                                            std::string_view text) const {
    Json document;
    try {
        document = ParseJson(text);
    } catch (const std::exception& error) {
        Fail({file + ": " + error.what()});
    }
    if (!document.is_object()) Fail({file + ": the document must be a JSON object"});
    std::vector<std::string> problems;
    for (const auto& item : document.items())
        if (item.key() != "objects") problems.push_back(file + ": field '" + item.key() + "': no such field");
    auto objects = document.find("objects");
    // The end() test must come first, since a missing key leaves no element to dereference.
    if (objects == document.end() || !objects->is_array())
        problems.push_back(file + ": field 'objects': missing or not an array");
    // The data assets the scene names must be whole: their template fields filled.
    if (_assets) {
        if (_templates) _assets->ResolveTemplates(_templates->Resolver());
        for (const auto& problem : _assets->UnresolvedTemplates())
            problems.push_back(problem);
    }
    // Past this point `objects` refers to a real array, which the build loop relies on.
    if (!problems.empty()) Fail(problems);

    const TemplateLibrary* templates = _templates;
    // Without a library every template name looks up as null.
    DocumentBuilder builder(scene, _assets, [templates](std::string_view name) {
        return templates ? templates->FindEntry(name) : nullptr;
    });
    builder.SetCheckRequired(true);
    std::vector<SceneObject*> tops;
    {
        Scene::BuildScope build(scene);
        try {
            auto& scope = builder.NewScope(file);
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (SceneObject* top = builder.BuildTop((*objects)[i], nullptr, scope, i))
                    tops.push_back(top);
            // Runs after the last BuildTop, so a field in entry 0 can refer to an object made from
            // entry 2. The builder keeps pointers into `document`, which must stay alive and
            // unchanged until this returns.
            builder.ReadFields();
        } catch (...) {
            builder.RollBack();
            throw;
        }
        // Roll back while the build scope is still open, because closing it lets OnCreate and
        // OnEnable run on whatever was built.
        if (!builder.Problems().empty()) builder.RollBack();
    }
    if (!builder.Problems().empty()) Fail(builder.Problems());
    return tops;
}

}  // namespace Platform
