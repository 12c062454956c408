// kestrel-profile [--assets DIR] [--data-dir DIR] show [--names]|check|resave|--help
//
// Hosts the profile exactly as the game does: the asset folders loaded (the locales, then the
// profile), the authored scene "profile.scene.json" (a user manager wired to the user carrier
// and the main content table) started (a fresh user, then "main.save" if present), and stopped
// as the game stops.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/data_folder.hpp"
#include "app/exit_codes.hpp"
#include "backbone/contents/content.hpp"
#include "backbone/contents/creator.hpp"
#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/economics/components/economic_component.hpp"
#include "backbone/register_types.hpp"
#include "backbone/serializer/serializer.hpp"
#include "backbone/serializer/state_saver.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/farm/farm_component.hpp"
#include "game/farm/farm_component_creator.hpp"
#include "game/farm/register_farm_types.hpp"
#include "game/haptics/register_haptics_types.hpp"
#include "game/progress/farm_levels.hpp"
#include "game/progress/register_progress_types.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/scene_loader.hpp"

namespace {

namespace fs = std::filesystem;
using Tavrin::Kestrel::StateSaver;
using Tavrin::Kestrel::Backbone::Users::UserCarrier;
using Tavrin::Kestrel::Backbone::Users::UserManager;

constexpr const char* kTool = "kestrel-profile";
constexpr const char* kAssetsVariable = "KESTREL_PROFILE_ASSETS";
constexpr const char* kSceneFile = "profile.scene.json";

// The commands and options named here are matched by hand in Parse, so a change to one needs the
// same change in the other.
constexpr const char* kUsage = R"(Usage: kestrel-profile [--assets DIR] [--data-dir DIR] show|check|resave
       kestrel-profile [--assets DIR] [--data-dir DIR] show --names
       kestrel-profile --help

Hosts the player's profile as the game does: loads the asset folders, starts a scene with a
user manager (a fresh user, then "main.save" if present) and then:
  show     prints the user's state as indented JSON, nested state texts decoded; writes nothing;
           with --names every identifier of a loaded asset (each record's creator, currencies,
           upgrades) also gets a "name": the asset's file name and type, the wallet its
           farm "level" (level, experience, toNext) and the inventory its "items" by file
  check    prints the error-log lines of the start, and a data folder where the profile
           could not be saved; exits 1 if there were any; else prints one line, such as
           "/path/main.save: OK, 9 components", and exits 0; writes nothing
  resave   quits as the game quits (components told the session stopped, the profile
           written), so "main.save" becomes what the game would write; refused while a
           game runs on the data folder

Options:
  --assets DIR     an asset folder; may be given more than once, the folders are loaded in
                   order and the first that holds "profile.scene.json" gives the scene
                   (default: $KESTREL_PROFILE_ASSETS, folders separated by ':', else the
                   shipped assets/localization and assets/profile)
  --data-dir DIR   the persistent data folder holding "main.save" (default: $ORCHARDLY_DATA_DIR,
                   else $XDG_DATA_HOME/orchardly if that is an absolute path, else
                   $HOME/.local/share/orchardly; without any of them the tool refuses to run)
  --names          (show) names the assets that the identifiers stand for
  --help           prints this text

Exit status (shared with the game):
  0  done
  1  failed (check: problems were found; they are on standard output)
  2  usage error (one line on standard error)
)";

// What Parse hands to main. `command` is empty only together with `help`; empty `assets` means the
// default folders, and an unset `dataDir` leaves the choice of folder to the platform.
struct Options {
    std::string command;
    std::vector<std::string> assets;
    std::optional<std::string> dataDir;
    bool names = false;
    bool help = false;
};

// Not a std::exception, so the handlers for those let it through; main catches it around Parse and
// turns it into the usage exit status.
struct UsageError {
    std::string reason;
};

