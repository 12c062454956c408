#include "backbone/register_types.hpp"

#include "backbone/scriptable/events/event_response.hpp"
#include "backbone/scriptable/events/scriptable_event.hpp"
#include "backbone/scriptable/events/scriptable_event_listener.hpp"
#include "backbone/scriptable/providers/audio_listener_assigner.hpp"
#include "backbone/scriptable/providers/bool_provider.hpp"
#include "backbone/scriptable/providers/camera_assigner.hpp"
#include "backbone/scriptable/providers/float_provider.hpp"
#include "backbone/scriptable/providers/scene_object_assigner.hpp"
#include "backbone/scriptable/providers/transform_assigner.hpp"
#include "backbone/scriptable/syncers/transform_syncer_for_scriptable_transform.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/register_types.hpp"

namespace Kestrel::Backbone {

void RegisterBackboneTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterPlatformTypes();
    // One line per type that authored data can name, grouped by module.

    // Scriptable providers, assigners, events and syncers.
    using namespace Tavrin::Kestrel::Backbone::Scriptable::Providers;
    using namespace Tavrin::Kestrel::Backbone::Scriptable::Events;
    using Platform::RegisterType;
    RegisterType<AudioListenerProvider>("AudioListenerProvider");
    RegisterType<AudioListenerAssigner>("AudioListenerAssigner");
    RegisterType<BoolProvider>("BoolProvider");
    RegisterType<CameraProvider>("CameraProvider");
    RegisterType<CameraAssigner>("CameraAssigner");
    RegisterType<FloatProvider>("FloatProvider");
    RegisterType<SceneObjectProvider>("SceneObjectProvider");
    RegisterType<SceneObjectAssigner>("SceneObjectAssigner");
    RegisterType<TransformProvider>("TransformProvider");
    RegisterType<TransformAssigner>("TransformAssigner");
    RegisterType<ScriptableEvent>("ScriptableEvent");
    RegisterType<ScriptableEventListener>("ScriptableEventListener");
    RegisterType<Tavrin::Kestrel::Backbone::TransformSyncerForScriptableTransform>(
        "TransformSyncerForScriptableTransform");
    // Operations that authored event responses may call by name.
    ResponseActions::Register<BoolProvider>("Switch", &BoolProvider::Switch);
    ResponseActions::Register<ScriptableEvent>("Raise", &ScriptableEvent::Raise);
    ResponseActions::Register<ScriptableEventListener>("OnEventRaised", &ScriptableEventListener::OnEventRaised);
}

}  // namespace Kestrel::Backbone
