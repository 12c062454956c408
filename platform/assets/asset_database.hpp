#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/data_asset.hpp"
#include "platform/core/errors.hpp"
#include "platform/json/json.hpp"

namespace Platform {

class ReferenceResolver;

/// Authored data that can't be used; the message names the file and the field.
class AssetLoadError : public Exception {
public:
    explicit AssetLoadError(const std::string& message) : Exception(message) {}
    const char* Kind() const noexcept override { return "AssetLoadError"; }
};

/// Owns loaded data assets. An asset file ("*.asset.json") holds one JSON object: "_type"
/// (a registered type name), "_id" ({"_guid": text}, unique across the folder) and the
/// type's declared fields; a reference to another asset is its "_guid" text, or null.
/// Loading is all or nothing: on any error nothing of the batch is kept and an
/// AssetLoadError lists every problem; on success every new asset gets `OnEnable`.
///
/// A field that names a template (a `TemplateRef`) is filled once the templates are loaded:
/// the template library fills it after each batch it loads (`ResolveTemplates`), and the scene
/// loader refuses a scene while a field still names a template that isn't loaded, naming the
/// asset's file and the field. `OnEnable` runs before such fields are filled.
class AssetDatabase {
public:
    struct Document {
        std::string file;  // shown in messages
        std::string text;
    };

    AssetDatabase() = default;
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Loads every "*.asset.json" below `folder`, in path order.
    void LoadFolder(const std::string& folder);
    /// Reads every file below `folder` whose name is longer than `suffix` and ends with it, in
    /// path order, each at most `maxBytes`. Fails with `fail(message)` (which throws) when the
    /// folder is missing or unreadable; `kind` starts the message ("Asset", "Template").
    static std::vector<Document> ReadFolder(const std::string& folder, std::string_view suffix,
                                            std::size_t maxBytes, std::string_view kind,
                                            const std::function<void(const std::string&)>& fail);
    void LoadDocuments(const std::vector<Document>& documents);

    DataAsset* FindByGuid(const std::string& guid) const;
    template <class T>
    T* Find(const std::string& guid) const {
        return dynamic_cast<T*>(FindByGuid(guid));
    }
    /// The first loaded asset of type T, in load order.
    template <class T>
    T* First() const {
        for (const auto& asset : _assets)
            if (auto* match = dynamic_cast<T*>(asset.get())) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> result;
        for (const auto& asset : _assets)
            if (auto* match = dynamic_cast<T*>(asset.get())) result.push_back(match);
        return result;
    }
    const std::vector<std::unique_ptr<DataAsset>>& Assets() const { return _assets; }

    /// Adds an asset made in code (tests); it is enabled at once.
    template <class T>
    T& Add(std::unique_ptr<T> asset) {
        T& result = *asset;
        Adopt(std::move(asset));
        return result;
    }

    /// The stored form of one asset, as a loader reads it (for tools and round trips).
    std::string Write(const DataAsset& asset) const;

    /// Fills the fields that name templates with `templates` (whose `ResolveTemplate` finds a
    /// loaded template's original by name). Fields naming a template it doesn't know stay
    /// waiting. Completes the loaded assets, so it is allowed on a const database.
    void ResolveTemplates(const ReferenceResolver& templates) const;
    /// One line per field still waiting for its template: "file: field 'f': no template is
    /// named \"X\"" (or why the named template doesn't fit the field).
    std::vector<std::string> UnresolvedTemplates() const;

private:
    /// A field read back once the templates it names are loaded.
    struct AwaitingTemplates {
        DataAsset* asset = nullptr;
        std::string file;
        std::string field;
        Json value;
        std::string problem;
    };

    void Adopt(std::unique_ptr<DataAsset> asset);

    std::vector<std::unique_ptr<DataAsset>> _assets;
    std::map<std::string, DataAsset*, std::less<>> _byGuid;
    mutable std::vector<AwaitingTemplates> _awaitingTemplates;
};

}  // namespace Platform