Options Parse(int argc, char** argv) {
    Options options;
    // Understands both "--assets DIR" and "--assets=DIR". `i` comes by reference because the first
    // form uses up the next argument too, whatever it looks like: "--assets --names" takes
    // "--names" as the folder. An empty optional means that the argument is some other option,
    // while an empty folder name is a usage error.
    auto takeValue = [&](int& i, const std::string& arg,
                         const std::string& name) -> std::optional<std::string> {
        std::string value;
        if (arg == name) {
            if (i + 1 >= argc) throw UsageError{"option '" + name + "' needs a folder"};
            value = argv[++i];
        } else if (arg.rfind(name + "=", 0) == 0) {
            value = arg.substr(name.size() + 1);
        } else {
            return std::nullopt;
        }
        if (value.empty()) throw UsageError{"option '" + name + "' needs a folder"};
        return value;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--names") {
            options.names = true;
        } else if (auto assets = takeValue(i, arg, "--assets")) {
            options.assets.push_back(*assets);
        } else if (auto dataDir = takeValue(i, arg, "--data-dir")) {
            // A repeated --data-dir replaces the earlier one, whereas each --assets adds a folder.
            options.dataDir = *dataDir;
        } else if (arg.rfind("-", 0) == 0) {
            // Has to come after the known options, since anything that starts with a dash and is
            // still unmatched ends up here.
            throw UsageError{"unknown option '" + arg + "'"};
        } else if (arg != "show" && arg != "check" && arg != "resave") {
            throw UsageError{"unknown command '" + arg + "'"};
        } else if (!options.command.empty()) {
            throw UsageError{"one command at a time, got '" + options.command + "' and '" + arg + "'"};
        } else {
            options.command = arg;
        }
    }
    // Checked after the loop because options and command may come in either order. --help lifts
    // both of these checks, but an unknown argument beside it has already been refused above.
    if (!options.help && options.command.empty()) throw UsageError{"no command given"};
    if (options.names && !options.help && options.command != "show")
        throw UsageError{"option '--names' goes with 'show' only"};
    return options;
}

/// The shipped folders: the locales the language setting selects among, then the profile.
/// The folder that holds the shipped "assets": beside the installed tool, else the source tree.
fs::path AssetRoot() {
    // The link gives the running program's real path on Linux. The overloads with an error code
    // don't throw on a file-system failure; if the link can't be read or has no "assets/profile"
    // beside it, the source folder set at build time is used.
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error && fs::is_directory(executable.parent_path() / "assets" / "profile", error))
        return executable.parent_path();
    return KESTREL_SOURCE_DIR;
}

std::vector<std::string> DefaultAssets() {
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv(kAssetsVariable); fromEnvironment && *fromEnvironment) {
        std::vector<std::string> folders;
        std::string list = fromEnvironment;
        // Cuts the list at the colons and skips empty pieces: "a::b" gives "a" and "b". The
        // minimum turns "no further colon" into the end of the text, after which `start` passes
        // the size and the loop ends. A list of nothing but colons gives no folder and falls
        // through to the shipped ones.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t end = std::min(list.find(':', start), list.size());
            if (end > start) folders.push_back(list.substr(start, end - start));
            start = end + 1;
        }
        if (!folders.empty()) return folders;
    }
    const fs::path root = AssetRoot();
    // The order matters, as the host loads the folders in turn and takes the scene from the first
    // that holds one.
    return {(root / "assets" / "localization").string(), (root / "assets" / "profile").string()};
}

/// Every "payload" text that holds JSON becomes that JSON, all the way down.
void DecodePayloads(Platform::Json& node) {
    if (node.is_array()) {
        for (auto& item : node)
            DecodePayloads(item);
        return;
    }
    if (!node.is_object()) return;
    for (auto& [key, value] : node.items()) {
        // Only the texts in a payload's "_items" array are decoded; an item text {"a":1} becomes
        // an object whose "a" is 1. Any other member is walked by the recursion below, and an item
        // that is no text stays as it is.
        if (key == "payload" && value.is_object()) {
            auto items = value.find("_items");
            if (items != value.end() && items->is_array()) {
                for (auto& item : *items) {
                    if (!item.is_string()) continue;
                    try {
                        // Decoded into a local value and put in place last, so a text that fails
                        // to parse is left untouched. A failure deeper down is caught at its own
                        // level and doesn't undo the levels around it.
                        Platform::Json decoded = Platform::ParseJson(item.get<std::string>());
                        DecodePayloads(decoded);
                        item = std::move(decoded);
                    } catch (const std::exception&) {
                        // Not JSON: shown as the text it is.
                    }
                }
            }
            continue;
        }
        DecodePayloads(value);
    }
}

