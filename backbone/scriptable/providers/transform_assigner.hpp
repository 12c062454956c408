/*
 * Keeps one transform reference, filled by field loading or `SetRelatedTransform`, and hands it
 * out through the `GetItem` override.
 */
#pragma once

#include <utility>

#include "backbone/scriptable/providers/provider_assigner.hpp"
#include "backbone/scriptable/providers/transform_provider.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Writes a scene node's transform into a `TransformProvider`.
class TransformAssigner : public ProviderAssigner<Platform::Ref<Platform::Transform>, TransformProvider> {
public:
    Platform::Ref<Platform::Transform> GetItem() const override { return _relatedTransform; }

    const Platform::Ref<Platform::Transform>& RelatedTransform() const { return _relatedTransform; }
    // Replaces the reference held here and nothing more; a provider that already took the earlier
    // transform isn't updated by this call.
    void SetRelatedTransform(Platform::Ref<Platform::Transform> item) { _relatedTransform = std::move(item); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // Base fields go first, ahead of `_relatedTransform` in the stored order.
        ProviderAssigner::DescribeFields(f);
        f.Add("_relatedTransform", &TransformAssigner::_relatedTransform);
    }

private:
    Platform::Ref<Platform::Transform> _relatedTransform;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
