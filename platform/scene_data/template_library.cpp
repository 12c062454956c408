/*
 * Turns a batch of template documents into built object trees that are kept by name. Each document
 * is first parsed and checked into an entry, then all entries are built into the library's own
 * scene, and only after that are their fields read. Problems are gathered through these steps and
 * thrown together at the end. A batch without problems moves into the map of loaded templates, and
 * the asset database then fills its own template fields through the name resolver.
 */
#include "platform/scene_data/template_library.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/files.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/document_builder.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/scene_data/scene_load_error.hpp"
#include "platform/scene_data/template_entry.hpp"

namespace Platform {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxTemplateFileBytes = 16 * 1024 * 1024;

// "folder/Fruit.template.json" -> "Fruit"; empty when the file name doesn't end as it should.
std::string TemplateName(const std::string& file) {
    std::string base = fs::path(file).filename().string();
    std::string suffix = TemplateLibrary::kSuffix;
    // `<=` also turns away a file called just ".template.json", which would leave a template
    // without a name.
    if (base.size() <= suffix.size() || !base.ends_with(suffix)) return {};
    return base.substr(0, base.size() - suffix.size());
}

[[noreturn]] void Fail(const std::vector<std::string>& problems) {
    std::string message = "Cannot load templates:";
    for (const auto& problem : problems)
        message += "\n  " + problem;
    throw SceneLoadError(message);
}

}  // namespace

class TemplateLibrary::NameResolver : public ReferenceResolver {
public:
    explicit NameResolver(const TemplateLibrary& library) : _library(library) {}
    Object* ResolveTemplate(const std::string& name) const override {
        // The resolver interface returns a mutable `Object*` while `Find` gives a const original,
        // so the cast only bridges the two; callers must still treat the object as read-only,
        // since later copies are made from it.
        return const_cast<SceneObject*>(_library.Find(name));
    }

private:
    const TemplateLibrary& _library;
};

// Passing `*this` this early works because the resolver only stores the reference and looks
// nothing up until it is asked.
TemplateLibrary::TemplateLibrary(const AssetDatabase* assets)
    : _assets(assets), _names(std::make_unique<NameResolver>(*this)), _scene(std::make_unique<Scene>()) {
    _holder = &_scene->CreateObject("Templates");
    _holder->SetActive(false);
}

// Defined here, where `NameResolver`, `Scene` and `TemplateEntry` are complete types, which the
// `unique_ptr` members need to delete them.
TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::LoadFolder(const std::string& folder) {
    LoadDocuments(
        AssetDatabase::ReadFolder(folder, kSuffix, kMaxTemplateFileBytes, "Template",
                                  [](const std::string& message) { throw SceneLoadError(message); }));
}

void TemplateLibrary::LoadDocuments(const std::vector<AssetDatabase::Document>& documents) {
    std::vector<std::string> problems;
    std::vector<std::unique_ptr<TemplateEntry>> batch;
    // These raw pointers stay valid while `batch` grows, because the vector moves its
    // `unique_ptr`s and not the entries they own.
    std::map<std::string, TemplateEntry*, std::less<>> batchNames;

    for (const auto& document : documents) {
        std::string name = TemplateName(document.file);
        if (name.empty()) {
            problems.push_back(document.file + ": a template file's name must end with \"" + kSuffix + "\"");
            continue;
        }
        Json json;
        try {
            json = ParseJson(document.text);
        } catch (const std::exception& error) {
            problems.push_back(document.file + ": " + error.what());
            continue;
        }
        if (!json.is_object()) {
            problems.push_back(document.file + ": the document must be a JSON object");
            continue;
        }
        bool usable = true;
        for (const auto& item : json.items()) {
            // An unknown key leaves the document usable: it is still built, so that its other
            // problems can show up in the same error, but the recorded problem makes the batch
            // fail in the end.
            if (item.key() == "root") continue;
            problems.push_back(document.file + ": field '" + item.key() + "': no such field");
        }
        auto root = json.find("root");
        if (root == json.end() || !root->is_object()) {
            problems.push_back(document.file + ": field 'root': missing or not an object");
            usable = false;
        } else if (root->contains("template")) {
            problems.push_back(
                document.file +
                ": field 'root': a template's root must be an object, not a copy of another template");
            usable = false;
        }
        if (!usable) continue;
        // This batch is searched first, then the templates loaded before; a name is never
        // replaced. "a/Fruit.template.json" and "b/Fruit.template.json" both give "Fruit", so the
        // second is reported along with the first one's file.
        if (const TemplateEntry* other = batchNames.count(name) ? batchNames[name] : FindEntry(name)) {
            problems.push_back(document.file + ": template name \"" + name + "\" is also used by " +
                               other->file);
            continue;
        }
        auto entry = std::make_unique<TemplateEntry>();
        entry->name = name;
        entry->file = document.file;
        entry->root = std::move(*root);
        batchNames[name] = entry.get();
        batch.push_back(std::move(entry));
    }

    // The batch has to be searched separately because its entries join `_entries` only once the
    // whole build has succeeded.
    DocumentBuilder builder(*_scene, _assets, [&](std::string_view name) -> const TemplateEntry* {
        if (auto found = batchNames.find(name); found != batchNames.end()) return found->second;
        return FindEntry(name);
    });
    {
        Scene::BuildScope build(*_scene);
        try {
            // Every entry gets its `built` root in this loop before `ReadFields` runs, so a field
            // can name a template from a later document of the batch.
            for (auto& entry : batch) {
                auto& scope = builder.NewScope(entry->file);
                SceneObject* root =
                    builder.BuildTop(entry->root, &_holder->GetTransform(), scope, 0, {entry->name});
                entry->built = Ref<const SceneObject>(root);
            }
            builder.ReadFields();
        } catch (...) {
            // An exception from the builder leaves with its own type and without the problems
            // collected so far; the objects already built are taken back first.
            builder.RollBack();
            throw;
        }
        for (const auto& problem : builder.Problems())
            problems.push_back(problem);
        // The list also holds the problems of documents that were skipped before the build, so one
        // bad document out of ten takes back the nine that were built.
        if (!problems.empty()) builder.RollBack();
    }
    if (!problems.empty()) Fail(problems);
    for (auto& entry : batch) {
        std::string name = entry->name;
        _entries.emplace(std::move(name), std::move(entry));
    }
    // The data assets' fields that name these templates can be filled now.
    if (_assets) _assets->ResolveTemplates(*_names);
}

const ReferenceResolver& TemplateLibrary::Resolver() const {
    return *_names;
}

const SceneObject* TemplateLibrary::Find(std::string_view name) const {
    const TemplateEntry* entry = FindEntry(name);
    return entry ? entry->built.Get() : nullptr;
}

const TemplateEntry* TemplateLibrary::FindEntry(std::string_view name) const {
    auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : found->second.get();
}

// The names come out sorted, since the map keeps its keys in order.
std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _entries)
        names.push_back(name);
    return names;
}

}  // namespace Platform