/// Beside every identifier {"_guid": ...} that names a loaded asset, its "name": the asset's
/// file name and type ("coins (Currency)"); one that names none, in a component's record (a
/// newer build's component), says so.
void NameIdentifiers(Platform::Json& node, const Platform::AssetDatabase& assets) {
    // Goes through the children first and gives the node its own name last, so no member is added
    // to an object while its members are being walked.
    if (node.is_array()) {
        for (auto& item : node)
            NameIdentifiers(item, assets);
        return;
    }
    if (!node.is_object()) return;
    for (auto& [key, value] : node.items())
        NameIdentifiers(value, assets);
    auto guid = node.find("_guid");
    if (guid == node.end() || !guid->is_string() || guid->get<std::string>().empty()) return;
    const Platform::DataAsset* asset = assets.FindByGuid(guid->get<std::string>());
    // An identifier without a loaded asset gets no name here. NameUnknownComponents goes by that
    // gap, so it has to run after this.
    if (!asset) return;
    const std::string type = Platform::TypeDisplayName(typeid(*asset));
    const std::string name = asset->DisplayName();
    // An asset whose display name is empty or merely repeats the identifier is described by its
    // type alone, without brackets.
    node["name"] = name.empty() || name == guid->get<std::string>() ? type : name + " (" + type + ")";
}

/// Marks the component records whose creator this build doesn't have.
void NameUnknownComponents(Platform::Json& state) {
    // Expects a state that DecodePayloads has opened up, since the users are plain texts before
    // that and would all be skipped.
    auto items = state.find("payload");
    if (items == state.end() || !items->is_object() || !items->contains("_items")) return;
    for (auto& user : (*items)["_items"]) {
        if (!user.is_object() || !user.contains("componentStates") || !user["componentStates"].is_array())
            continue;
        for (auto& record : user["componentStates"]) {
            if (!record.is_object() || !record.contains("id") || !record["id"].is_object()) continue;
            Platform::Json& id = record["id"];
            // A record's identifier that NameIdentifiers left without a name belongs to no loaded
            // asset; one that has a name keeps it.
            if (!id.contains("name")) id["name"] = "no such component in this build (kept as it is)";
        }
    }
}

/// The file names ("apple_creator") of the asset files below `root` by their identifiers, read
/// without loading them: the crops the kept farm names live with the game's data, which the
/// profile's host doesn't load.
std::map<std::string, std::string> AssetFileNames(const fs::path& root) {
    std::map<std::string, std::string> names;
    std::error_code error;
    constexpr std::string_view kSuffix = ".asset.json";
    // Both the start and each step report through `error` instead of throwing. A missing folder
    // gives an empty map, and a failure on the way ends the walk with the names found so far.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        // The length test keeps the subtraction in the next condition from wrapping round, and
        // also leaves out a file called just ".asset.json", which would have an empty name.
        if (file.size() <= kSuffix.size() ||
            file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        try {
            Platform::Json asset =
                Platform::ParseJson(Platform::Files::ReadAllText(it->path().string(), 1 << 20));
            // "apple_creator.asset.json" is filed as "apple_creator". If two files carry the same
            // identifier, the one met last wins, and a directory walk promises no order. An
            // identifier that is not a text throws and the file is passed over.
            if (asset.contains("_id") && asset["_id"].is_object() && asset["_id"].contains("_guid"))
                names[asset["_id"]["_guid"].get<std::string>()] =
                    file.substr(0, file.size() - kSuffix.size());
        } catch (const std::exception&) {
            // Not an asset this view can name: its identifier is shown instead.
        }
    }
    return names;
}

/// The shipped asset files' names by identifier, read at the first question (the folder walk is
/// only paid when something needs naming); an identifier no file has stands for itself.
class AssetFileNamesOnDemand {
public:
    std::string Of(const std::string& guid) {
        // A flag of its own rather than a test for an empty map, so a folder without any named
        // asset is walked just once as well.
        if (!_read) {
            _files = AssetFileNames(fs::path(AssetRoot()) / "assets");
            _read = true;
        }
        auto file = _files.find(guid);
        return file != _files.end() ? file->second : guid;
    }

private:
    std::map<std::string, std::string> _files;
    bool _read = false;
};

