/*
 * Freezes the scene by setting its time scale to 0 and puts the saved scale back on Resume or
 * destruction. `_open` guards that pair, so the scale is saved once per pause and restored once.
 * The static functions search the whole scene: Back closes or opens one layer per call, and
 * OfferQuit hands out the action from which ShowQuit derives the button and the window height.
 */
#include "game/ui/settings/pause_panel.hpp"

#include <utility>

#include "game/shop/shop_panel.hpp"
#include "game/ui/settings/settings_panel.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::UI::Settings {
namespace {

template <class T>
std::vector<T*> All(const Platform::Scene& scene) {
    std::vector<T*> found;
    for (Platform::SceneObject* root : scene.RootObjects())
        for (T* component : root->GetComponentsInChildren<T>(true))
            found.push_back(component);
    return found;
}

}  // namespace

void PausePanel::OnCreate() {
    auto* group = GetComponent<Platform::UiGroup>();
    if (!group) {
        Platform::Log::Error("PausePanel on '" + Owner().Name() + "' needs a UiGroup on its object");
        return;
    }
    group->SetBlocksInput(false);
    group->SetAlpha(0.0f);
    ShowQuit();
}

void PausePanel::OnDestroy() {
    // A panel taken away while open must not leave the game standing still.
    if (_open) GetScene().GetTime().SetTimeScale(_scaleBefore);
    _open = false;
}

void PausePanel::Open() {
    auto* group = GetComponent<Platform::UiGroup>();
    // Without the `_open` test a second call would save the scale 0 set by the first, and Resume
    // would then leave the game frozen.
    if (_open || !group || !IsActiveAndEnabled()) return;
    _open = true;
    Platform::Time& time = GetScene().GetTime();
    _scaleBefore = time.TimeScale();
    time.SetTimeScale(0.0);
    ShowQuit();
    group->SetBlocksInput(true);
    group->SetAlpha(1.0f);
}

void PausePanel::Resume() {
    if (!_open) return;
    _open = false;
    // Comes before the time scale is restored: the settings panel still sees scale 0 and hides at
    // once instead of fading over the running game.
    if (SettingsPanel* settings = _settings.Get(); settings && settings->IsOpen()) settings->Close();
    GetScene().GetTime().SetTimeScale(_scaleBefore);
    if (auto* group = GetComponent<Platform::UiGroup>()) {
        group->SetBlocksInput(false);
        group->SetAlpha(0.0f);
    }
}

void PausePanel::OpenSettings() {
    SettingsPanel* settings = _settings.Get();
    if (!settings) settings = GetScene().FindComponent<SettingsPanel>(true);
    if (!settings) {
        Platform::Log::Error("PausePanel on '" + Owner().Name() + "': the scene has no settings panel");
        return;
    }
    // Remembered so that Resume can close the panel found by the search.
    _settings = settings;
    settings->Open();
}

void PausePanel::Quit() {
    if (_quitAction) _quitAction();
}

void PausePanel::ShowQuit() {
    if (Platform::SceneObject* quit = _quit.Get()) quit->SetActive(static_cast<bool>(_quitAction));
    Platform::RectTransform* window = _window.Get();
    if (!window) return;
    // Captured once, while the window still has its authored height; a negative value means not
    // yet. Later calls work from it, so they don't shrink the window again: with a height of 600
    // and a row of 100, every call without Quit gives 500, and 600 returns once it is offered.
    if (_fullHeight < 0.0f) _fullHeight = window->SizeDelta().y;
    window->SetSizeDelta({window->SizeDelta().x, _fullHeight - (_quitAction ? 0.0f : _quitRowHeight)});
}

bool PausePanel::Back(Platform::Scene& scene) {
    std::vector<PausePanel*> panels = All<PausePanel>(scene);
    PausePanel* pause = nullptr;
    for (PausePanel* panel : panels)
        if (panel->IsActiveAndEnabled()) pause = panel;
    // Decided before anything is closed, so without an active pause panel an open shop or settings
    // panel stays open too.
    if (!pause) return false;
    // The panel on top goes first: the settings (also over the pause panel), then the shop.
    for (SettingsPanel* settings : All<SettingsPanel>(scene))
        if (settings->IsOpen()) {
            settings->Close();
            return true;
        }
    for (auto* shop : All<Orchardly::Game::Shop::ShopPanel>(scene))
        if (shop->IsOpen()) {
            shop->Close();
            return true;
        }
    if (pause->IsOpen())
        pause->Resume();
    else
        pause->Open();
    return true;
}

// Each panel keeps its own copy of the action. An empty `quit` hides the button again and shortens
// the window.
void PausePanel::OfferQuit(Platform::Scene& scene, std::function<void()> quit) {
    for (PausePanel* panel : All<PausePanel>(scene)) {
        panel->_quitAction = quit;
        panel->ShowQuit();
    }
}

}  // namespace Internal::Scripts::UI::Settings
