#pragma once

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::Items::Seedlings {

/// A carried seedling: knows the plant template that grows from it.
class SeedlingView : public Platform::Component {
public:
    /// The plant view template that grows from this seedling (a plant view on its root).
    const Platform::TemplateRef<>& Plant() const { return _plant; }
    void AssignPlantInstance(Platform::TemplateRef<> plant) { _plant = std::move(plant); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_plantTarget", &SeedlingView::_plantTarget);
    }

private:
    Platform::TemplateRef<> _plant;
    Platform::Ref<Platform::Transform> _plantTarget;
};

}  // namespace Internal::Scripts::Items::Seedlings