/// The kept farm's record in words beside its state ("farm": ["AppleSlot: apple_tree_plant_creator,
/// ready", ...], "orders": ["order 1: apple_creator 0/2, pays order_reward_small", ...]), named by the loaded
/// assets, else by the shipped asset files, else by identifier.
void DescribeFarm(Platform::Json& state, const UserCarrier& carrier, const Platform::AssetDatabase& assets) {
    using Internal::Scripts::Farm::FarmComponent;
    const auto& user = carrier.Current();
    if (!user) return;
    AssetFileNamesOnDemand files;
    // Tries the loaded assets first, then the shipped files, and at last gives the identifier
    // itself, so a line always has something to show for it.
    auto nameOf = [&](const auto& id) {
        const std::string guid = id.Guid().value_or("");
        const Platform::DataAsset* asset = assets.FindByGuid(guid);
        if (asset && !asset->DisplayName().empty()) return asset->DisplayName();
        return files.Of(guid);
    };
    // Looks at the first user's records, which exist as objects only once DecodePayloads has run;
    // before that the user is a text, and looking up a key in it throws.
    auto& records = state["payload"]["_items"][0]["componentStates"];
    for (const auto& component : user->Components()) {
        auto* farm = dynamic_cast<const FarmComponent*>(component.get());
        if (!farm) continue;
        // Component and record are paired by identifier, not by position, so records of components
        // that this build doesn't have may stand in between.
        for (auto& record : records)
            if (record.is_object() &&
                record["id"].value("_guid", "") == component->Id().Guid().value_or("")) {
                Platform::Json lines = Platform::Json::array();
                // The words come from the live component, not from the record's JSON; the two
                // agree because the state was taken from the same user.
                for (const std::string& line : FarmComponent::Describe(farm->Kept(), nameOf))
                    lines.push_back(line);
                record["farm"] = std::move(lines);
                Platform::Json orders = Platform::Json::array();
                for (const std::string& line : FarmComponent::DescribeOrders(farm->Kept(), nameOf))
                    orders.push_back(line);
                record["orders"] = std::move(orders);
            }
    }
}

/// An inventory item whose kind is one of the game's assets, which this tool doesn't load: its
/// saved state is carried as it was, so showing or re-saving the profile loses no item.
class KeptItemCreator;
// Holds the saved state as an opaque queue of texts: SetPayload stores it and GetPayload gives it
// back unread, so it makes no difference what the real item would keep in it.
class KeptItem : public Tavrin::Kestrel::BackBone::Contents::Content<KeptItemCreator> {
public:
    Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> GetPayload()
        const override {
        return _payload;
    }
    void SetPayload(Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                    Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList&) override {
        // The copy has to come before the loop, which empties the caller's queue as an item that
        // reads its whole state would.
        _payload = payload;
        while (payload.Count() > 0)
            (void)payload.Dequeue();
    }

private:
    Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> _payload;
};
// One asset of this type stands for each unknown kind, with that kind's identifier; it adds no
// fields to those of Creator. The items it makes start with an empty payload.
class KeptItemCreator : public Tavrin::Kestrel::BackBone::Contents::Creator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override {
        return std::make_unique<KeptItem>();
    }
};

/// The identifiers of the items that the saved profile's inventories hold, read from the file.
std::vector<std::string> SavedInventoryItemIds() {
    // Reads the save file directly, because the identifiers are needed before the scene starts and
    // the user manager loads the same file.
    std::vector<std::string> ids;
    try {
        const std::string path = StateSaver::MainLocalStatePath();
        // Without a save there are no items to keep, which is the normal case for a new profile.
        if (!Platform::Files::Exists(path)) return ids;
        Platform::Json state = Platform::ParseJson(Platform::Files::ReadAllText(path, 64 << 20));
        DecodePayloads(state);
        // A missing key yields a null here, and a null is walked as an empty list, so a state of
        // another shape simply gives no identifiers.
        for (const auto& user : state["payload"]["_items"]) {
            if (!user.is_object() || !user.contains("componentStates")) continue;
            for (const auto& record : user["componentStates"]) {
                if (!record.is_object() || !record.contains("payload")) continue;
                for (const auto& entry : record["payload"].value("_items", Platform::Json::array())) {
                    // An entry with an "itemStates" array is taken for an inventory's, whichever
                    // component it belongs to; the other components' entries are passed over.
                    if (!entry.is_object() || !entry.contains("itemStates") ||
                        !entry["itemStates"].is_array())
                        continue;
                    for (const auto& item : entry["itemStates"])
                        if (item.is_object() && item.contains("id") && item["id"].is_object())
                            if (std::string guid = item["id"].value("_guid", ""); !guid.empty())
                                if (std::find(ids.begin(), ids.end(), guid) == ids.end()) ids.push_back(guid);
                }
            }
        }
    } catch (const std::exception&) {
        // A file that can't be read is the start-up's to report.
    }
    // After a failure partway this still holds whatever was collected before it.
    return ids;
}

