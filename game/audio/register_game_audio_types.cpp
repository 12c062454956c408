/*
 * Registers the settings applier under its type name, with a static flag that turns every call
 * after the first into a no-op.
 */
#include "game/audio/register_game_audio_types.hpp"

#include "backbone/users/user_carrier.hpp"
#include "game/audio/audio_settings_applier.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene_data/field_codecs.hpp"

namespace Internal::Scripts::Audio {

void RegisterGameAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterType<AudioSettingsApplier>("AudioSettingsApplier");
}

}  // namespace Internal::Scripts::Audio
