#pragma once

#include <vector>

#include "platform/assets/data_asset.hpp"
#include "platform/scene_data/template_ref.hpp"

namespace Internal::Scripts::Fruit {
class FruitCreator;
}

namespace Internal::Scripts::Features::Recipes {

/// The fruits that make a successful mix ("Content/Recipe"); a fruit needed twice is listed
/// twice.
class Recipe : public Platform::DataAsset {
public:
    std::vector<Fruit::FruitCreator*> RequiredFruits;
    /// The plant view template the recipe stands for; nothing reads it.
    Platform::TemplateRef<> Result;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("RequiredFruits", &Recipe::RequiredFruits);
        f.Add("Result", &Recipe::Result);
    }
};

}  // namespace Internal::Scripts::Features::Recipes
