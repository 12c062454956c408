#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "backbone/contents/creator.hpp"
#include "backbone/contents/i_specified_queryable.hpp"
#include "backbone/contents/i_state.hpp"
#include "backbone/contents/saveable.hpp"
#include "backbone/users/components/inventory_creator.hpp"
#include "backbone/users/components/user_component.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// The player's items: contents made by creators, held and owned in the order they were added.
/// Items of one creator share its identifier. Every addition raises `Changed`, then `Added`;
/// every removal `Changed`, then `Removed`. A refused operation changes nothing and raises
/// nothing.
class Inventory : public UserComponent<InventoryCreator>,
                  public virtual ISpecifiedQueryable<BackBone::Contents::IContent> {
public:
    using IContent = BackBone::Contents::IContent;
    using Creator = BackBone::Contents::Creator;
    using MainContentList = BackBone::Contents::Lists::MainContentList;

    /// The saved record: each item's own state, in the order of `Items`.
    class InventoryState : public IState<Inventory, MainContentList> {
    public:
        std::vector<BackBone::Contents::SaveableState> itemStates;

        void Copy(const Inventory& item) override;
        /// Restores the inventory: the items are dropped (no events), each default item is made
        /// anew, then the saved states are applied in order. The n-th saved state of an
        /// identifier goes into the n-th held item with that identifier; when there is none, a
        /// new item is made by the creator that the table holds under the identifier, and a
        /// state whose identifier the table doesn't know as a creator is dropped (info log).
        /// A failing item doesn't stop the others; the first failure is rethrown at the end.
        Inventory& Paste(Inventory& item, MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("itemStates", &InventoryState::itemStates);
        }
    };

    Inventory();
    ~Inventory() override;

    /// The items in list order.
    std::vector<IContent*> Items() const override;

    /// Takes `content` in. The very object already held fails with an operation-cancelled error
    /// "Item is already in inventory" (the inventory keeps owning it: the pointer given is
    /// released, not deleted); no content fails with an argument error.
    IContent& Add(std::unique_ptr<IContent> content);
    /// A new item made by `creator`. With exclusive items, a creator whose item is held fails
    /// with an operation-cancelled error "Item Id is contained in inventory".
    IContent& Add(Creator& creator);
    /// The same, typed: a creator whose content is not a `TContent` fails with "Unable to cast"
    /// before anything is added.
    template <class TContent>
    TContent& Add(Creator& creator) {
        static_assert(std::is_base_of_v<IContent, TContent>, "an item is a content");
        RefuseHeldCreator(creator);
        std::unique_ptr<TContent> content = creator.Create<TContent>();
        TContent& result = *content;
        Append(std::move(content));
        return result;
    }

    /// Takes the item (its first occurrence) out and hands it back. An item not held fails with
    /// an operation-cancelled error "Item is not in inventory".
    std::unique_ptr<IContent> Remove(const IContent& item);
    /// Takes the first item with identifier `id` out; none fails with "Item is not in inventory".
    std::unique_ptr<IContent> Remove(const Identifiers::Id& id);

    /// Raised after every addition and removal.
    Platform::Subscribable<>& Changed() { return _changed; }
    /// Raised after `Changed` with the added item.
    Platform::Subscribable<IContent&>& Added() { return _added; }
    /// Raised after `Changed` with the removed item, which is still alive then.
    Platform::Subscribable<IContent&>& Removed() { return _removed; }

    /// One text, the serialized `InventoryState`, after the base's (empty) payload.
    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    /// Takes that text and restores it (see `InventoryState::Paste`); a text that isn't an
    /// `InventoryState` fails before anything changes.
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    MainContentList& provider) override;

protected:
    std::vector<Identifiers::IIdentified*> QueryItems() const override;

private:
    bool HoldsId(const Identifiers::Id& id) const;
    /// The n-th held item (from 0) with identifier `id`, or null.
    IContent* HeldWithId(const Identifiers::Id& id, std::size_t n) const;
    void RefuseHeldCreator(const Creator& creator) const;
    /// Makes an item with `creator` and adds it, whatever the exclusivity.
    IContent& AddMadeBy(Creator& creator);
    void Append(std::unique_ptr<IContent> content);
    std::unique_ptr<IContent> RemoveAt(std::size_t index);

    std::vector<std::unique_ptr<IContent>> _items;
    Platform::Event<> _changed;
    Platform::Event<IContent&> _added;
    Platform::Event<IContent&> _removed;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