/// The farm's level and the inventory's items in words beside their records: "level" {level,
/// experience, toNext} beside the wallet, "items" (the asset files' names) beside the inventory.
void DescribeProgress(Platform::Json& state, const UserCarrier& carrier,
                      const Platform::AssetDatabase& assets) {
    using Orchardly::Game::Progress::FarmLevels;
    using Tavrin::Kestrel::Backbone::Users::Components::EconomicComponent;
    using Tavrin::Kestrel::Backbone::Users::Components::Inventory;
    const auto& user = carrier.Current();
    if (!user) return;
    // Null when the loaded folders hold no level table; the wallet then gets no "level", while the
    // inventory is described all the same.
    const FarmLevels* levels = assets.First<FarmLevels>();
    AssetFileNamesOnDemand files;
    // Goes straight to the asset files, without asking the loaded assets first as DescribeFarm
    // does.
    auto fileOf = [&](const std::string& guid) { return files.Of(guid); };
    auto& records = state["payload"]["_items"][0]["componentStates"];
    for (const auto& component : user->Components()) {
        const std::string guid = component->Id().Guid().value_or("");
        // Pairs by identifier as DescribeFarm does, and like it needs the decoded state.
        for (auto& record : records) {
            if (!record.is_object() || record["id"].value("_guid", "") != guid) continue;
            if (levels && dynamic_cast<const EconomicComponent*>(component.get())) {
                const std::uint32_t experience = levels->ExperienceOf(*user);
                const unsigned level = levels->LevelOf(experience);
                Platform::Json described = {{"level", level}, {"experience", experience}};
                // The top level has no next threshold to subtract from, so it gets words instead.
                // If the next level begins at 50 and the user has 30, "toNext" is 20.
                if (level < levels->TopLevel())
                    described["toNext"] = levels->ExperienceFor(level + 1) - experience;
                else
                    described["toNext"] = "top level";
                record["level"] = std::move(described);
            } else if (auto* inventory = dynamic_cast<const Inventory*>(component.get())) {
                // Empty entries are left out, so a place in this list need not be the item's place
                // in the inventory.
                Platform::Json items = Platform::Json::array();
                for (const auto* item : inventory->Items())
                    if (item) items.push_back(fileOf(item->Id().Guid().value_or("")));
                record["items"] = std::move(items);
            }
        }
    }
}

/// The loaded assets and the scene that hosts the profile (torn down first).
class ProfileHost {
public:
    /// Loads the asset folders in order and starts the scene of the first that holds one;
    /// throws with a message when that is impossible.
    explicit ProfileHost(const std::vector<std::string>& assetFolders) {
        // All types are registered before the first folder loads, because the asset files name
        // their types by text.
        Kestrel::Backbone::RegisterBackboneTypes();
        // The shipped user creator also lists the game's kept farm and its vibration switch.
        Internal::Scripts::Farm::RegisterFarmProfileTypes();
        Orchardly::Game::Haptics::RegisterHapticsProfileTypes();
        Orchardly::Game::Progress::RegisterProgressProfileTypes();
        // The name is repeated in the "_type" of the documents that KeepSavedItems writes; the two
        // must stay the same.
        Platform::RegisterType<KeptItemCreator>("KeptItemCreator");
        for (const auto& folder : assetFolders)
            _database.LoadFolder(folder);
        KeepSavedItems();
        std::string sceneFile;
        std::string searched;
        // Only the scene comes from the first folder that has one; the assets of every folder are
        // loaded by now. `searched` collects the folders without one for the message, as in "'a',
        // 'b'".
        for (const auto& folder : assetFolders) {
            std::string candidate = Platform::Files::Combine(folder, kSceneFile);
            if (Platform::Files::Exists(candidate)) {
                sceneFile = candidate;
                break;
            }
            searched += (searched.empty() ? "'" : ", '") + folder + "'";
        }
        if (sceneFile.empty())
            throw std::runtime_error("no scene file '" + std::string(kSceneFile) + "' in " + searched);
        _scene = std::make_unique<Platform::Scene>();
        Platform::SceneLoader(&_database).LoadFile(*_scene, sceneFile);
        auto* manager = _scene->FindComponent<UserManager>();
        // Borrowed from the manager, not owned by the host. A scene without a manager and a
        // manager without a carrier end in the same message.
        _carrier = manager ? manager->Carrier() : nullptr;
        if (!_carrier)
            throw std::runtime_error("the scene '" + sceneFile + "' has no user manager with a carrier");
    }
    ~ProfileHost() { _scene.reset(); }
    ProfileHost(const ProfileHost&) = delete;
    ProfileHost& operator=(const ProfileHost&) = delete;

