/*
 * Hands the current user's components to the rows below the panel, and shows or hides the panel
 * through its UI group. OnStart makes the first binding; OnUpdate then compares the carrier's user
 * with `_user` and lets Follow rebind everything when they differ. Open and Close switch `_open`
 * and input blocking immediately, while the alpha may lag behind in a fade.
 */
#include "game/ui/settings/settings_panel.hpp"

#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/components/localization_component.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/haptics/haptics_settings_component.hpp"
#include "game/ui/settings/audio_channel_control.hpp"
#include "game/ui/settings/language_list.hpp"
#include "game/ui/settings/nickname_field.hpp"
#include "game/ui/settings/vibration_control.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/tween/property_tween.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::UI::Settings {
namespace {

using Tavrin::Kestrel::Backbone::Users::User;
namespace Components = Tavrin::Kestrel::Backbone::Users::Components;

// Gives the first component that is a T or derives from it. No user and no such component both
// give null, which Follow passes on; the audio rows and the nickname field take that as nothing to
// edit.
template <class T>
T* Find(const User* user) {
    if (!user) return nullptr;
    for (const auto& component : user->Components())
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
}

}  // namespace

SettingsPanel::SettingsPanel() = default;
SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::OnCreate() {
    auto* group = GetComponent<Platform::UiGroup>();
    if (!group) {
        Platform::Log::Error("SettingsPanel on '" + Owner().Name() + "' needs a UiGroup on its object");
        return;
    }
    // Hidden through alpha and input rather than by deactivating the object, so OnUpdate can go on
    // following the user while the panel is closed.
    group->SetBlocksInput(false);
    group->SetAlpha(0.0f);
}

void SettingsPanel::OnStart() {
    _started = true;
    if (!_userCarrier)
        Platform::Log::Error("SettingsPanel on '" + Owner().Name() +
                             "': field '_userCarrier' names no user carrier");
    else
        Follow(_userCarrier->Current());
}

void SettingsPanel::OnUpdate() {
    // Compares user objects, not their contents: a value changed within the same user needs no
    // rebinding, as audio rows subscribe to their cells and the nickname field polls.
    if (_started && _userCarrier && _userCarrier->Current() != _user) Follow(_userCarrier->Current());
}

void SettingsPanel::Follow(const std::shared_ptr<User>& user) {
    _user = user;
    auto* audio = Find<Components::AudioSettingsComponent>(user.get());
    for (AudioChannelControl* row : Owner().GetComponentsInChildren<AudioChannelControl>(true))
        row->Bind(audio);
    for (LanguageList* list : Owner().GetComponentsInChildren<LanguageList>(true))
        list->Bind(Find<Components::LocalizationComponent>(user.get()));
    for (NicknameField* field : Owner().GetComponentsInChildren<NicknameField>(true))
        field->Bind(Find<Components::NicknameComponent>(user.get()));
    for (VibrationControl* row : Owner().GetComponentsInChildren<VibrationControl>(true))
        row->Bind(Find<Orchardly::Game::Haptics::HapticsSettingsComponent>(user.get()));
}

void SettingsPanel::Fade(Platform::UiGroup& group, float alpha) {
    // Needed on both paths: a running fade would compete with the new one, or resume once time
    // runs again and overwrite the alpha set directly.
    Platform::Tweens::Kill(group);
    // Opened from the pause panel, game time stands still and a fade would never end.
    if (GetScene().GetTime().TimeScale() > 0.0)
        Platform::Tweens::Fade(group, alpha, _fadeDuration);
    else
        group.SetAlpha(alpha);
}

void SettingsPanel::Open() {
    auto* group = GetComponent<Platform::UiGroup>();
    if (!group) return;
    _open = true;
    // Set ahead of the fade, so the panel takes touches even while it is still nearly invisible.
    group->SetBlocksInput(true);
    Fade(*group, 1.0f);
}

void SettingsPanel::Close() {
    // Closing doesn't disable the fields, so their OnDisable can't be relied on to end editing;
    // without this call a hidden field would keep receiving typed text.
    for (NicknameField* field : Owner().GetComponentsInChildren<NicknameField>(true))
        field->StopEditing();
    auto* group = GetComponent<Platform::UiGroup>();
    if (!group) return;
    _open = false;
    group->SetBlocksInput(false);
    Fade(*group, 0.0f);
}

}  // namespace Internal::Scripts::UI::Settings
