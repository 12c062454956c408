// orchardly in a browser: the same game as the desktop's, on the page's canvas
// (app/web/shell.html). The game is recorded from its start (as `orchardly --record` does), and
// the settings panel's "Save a recording of this game" hands the recording to the player as a
// download, which `orchardly --replay` plays back. The profile's folder is the browser's persistent storage
// (IndexedDB), read in before the scene starts and written back after every save (the game saves soon after
// each change, and when the page is hidden or closed).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/data_folder.hpp"
#include "app/showcase/tap_counter.hpp"
#include "app/web/minigame_watch.hpp"
#include "app/window/game_app.hpp"
#include "app/window/game_input.hpp"
#include "app/window/game_renderer.hpp"
#include "app/window/game_session.hpp"
#include "app/window/game_window.hpp"
#include "app/window/recording.hpp"
#include "backbone/serializer/state_saver.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_manager.hpp"
#include "game/features/plant_slots/plant_slot.hpp"
#include "game/features/plant_slots/plant_view.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "platform/audio_al/openal_audio_backend.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/input/haptics.hpp"
#include "platform/render_gl/gl_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/time/wall_clock.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace {

using Tavrin::Kestrel::Backbone::Users::UserManager;
using Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent;

constexpr const char* kAssets = "/assets";
constexpr const char* kDataFolder = "/data";
// The scene the page opens.
constexpr const char* kScene = "farm";
// The farm shop's first upgrade's buy button.
constexpr const char* kShopRowBuy = "Canvas/ShopOverlay/Panel/Card/Rows/Content/ShopUpgradeRow 0/Buy";

EM_JS(void, PageSceneName, (char* out, int size), {
    var name = new URLSearchParams(location.search).get("scene") || "";
    stringToUTF8(name.length <= 48 ? name : "", out, size);
});

/// For a page that is going away: its data folder's files are kept in the page's local storage,
/// which is written at once. The page's sync to IndexedDB (`FS.syncfs`) takes several steps, and
/// a page being closed or reloaded is gone before it finishes; the next start puts back a kept
/// file that is newer than the stored one (`main`).
EM_JS(void, KeepDataFolderForUnload, (), {
    if (!Module.persistent) return;
    try {
        var mount = FS.lookupPath('/data').node.mount;
        IDBFS.getLocalSet(
            mount, function(error, local) {
                if (error) return;
                Object.keys(local.entries).forEach(function(path) {
                    var stat = FS.stat(path);
                    if (!FS.isFile(stat.mode) || stat.size > 4194304) return;
                    var bytes = FS.readFile(path);
                    var binary = "";
                    for (var i = 0; i < bytes.length; i += 8192)
                        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
                    localStorage.setItem('orchardly.unsynced:' + path,
                                         JSON.stringify({time : stat.mtime.getTime(), data : btoa(binary)}));
                });
            });
    } catch (error) {
        console.warn('orchardly: the profile could not be kept for the next start: ' + error);
    }
});

/// A short vibration where the browser offers one (phones' Chrome and Firefox; not Safari).
EM_JS(void, Vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

/// Hands `size` bytes at `text` to the player as a download, "orchardly-<date and time>.rec".
// clang-format off
EM_JS(void, DownloadRecording, (const char* text, int size), {
    var blob = new Blob([HEAPU8.slice(text, text + size)], {type: 'text/plain'});
    var link = document.createElement('a');
    var time = new Date().toISOString().slice(0, 19).split(':').join('-').split('T').join('-');
    link.href = URL.createObjectURL(blob);
    link.download = 'orchardly-' + time + '.rec';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});
// clang-format on

/// The scene the page names (`?scene=showcase`), else the farm. Only a plain name of a shipped
/// scene is taken: letters, digits and underscores, so the address can't point elsewhere.
std::string PageScene() {
    char buffer[64] = {0};
    PageSceneName(buffer, sizeof buffer);
    std::string name(buffer);
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    });
    return plain ? name : std::string(kScene);
}

