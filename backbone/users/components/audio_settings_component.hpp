#pragma once

#include <string>

#include "backbone/contents/i_state.hpp"
#include "backbone/reactive/reactive.hpp"
#include "backbone/users/components/audio_settings_component_creator.hpp"
#include "backbone/users/components/user_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// The player's audio settings: a volume and an on switch for the master, sound-effects and
/// music channels, each a reactive cell that readers may read, write and follow. Volumes are
/// kept as given, with no range. The cells start at 1 and on, and take the creator's initial
/// values as soon as the model is set.
class AudioSettingsComponent : public UserComponent<AudioSettingsComponentCreator> {
public:
    template <class T>
    using Cell = RX::Reactive::Reactive<T>;

    class AudioSettingsState
        : public IState<AudioSettingsComponent, BackBone::Contents::Lists::MainContentList> {
    public:
        float masterVolume = 1.0f;
        bool masterState = true;
        float sfxVolume = 1.0f;
        bool sfxState = true;
        float musicVolume = 1.0f;
        bool musicState = true;

        void Copy(const AudioSettingsComponent& item) override;
        /// Writes the six cells, notifying each: master, sound effects, music, volume before switch.
        AudioSettingsComponent& Paste(AudioSettingsComponent& item,
                                      BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("masterVolume", &AudioSettingsState::masterVolume);
            f.Add("masterState", &AudioSettingsState::masterState);
            f.Add("sfxVolume", &AudioSettingsState::sfxVolume);
            f.Add("sfxState", &AudioSettingsState::sfxState);
            f.Add("musicVolume", &AudioSettingsState::musicVolume);
            f.Add("musicState", &AudioSettingsState::musicState);
        }
    };

    AudioSettingsComponent();
    ~AudioSettingsComponent() override;

    Cell<float>& MasterVolume() { return _masterVolume; }
    const Cell<float>& MasterVolume() const { return _masterVolume; }
    Cell<bool>& MasterState() { return _masterState; }
    const Cell<bool>& MasterState() const { return _masterState; }
    Cell<float>& SfxVolume() { return _sfxVolume; }
    const Cell<float>& SfxVolume() const { return _sfxVolume; }
    Cell<bool>& SfxState() { return _sfxState; }
    const Cell<bool>& SfxState() const { return _sfxState; }
    Cell<float>& MusicVolume() { return _musicVolume; }
    const Cell<float>& MusicVolume() const { return _musicVolume; }
    Cell<bool>& MusicState() { return _musicState; }
    const Cell<bool>& MusicState() const { return _musicState; }

    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    BackBone::Contents::Lists::MainContentList& provider) override;

private:
    void TakeInitialValues();

    Cell<float> _masterVolume{1.0f};
    Cell<bool> _masterState{true};
    Cell<float> _sfxVolume{1.0f};
    Cell<bool> _sfxState{true};
    Cell<float> _musicVolume{1.0f};
    Cell<bool> _musicState{true};
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
