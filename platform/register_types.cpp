#include "platform/register_types.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/render/camera.hpp"

namespace Platform {

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per type that authored data can name.
    RegisterType<AudioListener>("AudioListener");
    RegisterType<Camera>("Camera");
    RegisterType<Locale>("Locale");
    RegisterType<LocalizationSettings>("LocalizationSettings");
}

}  // namespace Platform