struct WebGame {
    std::unique_ptr<Orchardly::GameSession> session;
    std::unique_ptr<Orchardly::GameWindow> window;
    std::unique_ptr<Platform::GlRenderer> renderer;
    std::unique_ptr<Orchardly::InteractiveLoop> loop;
    long frames = 0;
    bool editing = false;  // what the page was last told about the nickname field
    Orchardly::Web::MinigameWatch minigames;
    std::string recording;  // the game from its start, as `orchardly --record` writes it
    Platform::Event<>::Connection saveRecording;
};

// Lives as long as the page: the browser never returns from the frame loop.
WebGame* game = nullptr;

void Frame() {
    game->loop->Step();
    game->minigames.AfterFrame(game->session->GetScene());
    // The page shows the phone keyboard while a nickname is typed, and hides it after.
    const bool editing =
        Internal::Scripts::UI::Settings::NicknameField::AnyEditing(game->session->GetScene());
    if (editing != game->editing) {
        game->editing = editing;
        if (editing)
            EM_ASM({
                if (Module.onEditing) Module.onEditing(true);
            });
        else
            EM_ASM({
                if (Module.onEditing) Module.onEditing(false);
            });
    }
    if (++game->frames == 1)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
}

NicknameComponent* Nickname() {
    if (!game) return nullptr;
    auto* manager = game->session->GetScene().FindComponent<UserManager>();
    if (!manager || !manager->Carrier() || !manager->Carrier()->Current()) return nullptr;
    try {
        return &manager->Carrier()->Current()->GetComponent<NicknameComponent>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

/// From the first frame on the game's input goes into its recording, and the settings panel
/// shows its button for saving it (the window keeps the button's row free where there is none).
void RecordFromStart(WebGame& started, const Orchardly::RecordingStart& start) {
    Orchardly::GameInput& input = started.window->Input();
    start.AfterLoad(input.Script());
    WebGame* self = &started;
    input.RecordInto([self](std::string_view lines) { self->recording.append(lines.data(), lines.size()); });
    Platform::SceneObject* save =
        started.session->GetScene().Find("Canvas/SettingsPanel/Window/SaveRecording");
    auto* button = save ? save->GetComponent<Platform::Button>() : nullptr;
    if (!button) return;
    save->SetActive(true);
    started.saveRecording = button->Connect(
        [self] { DownloadRecording(self->recording.data(), static_cast<int>(self->recording.size())); });
}

/// Adds `,"name":[x,y]` to the probe's JSON; numbers as a stream prints them (six digits), by
/// printf: a std::ostringstream would bring the streams and locales into the download.
void AddPair(std::string& text, const char* name, double x, double y) {
    char pair[96];
    std::snprintf(pair, sizeof(pair), ",\"%s\":[%g,%g]", name, x, y);
    text += pair;
}

}  // namespace

extern "C" {

/// Starts the game once the data folder is read in; `persistent` is 0 when the browser keeps
/// nothing (a private window): the game then plays on without saving.
EMSCRIPTEN_KEEPALIVE void orchardly_start(int persistent) {
    if (game) return;
    Platform::PersistentData::SetOverride(kDataFolder);
    Platform::Haptics::SetHandler([](int milliseconds) { Vibrate(milliseconds); });
    if (!persistent) Tavrin::Kestrel::StateSaver::SetReadOnly(true);
    // Every save goes on to the browser's storage (the page coalesces them into one sync).
    Tavrin::Kestrel::StateSaver::SetSavedListener([] {
        EM_ASM({
            if (Module.onSaved) Module.onSaved();
        });
    });
    auto started = std::make_unique<WebGame>();
    Orchardly::RecordingStart start;
    try {
        const std::string scene = PageScene();
        start = Orchardly::RecordingStart::Now(scene);
        started->recording = start.Text();
        start.BeforeLoad();
        started->session = std::make_unique<Orchardly::GameSession>(kAssets, scene, true);
        started->window = std::make_unique<Orchardly::GameWindow>(glm::ivec2(0), true);
        started->renderer = Orchardly::MakeGameRenderer(kAssets);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("orchardly: ") + error.what());
        EM_ASM({
            if (Module.onFailure) Module.onFailure();
        });
        return;
    }
    started->window->Attach(started->session->GetScene());
    RecordFromStart(*started, start);
    Platform::OpenAudioOutput(started->session->GetScene());
    started->loop = std::make_unique<Orchardly::InteractiveLoop>(started->session->GetScene(),
                                                                 *started->window, *started->renderer);
    game = started.release();
    emscripten_set_main_loop(Frame, 0, 0);
}

/// The page was hidden (or is being closed) or shown again. Hidden: the frame loop stops and the
/// application pauses, which saves the profile (and so writes the folder back). Shown:
/// the loop goes on with a fresh frame time.
EMSCRIPTEN_KEEPALIVE void orchardly_set_hidden(int hidden) {
    if (!game) return;
    if (hidden) {
        game->loop->Pause(true);
        KeepDataFolderForUnload();
        emscripten_pause_main_loop();
    } else if (game->loop->Paused()) {
        game->loop->Pause(false);
        emscripten_resume_main_loop();
    }
}

/// What the page's tests read, as JSON: frames drawn, taps counted, the stand-in's (or the
/// farmer's) place (x, z),
/// the joystick's push and where its base, the crate's button, the settings gear, the settings'
/// buttons (saving the recording, closing, the vibration switch), the shop's cart and its first
/// buy button are while shown (the engine's pixels, from the bottom left), that upgrade's price,
/// the canvas's size.
EMSCRIPTEN_KEEPALIVE const char* orchardly_probe() {
    static std::string text;
    text = "{\"frames\":" + std::to_string(game ? game->frames : 0);
    if (game) {
        Platform::Scene& scene = game->session->GetScene();
        auto* counter = scene.FindComponent<Showcase::TapCounter>();
        text += ",\"taps\":" + std::to_string(counter ? counter->Taps() : -1);
        // The showcase's stand-in, or the farm's farmer.
        auto* mover = scene.Find("StandIn");
        if (!mover) mover = scene.Find("Character");
        if (mover) {
            glm::vec3 at = mover->GetTransform().Position();
            AddPair(text, "mover", at.x, at.z);
        }
        if (auto* joystick = scene.FindComponent<Platform::Joystick>()) {
            AddPair(text, "joystick", joystick->Direction().x, joystick->Direction().y);
            glm::vec2 base = joystick->BaseScreenPosition();
            AddPair(text, "joystickAt", base.x, base.y);
        }
        for (auto [name, path] :
             {std::pair{"buttonAt", "Canvas/CrateButton"}, std::pair{"gearAt", "Canvas/SettingsGear"},
              std::pair{"saveRecordingAt", "Canvas/SettingsPanel/Window/SaveRecording"},
              std::pair{"closeSettingsAt", "Canvas/SettingsPanel/Window/Close"},
              std::pair{"vibrationAt", "Canvas/SettingsPanel/Window/Vibration/Switch"},
              std::pair{"cartAt", "Canvas/ShopOverlay/Cart"}, std::pair{"buyAt", kShopRowBuy}}) {
            auto* button = scene.Find(path);
            // Only a button a finger can reach now: a closed panel's are not there.
            if (!button || !button->ActiveInHierarchy()) continue;
            if (auto* rect = button->GetComponent<Platform::RectTransform>()) {
                glm::vec2 centre = rect->ScreenCenter();
                AddPair(text, name, centre.x, centre.y);
            }
        }
        // The first upgrade's price: it rises when the upgrade is bought.
        if (auto* price = scene.Find(std::string(kShopRowBuy) + "/Price/Amount"))
            if (auto* label = price->GetComponent<Platform::TextLabel>())
                text += ",\"price\":\"" + label->Text() + "\"";
        glm::ivec2 size = game->window->FramebufferSize();
        AddPair(text, "screen", size.x, size.y);
        text += ",\"gameTime\":" + std::to_string(scene.GetTime().TimeSinceStart());
    }
    text += "}";
    return text.c_str();
}

/// The profile's nickname (a value the profile keeps, for the page's tests); empty when none.
EMSCRIPTEN_KEEPALIVE const char* orchardly_nickname() {
    static std::string text;
    NicknameComponent* nickname = Nickname();
    text = nickname && nickname->Nickname() ? *nickname->Nickname() : "";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void orchardly_set_nickname(const char* name) {
    if (NicknameComponent* nickname = Nickname()) nickname->SetNickname(name ? name : "");
}

/// The farm's beds for the page's tests, as JSON: each planted bed's name with whether its plant
/// regrows and the seconds left, `{"AppleSlot":[1,52.3],...}`; `{}` without a farm.
EMSCRIPTEN_KEEPALIVE const char* orchardly_farm() {
    static std::string text;
    text = "{";
    if (game)
        for (Platform::SceneObject* root : game->session->GetScene().RootObjects())
            for (PlantSlot* slot : root->GetComponentsInChildren<PlantSlot>())
                if (auto* plant = slot->CurrentView()) {
                    char entry[128];
                    std::snprintf(entry, sizeof(entry), "%s\"%s\":[%d,%g]", text.size() > 1 ? "," : "",
                                  slot->SlotId().c_str(), plant->IsCooldown() ? 1 : 0,
                                  static_cast<double>(plant->Timer()));
                    text += entry;
                }
    text += "}";
    return text.c_str();
}

/// Starts a bed's regrowth as a harvest ends it (for the page's tests).
EMSCRIPTEN_KEEPALIVE void orchardly_farm_regrow(const char* slotId, double seconds) {
    if (!game || !slotId) return;
    for (Platform::SceneObject* root : game->session->GetScene().RootObjects())
        for (PlantSlot* slot : root->GetComponentsInChildren<PlantSlot>())
            if (slot->SlotId() == slotId && slot->CurrentView())
                slot->CurrentView()->ResumeRegrowth(static_cast<float>(seconds));
}

/// The page's keyboard: typed text (UTF-8, a composed word at once is fine), Backspace, Enter.
EMSCRIPTEN_KEEPALIVE void orchardly_type_text(const char* utf8) {
    if (game && utf8) game->window->Input().TypeText(utf8);
}

EMSCRIPTEN_KEEPALIVE void orchardly_backspace() {
    if (game) game->window->Input().Backspace();
}

EMSCRIPTEN_KEEPALIVE void orchardly_enter() {
    if (game) game->window->Input().Enter();
}

}  // extern "C"

int main() {
    Orchardly::NameDataFolder();
    // The player's own clock: crops grow while the page is closed or hidden.
    Platform::WallClock::UseSource(&Platform::WallClock::SystemMilliseconds);
    // The data folder is IndexedDB's copy, read in before the game starts.
    // clang-format off
    EM_ASM({
        var start = function(persistent) {
            Module.persistent = persistent;
            if (!persistent) console.warn('orchardly: this browser keeps no data here; playing on without saving');
            Module._orchardly_start(persistent ? 1 : 0);
        };
        // Files a closing page kept (KeepDataFolderForUnload) that are newer than the stored
        // ones go back into the folder, are stored, and only then let go.
        var restore = function(done) {
            var prefix = 'orchardly.unsynced:';
            var keys = [];
            try {
                for (var i = 0; i < localStorage.length; i++)
                    if (localStorage.key(i).indexOf(prefix + '/data/') === 0) keys.push(localStorage.key(i));
            } catch (error) {}
            if (!keys.length) return done();
            keys.forEach(function(key) {
                var path = key.slice(prefix.length);
                try {
                    var kept = JSON.parse(localStorage.getItem(key));
                    var stored = FS.analyzePath(path).exists ? FS.stat(path).mtime.getTime() : -1;
                    if (kept.time > stored) {
                        var binary = atob(kept.data);
                        var bytes = new Uint8Array(binary.length);
                        for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
                        FS.writeFile(path, bytes);
                        FS.utime(path, kept.time, kept.time);
                    }
                } catch (error) {}
            });
            FS.syncfs(false, function(error) {
                if (!error) keys.forEach(function(key) { try { localStorage.removeItem(key); } catch (e) {} });
                done();
            });
        };
        FS.mkdir('/data');
        try {
            if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
            FS.mount(IDBFS, {}, '/data');
            FS.syncfs(true, function(error) {
                if (error) start(false);
                else restore(function() { start(true); });
            });
        } catch (error) {
            start(false);
        }
    });
    // clang-format on
    return 0;
}
