#pragma once

#include <vector>

#include "platform/assets/data_asset.hpp"

namespace Tavrin::Kestrel::Backbone {
class IdentifiedAsset;
}
namespace Tavrin::Kestrel::BackBone::Contents::Lists {
class MainContentList;
}

namespace Orchardly::Game::Progress {

/// Adds the game's own creators (the plant kinds a profile's inventory may hold) to the
/// profile's content table when the game's data loads, so that a saved inventory restores them;
/// the profile's folder alone doesn't know the farm's assets.
class ContentTableAddition : public Platform::DataAsset {
public:
    void OnEnable() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_table", &ContentTableAddition::_table).Required();
        f.Add("_items", &ContentTableAddition::_items);
    }

private:
    Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList* _table = nullptr;
    std::vector<Tavrin::Kestrel::Backbone::IdentifiedAsset*> _items;
};

}  // namespace Orchardly::Game::Progress
