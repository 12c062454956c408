#pragma once

#include <memory>
#include <vector>

#include "backbone/contents/creator.hpp"
#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// Makes an empty `Inventory`. "_defaultItems" names the creators whose items a restored
/// inventory always holds (empty entries are passed over); "_itemsMustBeExclusive" refuses
/// making a second item from a creator whose item is held.
class InventoryCreator : public UserComponentCreator {
public:
    const std::vector<BackBone::Contents::Creator*>& DefaultItems() const { return _defaultItems; }
    bool ItemsMustBeExclusive() const { return _itemsMustBeExclusive; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
        f.Add("_defaultItems", &InventoryCreator::_defaultItems);
        f.Add("_itemsMustBeExclusive", &InventoryCreator::_itemsMustBeExclusive);
    }

protected:
    std::unique_ptr<BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    std::vector<BackBone::Contents::Creator*> _defaultItems;
    bool _itemsMustBeExclusive = false;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
