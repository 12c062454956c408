/*
 * Supplies the factory step that makes an empty `Inventory`; it lives here because `inventory.hpp`
 * itself includes the creator's header.
 */
#include "backbone/users/components/inventory_creator.hpp"

#include "backbone/users/components/inventory.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

std::unique_ptr<BackBone::Contents::IContent> InventoryCreator::CreateConcreteInstance() const {
    return std::make_unique<Inventory>();
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
