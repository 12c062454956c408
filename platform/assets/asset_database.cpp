/*
 * Loads JSON documents as typed data assets, owns them, indexes them by identifier and writes them
 * back as JSON. A load runs in stages: files become documents, the batch's assets are created,
 * their fields are read, two rounds of validation run, and only then is the batch registered and
 * enabled. Until that point the batch owns its assets, so a load that fails registers nothing.
 * Fields that name templates are set aside during the load and read again by `ResolveTemplates`,
 * which may be called repeatedly while some still wait.
 */
#include "platform/assets/asset_database.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxAssetFileBytes = 4 * 1024 * 1024;
constexpr const char* kAssetSuffix = ".asset.json";

// Lowers only the first letter, and only A to Z, so that a kind such as "Asset" reads "asset" in
// the middle of a message.
std::string Lowered(std::string_view kind) {
    std::string text(kind);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// One document on its way through a load. It owns its asset until registration, so an exception on
// the way destroys the asset with the batch.
struct Pending {
    std::string file;
    Json json;
    const TypeInfo* type = nullptr;
    std::unique_ptr<DataAsset> asset;
};

/// Loaded assets by identifier, templates by name.
class LoadedResolver : public ReferenceResolver {
public:
    LoadedResolver(const std::map<std::string, DataAsset*, std::less<>>& loaded,
                   const ReferenceResolver& templates)
        : _loaded(loaded), _templates(templates) {}
    Object* ResolveAsset(const std::string& guid) const override {
        auto found = _loaded.find(guid);
        return found == _loaded.end() ? nullptr : found->second;
    }
    Object* ResolveTemplate(const std::string& name) const override {
        return _templates.ResolveTemplate(name);
    }

private:
    // Both members are references: the resolver must not outlive the map or the template resolver
    // it was built from.
    const std::map<std::string, DataAsset*, std::less<>>& _loaded;
    const ReferenceResolver& _templates;
};

/// Thrown by the loading resolver at a template name: the field waits for the templates.
struct TemplatesNotLoaded {};

// Resolves references while a batch is loading, when its assets are not yet in the database's own
// index. An identifier is never in both maps, because the first pass rejects duplicates, so the
// order of the two lookups does not change the result.
class BatchResolver : public ReferenceResolver {
public:
    BatchResolver(const std::map<std::string, DataAsset*, std::less<>>& loaded,
                  const std::map<std::string, DataAsset*, std::less<>>& batch)
        : _loaded(loaded), _batch(batch) {}
    Object* ResolveAsset(const std::string& guid) const override {
        if (auto found = _batch.find(guid); found != _batch.end()) return found->second;
        if (auto found = _loaded.find(guid); found != _loaded.end()) return found->second;
        return nullptr;
    }
    Object* ResolveTemplate(const std::string&) const override { throw TemplatesNotLoaded{}; }

private:
    const std::map<std::string, DataAsset*, std::less<>>& _loaded;
    const std::map<std::string, DataAsset*, std::less<>>& _batch;
};

// Accepts only the shape {"_id": {"_guid": "abc"}} with a non-empty text. On false, `guid` must
// not be used.
bool ReadGuid(const Json& json, std::string& guid) {
    auto id = json.find("_id");
    if (id == json.end() || !id->is_object()) return false;
    auto text = id->find("_guid");
    if (text == id->end() || !text->is_string()) return false;
    guid = text->get<std::string>();
    return !guid.empty();
}

}  // namespace

