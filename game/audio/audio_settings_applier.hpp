#pragma once

#include <memory>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class AudioSource;
}

namespace Tavrin::Kestrel::Backbone::Users {
class User;
class UserCarrier;
}  // namespace Tavrin::Kestrel::Backbone::Users

namespace Tavrin::Kestrel::Backbone::Users::Components {
class AudioSettingsComponent;
}

namespace Internal::Scripts::Audio {

/// Applies the player's audio settings to the scene's mixer and plays the music. When the
/// scene starts it finds the audio settings of the profile the user carrier holds, sets the
/// mixer's master, effects and music channels from their six cells and follows every later
/// change of them (a settings slider, a loaded save); it starts the music source looping on
/// the music channel. When the carrier holds another profile (a reset), it follows that one
/// from the next frame on.
///
/// While the application is paused the scene's sound holds (a phone in the pocket plays no
/// music).
///
/// A profile without audio settings leaves the mixer at full volume and says so once in the
/// info log; a missing carrier is an authoring error, written to the error log at start.
///
///     {"_type": "AudioSettingsApplier", "_userCarrier": "<carrier guid>", "_music": "Audio:AudioSource"}
class AudioSettingsApplier : public Platform::Component {
public:
    AudioSettingsApplier();
    ~AudioSettingsApplier() override;

    /// Editor references, for scenes built in code; set them before the scene starts.
    void SetUserCarrier(Tavrin::Kestrel::Backbone::Users::UserCarrier* carrier) { _userCarrier = carrier; }
    void SetMusic(Platform::AudioSource* music);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &AudioSettingsApplier::_userCarrier);
        f.Add("_music", &AudioSettingsApplier::_music);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Follow(const std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User>& user);
    void Apply();

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Platform::Ref<Platform::AudioSource> _music;

    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent* _settings = nullptr;
    Platform::Subscribable<const float&>::Connection _volumes[3];
    Platform::Subscribable<const bool&>::Connection _states[3];
    bool _started = false;
    bool _reportedNoSettings = false;
};

}  // namespace Internal::Scripts::Audio
