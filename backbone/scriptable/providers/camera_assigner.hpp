/*
 * Holds a camera reference, authored or set by code, and hands it to the base class whenever that
 * decides to write.
 */
#pragma once

#include <utility>

#include "backbone/scriptable/providers/camera_provider.hpp"
#include "backbone/scriptable/providers/provider_assigner.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Writes a camera component into a `CameraProvider`.
class CameraAssigner : public ProviderAssigner<Platform::Ref<Platform::Camera>, CameraProvider> {
public:
    Platform::Ref<Platform::Camera> GetItem() const override { return _relatedCamera; }

    const Platform::Ref<Platform::Camera>& RelatedCamera() const { return _relatedCamera; }
    void SetRelatedCamera(Platform::Ref<Platform::Camera> item) { _relatedCamera = std::move(item); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // Adds the base's fields too; without this call authored data could not set the moment or
        // the provider.
        ProviderAssigner::DescribeFields(f);
        f.Add("_relatedCamera", &CameraAssigner::_relatedCamera);
    }

private:
    Platform::Ref<Platform::Camera> _relatedCamera;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