AssetDatabase::~AssetDatabase() {
    // Disables in reverse order of registration, while all assets are still alive. Exceptions are
    // logged here because one that left a destructor would end the program.
    for (auto it = _assets.rbegin(); it != _assets.rend(); ++it) {
        try {
            (*it)->OnDisable();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

std::vector<AssetDatabase::Document> AssetDatabase::ReadFolder(
    const std::string& folder, std::string_view suffix, std::size_t maxBytes, std::string_view kind,
    const std::function<void(const std::string&)>& fail) {
    auto failed = [&](const std::string& message) {
        fail(message);
        throw AssetLoadError(message);  // `fail` must throw; never go on half-read
    };
    std::error_code error;
    if (!fs::is_directory(folder, error))
        failed(std::string(kind) + " folder '" + folder + "' does not exist");
    std::vector<std::string> files;
    // The `error_code` forms report a listing failure through `error` instead of throwing. The
    // loop stops on it, and the check after the loop turns it into a load failure, so a partial
    // list is not used.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        // The name must be longer than the suffix: "apple.asset.json" counts, a file called just
        // ".asset.json" does not.
        if (it->is_regular_file() && name.size() > suffix.size() && name.ends_with(suffix))
            files.push_back(it->path().string());
    }
    if (error) failed("Cannot list " + Lowered(kind) + " folder '" + folder + "': " + error.message());
    // Directory iteration has no specified order. Sorting by path makes the order of documents, of
    // reported problems and of `OnEnable` calls repeatable.
    std::sort(files.begin(), files.end());
    std::vector<Document> documents;
    for (const auto& file : files) {
        try {
            documents.push_back({file, Files::ReadAllText(file, maxBytes)});
        } catch (const std::exception& failure) {
            failed(file + ": " + failure.what());
        }
    }
    return documents;
}

void AssetDatabase::LoadFolder(const std::string& folder) {
    // An unreadable file ends the load at once, before any document is parsed; faults inside the
    // documents are collected and reported together.
    LoadDocuments(ReadFolder(folder, kAssetSuffix, kMaxAssetFileBytes, "Asset",
                             [](const std::string& message) { throw AssetLoadError(message); }));
}

// All or nothing: each stage adds to `problems`, and the database's own containers change only
// after the check that the list is empty.
void AssetDatabase::LoadDocuments(const std::vector<Document>& documents) {
    std::vector<std::string> problems;
    std::vector<Pending> batch;
    std::map<std::string, DataAsset*, std::less<>> batchGuids;

    // First pass: every asset exists, so that references in any order resolve.
    for (const auto& document : documents) {
        Pending pending{document.file, {}, nullptr, nullptr};
        try {
            pending.json = ParseJson(document.text);
        } catch (const std::exception& error) {
            problems.push_back(document.file + ": " + error.what());
            continue;
        }
        if (!pending.json.is_object()) {
            problems.push_back(document.file + ": the document must be a JSON object");
            continue;
        }
        auto typeField = pending.json.find("_type");
        if (typeField == pending.json.end() || !typeField->is_string()) {
            problems.push_back(document.file + ": field '_type' is missing or not a text");
            continue;
        }
        auto typeName = typeField->get<std::string>();
        pending.type = TypeRegistry::Instance().Find(typeName);
        // The kind test is also what makes the `static_cast` to `DataAsset` below valid.
        if (!pending.type || pending.type->kind != TypeKind::DataAsset || !pending.type->create) {
            problems.push_back(document.file + ": field '_type': unknown data asset type \"" + typeName +
                               "\"");
            continue;
        }
        std::string guid;
        if (!ReadGuid(pending.json, guid)) {
            problems.push_back(document.file +
                               ": field '_id': missing, or without a non-empty \"_guid\" text");
            continue;
        }
        // Identifiers must be unique within the batch and against everything already loaded. The
        // first document to use one keeps it, and the later one is reported with the other's file.
        if (batchGuids.count(guid) || _byGuid.count(guid)) {
            std::string other =
                batchGuids.count(guid) ? batchGuids[guid]->SourceFile() : _byGuid[guid]->SourceFile();
            problems.push_back(document.file + ": field '_id': identifier \"" + guid + "\" is also used by " +
                               (other.empty() ? std::string("another asset") : other));
            continue;
        }
        std::unique_ptr<Object> created = pending.type->create();
        pending.asset.reset(static_cast<DataAsset*>(created.release()));
        pending.asset->_assetGuid = guid;
        pending.asset->_sourceFile = document.file;
        // The raw pointer stays valid when `pending` moves into the vector, since moving a
        // `unique_ptr` does not move the asset itself.
        batchGuids[guid] = pending.asset.get();
        batch.push_back(std::move(pending));
    }

    // Second pass: fields, with references resolved against this batch and what is loaded.
    // Fields that name templates wait for them (`ResolveTemplates`).
    BatchResolver resolver(_byGuid, batchGuids);
    ReadContext context{&resolver, true};
    std::vector<AwaitingTemplates> awaiting;
    for (auto& pending : batch) {
        for (const auto& item : pending.json.items()) {
            const std::string& key = item.key();
            // "_id" indexes every asset; only identified types also keep it as a field.
            if (key == "_type" || (key == "_id" && !pending.type->Field("_id"))) continue;
            const FieldInfo* field = pending.type->Field(key);
            if (!field) {
                problems.push_back(pending.file + ": field '" + key + "': no such field on " +
                                   pending.type->name);
                continue;
            }
            try {
                // A failed field does not stop the loop, so one load can report several bad fields
                // of the same asset.
                field->read(*pending.asset, item.value(), context);
            } catch (const TemplatesNotLoaded&) {
                // `TemplatesNotLoaded` does not derive from `std::exception`, so it needs this
                // handler of its own. It is not a problem: the field's JSON is kept for a later
                // read.
                awaiting.push_back({pending.asset.get(), pending.file, key, item.value(), {}});
            } catch (const FieldError& error) {
                problems.push_back(pending.file + ": " + error.what());
            } catch (const std::exception& error) {
                problems.push_back(pending.file + ": field '" + key + "': " + error.what());
            }
        }
    }

    // Each asset checks its own values once all are read (references may point forward).
    if (problems.empty()) {
        // Runs only when all fields were read without a problem, so `Validate` does not see an
        // asset with a rejected field. Template fields may still be waiting at this point.
        for (auto& pending : batch) {
            try {
                pending.asset->Validate();
            } catch (const FieldError& error) {
                problems.push_back(pending.file + ": " + error.what());
            } catch (const std::exception& error) {
                problems.push_back(pending.file + ": " + error.what());
            }
        }
    }

    // Then what each asset's values mean among the others (those loaded before included).
    if (problems.empty()) {
        std::vector<const DataAsset*> all;
        for (const auto& asset : _assets)
            all.push_back(asset.get());
        // The size is taken before the batch is appended, so it marks where the new assets begin:
        // with 10 loaded and 3 in the batch it is 10.
        const DataAsset::Peers peers{all, all.size()};
        for (const auto& pending : batch)
            all.push_back(pending.asset.get());
        for (auto& pending : batch) {
            try {
                pending.asset->ValidateAmong(peers);
            } catch (const std::exception& error) {
                problems.push_back(pending.file + ": " + error.what());
            }
        }
    }

    if (!problems.empty()) {
        std::string message = "Cannot load assets:";
        for (const auto& problem : problems)
            message += "\n  " + problem;
        throw AssetLoadError(message);
    }

    std::vector<DataAsset*> added;
    for (auto& pending : batch) {
        added.push_back(pending.asset.get());
        // The index entry must be set before the next line, which moves the asset out and leaves
        // `pending.asset` null.
        _byGuid[pending.asset->_assetGuid] = pending.asset.get();
        _assets.push_back(std::move(pending.asset));
    }
    // Merged only now because the entries point at batch assets; after a failed load those
    // pointers would dangle.
    for (auto& field : awaiting)
        _awaitingTemplates.push_back(std::move(field));
    // Enabling waits until the whole batch is registered, so an `OnEnable` can find any other
    // asset of the batch by identifier. One that throws is logged, and its asset stays loaded.
    for (DataAsset* asset : added) {
        try {
            asset->OnEnable();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

// Reads each waiting field again, this time with templates available. A field that succeeds leaves
// the list; one that fails stays with its latest message and is tried again on the next call.
void AssetDatabase::ResolveTemplates(const ReferenceResolver& templates) const {
    LoadedResolver resolver(_byGuid, templates);
    ReadContext context{&resolver, true};
    std::vector<AwaitingTemplates> still;
    for (auto& waiting : _awaitingTemplates) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*waiting.asset);
        const FieldInfo* field = type ? type->Field(waiting.field) : nullptr;
        if (!field) continue;
        try {
            field->read(*waiting.asset, waiting.value, context);
            continue;
        } catch (const FieldError& error) {
            waiting.problem = waiting.file + ": " + error.what();
        } catch (const std::exception& error) {
            waiting.problem = waiting.file + ": field '" + waiting.field + "': " + error.what();
        }
        still.push_back(std::move(waiting));
    }
    _awaitingTemplates = std::move(still);
}

std::vector<std::string> AssetDatabase::UnresolvedTemplates() const {
    std::vector<std::string> problems;
    // An entry without a stored problem has not failed a `ResolveTemplates` attempt yet, so it
    // gets the general message.
    for (const auto& waiting : _awaitingTemplates)
        problems.push_back(waiting.problem.empty() ? waiting.file + ": field '" + waiting.field +
                                                         "': its templates are not loaded"
                                                   : waiting.problem);
    return problems;
}

DataAsset* AssetDatabase::FindByGuid(const std::string& guid) const {
    auto found = _byGuid.find(guid);
    return found == _byGuid.end() ? nullptr : found->second;
}

// Takes ownership of an asset made outside a load, which must not be null. Without an identifier
// it is owned but cannot be found by `FindByGuid`. No validation runs, and an exception from
// `OnEnable` reaches the caller with the asset already stored.
void AssetDatabase::Adopt(std::unique_ptr<DataAsset> asset) {
    DataAsset* raw = asset.get();
    if (!raw->_assetGuid.empty()) _byGuid[raw->_assetGuid] = raw;
    _assets.push_back(std::move(asset));
    raw->OnEnable();
}

std::string AssetDatabase::Write(const DataAsset& asset) const {
    const TypeInfo* type = TypeRegistry::Instance().FindFor(asset);
    if (!type) throw InvalidOperationException("The asset's type is not registered");
    Json out = Json::object();
    out["_type"] = type->name;
    ReferenceWriter writer;
    WriteContext context{&writer};
    for (const auto& field : type->fields) {
        Json value;
        field.write(asset, value, context);
        out[field.name] = std::move(value);
    }
    // Types without an `_id` field of their own still need the identifier in the file, in the
    // shape `ReadGuid` expects, or the document could not be loaded again.
    if (!out.contains("_id")) out["_id"] = Json{{"_guid", asset.AssetGuid()}};
    return out.dump(2);
}

}  // namespace Platform
