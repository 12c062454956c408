/*
 * Copies six audio settings from the carrier's profile into the scene's mixer and keeps them in
 * step. The start and the frame update both lead into Follow, which drops the old profile's
 * connections, finds the new one's settings component and connects its six cells to Apply.
 * Whichever cell changed, Apply writes all six values again. A swapped profile is noticed by
 * comparing pointers in the frame update, so it takes effect there and not at the moment of the
 * swap.
 */
#include "game/audio/audio_settings_applier.hpp"

#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::Audio {

using Platform::AudioChannel;
using Tavrin::Kestrel::Backbone::Users::User;
using Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent;

AudioSettingsApplier::AudioSettingsApplier() = default;
AudioSettingsApplier::~AudioSettingsApplier() = default;

void AudioSettingsApplier::SetMusic(Platform::AudioSource* music) {
    _music = music;
}

void AudioSettingsApplier::OnStart() {
    _started = true;
    // A missing carrier costs only the settings; the music below still starts.
    if (!_userCarrier)
        Platform::Log::Error("AudioSettingsApplier on '" + Owner().Name() +
                             "': field '_userCarrier' names no user carrier; the volumes stay at full");
    else
        Follow(_userCarrier->Current());
    if (auto* music = _music.Get()) {
        music->SetChannel(AudioChannel::Music);
        music->SetLoop(true);
        if (!music->IsPlaying()) music->Play();
    }
}

void AudioSettingsApplier::OnUpdate() {
    // `_user` shares ownership of the followed profile, so a new profile cannot appear at the same
    // address and be mistaken for it.
    if (_started && _userCarrier && _userCarrier->Current() != _user) Follow(_userCarrier->Current());
}

void AudioSettingsApplier::OnApplicationPause(bool paused) {
    Platform::AudioSystem::Of(GetScene()).SetPaused(paused);
}

void AudioSettingsApplier::OnDestroy() {
    // Following nothing drops the connections, whose callbacks hold `this`, and lets go of the
    // profile.
    Follow(nullptr);
}

void AudioSettingsApplier::Follow(const std::shared_ptr<User>& user) {
    // The old connections go before `_user` is reassigned, because that may release the last hold
    // on the profile whose cells they listen to.
    for (auto& connection : _volumes)
        connection.Reset();
    for (auto& connection : _states)
        connection.Reset();
    _user = user;
    // A raw pointer into the profile's components, so it must never outlast the `_user` it was
    // found in.
    _settings = nullptr;
    if (!user) return;
    for (const auto& component : user->Components())
        if (auto* settings = dynamic_cast<AudioSettingsComponent*>(component.get())) {
            _settings = settings;
            break;
        }
    if (!_settings) {
        if (!_reportedNoSettings)
            Platform::Log::Info("The profile has no audio settings; the volumes stay at full");
        _reportedNoSettings = true;
        return;
    }
    // The generic parameter lets one callback serve both the float and the bool cells; the value
    // passed is ignored because Apply reads the cells itself.
    auto apply = [this](const auto&) { Apply(); };
    _volumes[0] = _settings->MasterVolume().ValueChanged().Connect(apply);
    _volumes[1] = _settings->SfxVolume().ValueChanged().Connect(apply);
    _volumes[2] = _settings->MusicVolume().ValueChanged().Connect(apply);
    _states[0] = _settings->MasterState().ValueChanged().Connect(apply);
    _states[1] = _settings->SfxState().ValueChanged().Connect(apply);
    _states[2] = _settings->MusicState().ValueChanged().Connect(apply);
    // Brings the mixer to the profile's present values without waiting for a first change.
    Apply();
}

void AudioSettingsApplier::Apply() {
    if (!_settings) return;
    // The mixer keeps the values as the profile does; it clamps them where it applies them.
    auto& mixer = Platform::AudioSystem::Of(GetScene()).Mixer();
    mixer.SetMasterVolume(_settings->MasterVolume().Value());
    mixer.SetMasterOn(_settings->MasterState().Value());
    mixer.SetVolume(AudioChannel::Effects, _settings->SfxVolume().Value());
    mixer.SetOn(AudioChannel::Effects, _settings->SfxState().Value());
    mixer.SetVolume(AudioChannel::Music, _settings->MusicVolume().Value());
    mixer.SetOn(AudioChannel::Music, _settings->MusicState().Value());
}

}  // namespace Internal::Scripts::Audio
