/*
 * Takes the sync target from the provider's current item, which may be empty; the base's
 * `OnCreate` rejects that.
 */
#include "backbone/scriptable/syncers/transform_syncer_for_scriptable_transform.hpp"

#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone {

Platform::Ref<Platform::Transform> TransformSyncerForScriptableTransform::GetTarget() const {
    if (!_provider) throw Platform::NullReferenceException();
    return _provider->Item();
}

}  // namespace Tavrin::Kestrel::Backbone
