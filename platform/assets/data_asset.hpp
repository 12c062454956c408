#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/reflect/type_kind.hpp"

namespace Platform {

/// An authored data asset (creator, list, provider, ...), loaded with its folder and owned by
/// the asset database. Its stored "_id" text names it for references.
class DataAsset : public Object {
public:
    static constexpr TypeKind kTypeKind = TypeKind::DataAsset;

    ~DataAsset() override = default;

    const std::string& AssetGuid() const { return _assetGuid; }
    /// The file it was loaded from (empty for assets made in code).
    const std::string& SourceFile() const { return _sourceFile; }
    /// Its name for people: the file's name without the folder and ".asset.json" (empty for
    /// assets made in code).
    std::string DisplayName() const {
        std::string name = _sourceFile.substr(_sourceFile.find_last_of('/') + 1);
        constexpr std::string_view suffix = ".asset.json";
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            name.erase(name.size() - suffix.size());
        return name;
    }

    /// Checks the authored fields once every asset of the folder is read, before any `OnEnable`;
    /// throws `AuthoringError` naming the field, which stops the load (see `Component::Validate`).
    virtual void Validate() {}
    /// The assets a load checks together: `all` holds those loaded before, then this load's
    /// in path order (from `firstOfBatch` on).
    struct Peers {
        const std::vector<const DataAsset*>& all;
        std::size_t firstOfBatch;
    };
    /// Then, once every asset of the load passed its own `Validate`, checks what depends on
    /// other assets (a key given twice across tables); throws `AuthoringError` like `Validate`.
    virtual void ValidateAmong(const Peers&) {}

    /// Runs once the whole folder is loaded, in load order.
    virtual void OnEnable() {}
    /// Runs when the loaded data is released.
    virtual void OnDisable() {}

    /// For assets made in code (tests): the identifier other data names it by.
    void SetAssetGuid(std::string guid) { _assetGuid = std::move(guid); }

private:
    friend class AssetDatabase;
    std::string _assetGuid;
    std::string _sourceFile;
};

}  // namespace Platform