    Platform::Scene& GetScene() { return *_scene; }
    UserCarrier& Carrier() { return *_carrier; }
    const Platform::AssetDatabase& Database() const { return _database; }

private:
    /// Saved inventory items of kinds the loaded folders don't hold (the farm's crops) get a
    /// stand-in creator in the content table, named by the shipped asset file where there is one.
    void KeepSavedItems() {
        auto* table = _database.First<Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList>();
        if (!table) return;
        std::vector<Platform::AssetDatabase::Document> documents;
        AssetFileNamesOnDemand files;
        for (const std::string& guid : SavedInventoryItemIds()) {
            // A kind that the loaded folders do hold keeps its real creator.
            if (_database.FindByGuid(guid)) continue;
            const std::string name = files.Of(guid);
            Platform::Json asset = {{"_type", "KeptItemCreator"}, {"_id", {{"_guid", guid}}}};
            documents.push_back({name + ".asset.json", asset.dump()});
        }
        if (documents.empty()) return;
        _database.LoadDocuments(documents);
        // A second pass, since the asset objects exist only after loading. A document keeps just
        // its name and text, so the identifier is read back out of the text.
        for (const auto& document : documents) {
            Platform::Json asset = Platform::ParseJson(document.text);
            if (auto* kept = _database.Find<Tavrin::Kestrel::Backbone::IdentifiedAsset>(
                    asset["_id"]["_guid"].get<std::string>()))
                table->TryAdd(kept);
        }
    }

    Platform::AssetDatabase _database;
    UserCarrier* _carrier = nullptr;
    // Declared last so that it is destroyed first. This also covers a constructor that throws
    // after the scene is made, when the destructor above doesn't run but the members are still
    // destroyed.
    std::unique_ptr<Platform::Scene> _scene;
};

int Show(const std::vector<std::string>& assets, bool names) {
    // Set before the host is made, so that the scene's start, and its teardown when `host` goes
    // out of scope, both run in this mode.
    StateSaver::SetReadOnly(true);
    ProfileHost host(assets);
    const auto& user = host.Carrier().Current();
    if (!user) {
        std::cerr << kTool << ": there is no profile to show\n";
        return ExitCodes::Failed;
    }
    // Takes the way through text because the state's serialized form is what the view shows;
    // parsed back, it is a tree that the steps below can add to.
    Platform::Json state =
        Platform::ParseJson(::Kestrel::Core::Backbone::Serializer::Serialize(user->GetState()));
    // Must come before the naming steps, which look for identifiers and records inside the decoded
    // texts.
    DecodePayloads(state);
    if (names) {
        // The two calls belong in this order: the second marks the component identifiers that the
        // first left without a name.
        NameIdentifiers(state, host.Database());
        NameUnknownComponents(state);
        DescribeFarm(state, host.Carrier(), host.Database());
        DescribeProgress(state, host.Carrier(), host.Database());
    }
    // Indents by two and leaves letters outside ASCII as they are. With `replace`, bytes that
    // aren't valid UTF-8 come out as the replacement character instead of throwing halfway through
    // the command.
    std::cout << state.dump(2, ' ', false, Platform::Json::error_handler_t::replace) << "\n";
    return ExitCodes::Done;
}

