/*
 * Pairs a plant kind, which holds the template of the fruit it bears, with the content object made
 * for it. A plant stores no fruit of its own and asks its kind on each call, so its answer follows
 * the kind's current template.
 */
#pragma once

#include <memory>

#include "backbone/contents/content.hpp"
#include "backbone/contents/creator.hpp"
#include "game/items/fruit/fruit_view.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::Items::Plants {

class PlantCreator;

/// A plant's content; its kind is its model.
class Plant : public Tavrin::Kestrel::BackBone::Contents::Content<PlantCreator> {
public:
    const Platform::TemplateRef<Fruit::FruitView>& FruitTemplate() const;
};

/// A plant kind ("Content/Plant", "Plant Creator") with the fruit it bears.
class PlantCreator : public Tavrin::Kestrel::BackBone::Contents::Creator {
public:
    const Platform::TemplateRef<Fruit::FruitView>& FruitTemplate() const { return _fruitTemplate; }
    void SetFruitTemplate(Platform::TemplateRef<Fruit::FruitView> fruit) {
        _fruitTemplate = std::move(fruit);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // Without this call the fields described by the base creator would be missing from the
        // kind's description.
        Creator::DescribeFields(f);
        f.Add("_fruitTemplate", &PlantCreator::_fruitTemplate);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override {
        return std::make_unique<Plant>();
    }

private:
    Platform::TemplateRef<Fruit::FruitView> _fruitTemplate;
};

// Defined below PlantCreator because the body needs the complete class, and inline because several
// sources may include this header. A plant whose model is not set throws here.
inline const Platform::TemplateRef<Fruit::FruitView>& Plant::FruitTemplate() const {
    if (!SpecificModel()) throw Platform::NullReferenceException();
    return SpecificModel()->FruitTemplate();
}

}  // namespace Internal::Scripts::Items::Plants
