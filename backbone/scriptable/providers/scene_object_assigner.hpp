/*
 * Couples a scene object reference to the shared assigning logic of ProviderAssigner, which asks
 * for it at the chosen moment.
 */
#pragma once

#include <utility>

#include "backbone/scriptable/providers/provider_assigner.hpp"
#include "backbone/scriptable/providers/scene_object_provider.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Writes a scene object into a `SceneObjectProvider`.
class SceneObjectAssigner
    : public ProviderAssigner<Platform::Ref<Platform::SceneObject>, SceneObjectProvider> {
public:
    // Read afresh at each Assign, so under EveryFrame an object set between two frames reaches the
    // provider on the next update. An empty reference is passed on too, as Assign checks only the
    // provider.
    Platform::Ref<Platform::SceneObject> GetItem() const override { return _relatedSceneObject; }

    const Platform::Ref<Platform::SceneObject>& RelatedSceneObject() const { return _relatedSceneObject; }
    void SetRelatedSceneObject(Platform::Ref<Platform::SceneObject> item) {
        _relatedSceneObject = std::move(item);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        ProviderAssigner::DescribeFields(f);
        f.Add("_relatedSceneObject", &SceneObjectAssigner::_relatedSceneObject);
    }

private:
    Platform::Ref<Platform::SceneObject> _relatedSceneObject;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