int Check(const std::vector<std::string>& assets) {
    StateSaver::SetReadOnly(true);
    std::vector<Platform::LogEntry> entries;
    // Declared outside the block below so that the host outlives the log capture and can still be
    // asked for the component count.
    std::unique_ptr<ProfileHost> host;
    {
        Platform::LogCapture capture;
        try {
            // A start that fails becomes an error entry like any other, so it is printed on
            // standard output as a found problem. In Show and Resave the same exception travels on
            // to main.
            host = std::make_unique<ProfileHost>(assets);
        } catch (const std::exception& error) {
            Platform::Log::Error(error.what());
        }
        // Start-up writes nothing here, so a folder that would refuse the next save is looked at.
        if (auto problem = StateSaver::MainLocalStateWriteProblem()) Platform::Log::Error(*problem);
        // Copied out while the capture still exists; the printing happens after it has ended.
        entries = capture.Entries();
    }
    bool failed = false;
    for (const auto& entry : entries) {
        // Errors are the command's result and go to standard output; everything else goes to
        // standard error and doesn't affect the exit status.
        if (entry.level == Platform::LogLevel::Error) {
            std::cout << entry.message << "\n";
            failed = true;
        } else {
            std::cerr << "[info] " << entry.message << "\n";
        }
    }
    // Beyond this point `host` is set: a constructor that threw has logged an error, and that
    // error has led to the return here.
    if (failed) return ExitCodes::Failed;
    // Healthy: one line saying what was checked.
    const auto& user = host->Carrier().Current();
    const std::size_t components = user ? user->Components().size() : 0;
    const std::string counted = std::to_string(components) + (components == 1 ? " component" : " components");
    const std::string path = StateSaver::MainLocalStatePath();
    // Nothing is written in this command, so a missing file stays missing; the component count is
    // then that of the fresh user made at the start.
    if (!StateSaver::LocalStateExists(path)) {
        std::cout << path << ": not written yet; a new profile, " << counted << "\n";
    } else {
        std::cout << path << ": OK, " << counted;
        // Such records don't make the check fail, they are only counted. One of them after nine
        // known components reads "OK, 9 components and 1 record of components this build doesn't
        // have (kept as they are)".
        if (const std::size_t unknown = user ? user->UnknownComponentStates() : 0)
            std::cout << " and " << unknown << (unknown == 1 ? " record" : " records")
                      << " of components this build doesn't have (kept as they are)";
        std::cout << "\n";
    }
    return ExitCodes::Done;
}

int Resave(const std::vector<std::string>& assets) {
    // A running game saves over whatever this would write (or this over its progress).
    const auto locked = StateSaver::LockMainLocalState();
    if (locked.heldElsewhere) {
        std::cerr << kTool << ": a game is running on \"" << Platform::PersistentData::Path()
                  << "\"; quit it first (nothing was saved)\n";
        return ExitCodes::Failed;
    }
    // Made after the lock, and so destroyed before it: `locked` lives until the scene and its
    // components are gone.
    ProfileHost host(assets);
    if (!host.Carrier().Current()) {
        std::cerr << kTool << ": there is no profile to save\n";
        return ExitCodes::Failed;
    }
    // Neither of the two calls below returns whether the save worked, so the count of failed saves
    // is compared before and after them.
    const auto failedBefore = StateSaver::FailedSaves();
    // The quit comes first, while the scene is still whole, and the teardown follows. Both happen
    // here rather than in the host's destructor, so that a failed save can still change the exit
    // status.
    host.GetScene().ApplicationQuit();
    host.GetScene().Teardown();
    if (StateSaver::FailedSaves() != failedBefore) {
        std::cerr << kTool << ": the profile could not be saved\n";
        return ExitCodes::Failed;
    }
    std::cout << "Wrote \"" << StateSaver::MainLocalStatePath() << "\"\n";
    return ExitCodes::Done;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before anything asks for the data folder, as the path is worked out from the
    // names set here.
    Orchardly::NameDataFolder();
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << kTool << ": " << error.reason << " (see " << kTool << " --help)\n";
        return ExitCodes::Usage;
    }
    // Answered before the data folder is looked for, so the help is printed even where no such
    // folder can be determined.
    if (options.help) {
        std::cout << kUsage;
        return ExitCodes::Done;
    }
    // Must precede the call to Path() below, which then checks the folder that the commands will
    // really use.
    if (options.dataDir) Platform::PersistentData::SetOverride(*options.dataDir);
    try {
        // Refused before anything loads: without a data folder no command means anything.
        (void)Platform::PersistentData::Path();
    } catch (const std::exception& error) {
        std::cerr << kTool << ": " << error.what() << "\n";
        return ExitCodes::Failed;
    }
    // Folders given with --assets replace the default ones, the environment variable included;
    // they are not added to them.
    const std::vector<std::string> assets = options.assets.empty() ? DefaultAssets() : options.assets;
    try {
        if (options.command == "show") return Show(assets, options.names);
        if (options.command == "check") return Check(assets);
        // Parse lets through just three commands, so what is left here is "resave".
        return Resave(assets);
    } catch (const std::exception& error) {
        // Ends a show or resave whose host can't be made, for instance because no folder holds the
        // scene file, with one line and the failed status.
        std::cerr << kTool << ": " << error.what() << "\n";
        return ExitCodes::Failed;
    }
}
