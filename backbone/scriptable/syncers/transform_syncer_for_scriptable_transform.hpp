#pragma once

#include "backbone/scriptable/providers/transform_provider.hpp"
#include "backbone/scriptable/syncers/transforms_syncer.hpp"

namespace Tavrin::Kestrel::Backbone {

/// A syncer whose target is the current item of a `TransformProvider`, read once on creation.
class TransformSyncerForScriptableTransform : public TransformsSyncer {
public:
    /// The provider's current item; fails with a null-reference error when no provider is set.
    Platform::Ref<Platform::Transform> GetTarget() const override;

    Scriptable::Providers::TransformProvider* Provider() const { return _provider; }
    void SetProvider(Scriptable::Providers::TransformProvider* provider) { _provider = provider; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_provider", &TransformSyncerForScriptableTransform::_provider);
    }

private:
    Scriptable::Providers::TransformProvider* _provider = nullptr;
};

}  // namespace Tavrin::Kestrel::Backbone
