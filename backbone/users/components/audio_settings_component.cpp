/*
 * Moves six audio values between the creator, the live cells and the saved state. Setting the
 * model writes the creator's values into the cells, and a restored payload then overwrites them,
 * so the model must be set before the payload.
 */
#include "backbone/users/components/audio_settings_component.hpp"

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

AudioSettingsComponent::AudioSettingsComponent() {
    // Waits for the event because the creator is not yet known during construction.
    ModelSet().Subscribe([this] { TakeInitialValues(); });
}

AudioSettingsComponent::~AudioSettingsComponent() = default;

// Overwrites whatever the cells hold, so a model set after a restore would discard the player's
// saved values.
void AudioSettingsComponent::TakeInitialValues() {
    const AudioSettingsComponentCreator& creator = *SpecificModel();
    _masterVolume.SetValue(creator.InitialMasterVolume());
    _masterState.SetValue(creator.InitialMasterState());
    _sfxVolume.SetValue(creator.InitialSfxVolume());
    _sfxState.SetValue(creator.InitialSfxState());
    _musicVolume.SetValue(creator.InitialMusicVolume());
    _musicState.SetValue(creator.InitialMusicState());
}

SerializableStructs::SerializableQueue<std::string> AudioSettingsComponent::GetPayload() const {
    // The base part comes first and the audio state follows as one further entry.
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<AudioSettingsState>(payload, *this);
    return payload;
}

void AudioSettingsComponent::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                                        BackBone::Contents::Lists::MainContentList& provider) {
    // The whole state is read before `Paste` touches a cell, so a failed read leaves the settings
    // as they were.
    auto state = ::Kestrel::Core::Backbone::DequeueState<AudioSettingsState>(payload);
    state.Paste(*this, provider);
}

// Takes plain values out of the cells, so later changes to a cell don't reach the saved state.
void AudioSettingsComponent::AudioSettingsState::Copy(const AudioSettingsComponent& item) {
    masterVolume = item._masterVolume.Value();
    masterState = item._masterState.Value();
    sfxVolume = item._sfxVolume.Value();
    sfxState = item._sfxState.Value();
    musicVolume = item._musicVolume.Value();
    musicState = item._musicState.Value();
}

AudioSettingsComponent& AudioSettingsComponent::AudioSettingsState::Paste(
    AudioSettingsComponent& item, BackBone::Contents::Lists::MainContentList&) const {
    // Cells are written one at a time: a subscriber told of the master volume here still finds the
    // previous values in the five others.
    item._masterVolume.SetValue(masterVolume);
    item._masterState.SetValue(masterState);
    item._sfxVolume.SetValue(sfxVolume);
    item._sfxState.SetValue(sfxState);
    item._musicVolume.SetValue(musicVolume);
    item._musicState.SetValue(musicState);
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
