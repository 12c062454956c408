/*
 * Keeps a user's items in one ordered list that owns them, and saves and restores that list.
 * Additions end in `Append` and removals in `RemoveAt`; both change the list first and raise
 * events afterwards. Saving turns the list into one state per item. Restoring empties the list,
 * makes the default items, then pairs saved states with items by identifier and position, so the
 * order of the list matters. A state left without an item gets a new one through `FindCreator` and
 * `AddMadeBy`.
 */
#include "backbone/users/components/inventory.hpp"

#include <exception>
#include <unordered_map>
#include <utility>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/contents/query/specific/id_query.hpp"
#include "backbone/contents/query/specific/item_response.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {
namespace {

using BackBone::Contents::Creator;
using BackBone::Contents::IContent;
using BackBone::Contents::Lists::MainContentList;

/// The creator that the table holds under `id`, or null when the table doesn't know `id`. An
/// asset of the table that is not a creator fails the identifier query ("No result for query").
Creator* FindCreator(const MainContentList& table, const Identifiers::Id& id) {
    // The guard separates an unknown identifier (null, which the caller can drop) from a known
    // asset of the wrong kind (an error). It also makes the `*id.Guid()` below valid.
    if (!id.Guid() || !table.Contains(id)) return nullptr;
    Query::Specific::IdQuery<Query::Specific::ItemResponse<Creator>, Creator> query(id);
    try {
        return table.ProcessQuery(query).Result();
    } catch (Platform::NullReferenceException& error) {
        throw Platform::Explained(
            std::move(error),
            "an item names \"" + *id.Guid() + "\", an asset of the content table that makes no items");
    }
}

}  // namespace

Inventory::Inventory() = default;
Inventory::~Inventory() = default;

// The pointers don't own the items, and the vector is a snapshot: later additions and removals
// don't show in it.
std::vector<IContent*> Inventory::Items() const {
    std::vector<IContent*> items;
    items.reserve(_items.size());
    for (const auto& item : _items)
        items.push_back(item.get());
    return items;
}

std::vector<Identifiers::IIdentified*> Inventory::QueryItems() const {
    std::vector<Identifiers::IIdentified*> items;
    items.reserve(_items.size());
    for (const auto& item : _items)
        items.push_back(item.get());
    return items;
}

bool Inventory::HoldsId(const Identifiers::Id& id) const {
    return HeldWithId(id, 0) != nullptr;
}

IContent* Inventory::HeldWithId(const Identifiers::Id& id, std::size_t n) const {
    // `&&` lets `n` count down only on a matching identifier. With identifiers A, B, A and n = 1,
    // the first A lowers n to 0, B leaves it alone and the second A is returned.
    for (const auto& item : _items)
        if (item->Id() == id && n-- == 0) return item.get();
    return nullptr;
}

// Without a model, or with exclusivity off, several items of one creator may be held.
void Inventory::RefuseHeldCreator(const Creator& creator) const {
    const InventoryCreator* model = SpecificModel();
    if (model && model->ItemsMustBeExclusive() && HoldsId(creator.Id()))
        throw Platform::OperationCanceledException("Item Id is contained in inventory");
}

IContent& Inventory::Add(std::unique_ptr<IContent> content) {
    if (!content) throw Platform::ArgumentException("No item given");
    // Compares addresses, not identifiers, so another item of the same creator passes. Without the
    // release, unwinding would delete the object while `_items` still points to it.
    for (const auto& item : _items) {
        if (item.get() != content.get()) continue;
        // The caller handed in an item that is held already: it stays owned here only.
        (void)content.release();
        throw Platform::OperationCanceledException("Item is already in inventory");
    }
    IContent& result = *content;
    Append(std::move(content));
    return result;
}

IContent& Inventory::Add(Creator& creator) {
    // Checked before `Create`, so a refused creator makes no item.
    RefuseHeldCreator(creator);
    return AddMadeBy(creator);
}

IContent& Inventory::AddMadeBy(Creator& creator) {
    std::unique_ptr<IContent> content = creator.Create();
    IContent& result = *content;
    Append(std::move(content));
    return result;
}

void Inventory::Append(std::unique_ptr<IContent> content) {
    // The reference is taken before the move, which leaves `content` null. The item is in the list
    // before either event, so subscribers already find it there.
    IContent& added = *content;
    _items.push_back(std::move(content));
    _changed.Invoke();
    _added.Invoke(added);
}

std::unique_ptr<IContent> Inventory::Remove(const IContent& item) {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == &item) return RemoveAt(i);
    throw Platform::OperationCanceledException("Item is not in inventory");
}

std::unique_ptr<IContent> Inventory::Remove(const Identifiers::Id& id) {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->Id() == id) return RemoveAt(i);
    throw Platform::OperationCanceledException("Item is not in inventory");
}

std::unique_ptr<IContent> Inventory::RemoveAt(std::size_t index) {
    // Moved out before the erase, which would otherwise destroy the item; the local then keeps it
    // alive while both events run.
    std::unique_ptr<IContent> removed = std::move(_items[index]);
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    _changed.Invoke();
    _removed.Invoke(*removed);
    return removed;
}

SerializableStructs::SerializableQueue<std::string> Inventory::GetPayload() const {
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<InventoryState>(payload, *this);
    return payload;
}

void Inventory::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                           MainContentList& provider) {
    // The text is decoded into a local state first, because `Paste` begins by emptying the
    // inventory.
    auto state = ::Kestrel::Core::Backbone::DequeueState<InventoryState>(payload);
    state.Paste(*this, provider);
}

// ---- Inventory::InventoryState ------------------------------------------------------------

void Inventory::InventoryState::Copy(const Inventory& item) {
    // Cleared so that a reused state doesn't keep the records of an earlier copy.
    itemStates.clear();
    itemStates.reserve(item._items.size());
    for (const auto& held : item._items)
        itemStates.push_back(held->GetState());
}

Inventory& Inventory::InventoryState::Paste(Inventory& item, MainContentList& caretaker) const {
    std::exception_ptr firstFailure;
    // Runs one step and keeps only the first exception, so one bad item doesn't cost the player
    // the rest.
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    };

    // Null defaults are skipped and a repeated one is made once, even with exclusivity off:
    // defaults A, A, B give A, B. Unlike the clearing, these additions raise events.
    item._items.clear();
    if (const InventoryCreator* model = item.SpecificModel())
        for (Creator* creator : model->DefaultItems())
            if (creator && !item.HoldsId(creator->Id())) attempt([&] { item.Add(*creator); });

    // The held items per identifier, in list order, and the saved states applied so far per
    // identifier: the n-th saved state goes into the n-th held item (indexed, so a long list of
    // saved items restores in linear time).
    std::unordered_map<Identifiers::Id, std::vector<IContent*>> held;
    // The raw pointers stay valid while `_items` grows, since only the owning pointers move, not
    // the items.
    for (const auto& owned : item._items)
        held[owned->Id()].push_back(owned.get());
    std::unordered_map<Identifiers::Id, std::size_t> applied;
    std::unordered_map<Identifiers::Id, bool> reportedUnknown;
    for (const auto& state : itemStates) {
        // Counted outside `attempt`, so a failing state still uses up its position. With A and B
        // held and A, A, B saved, the first A state goes into the held A, the second (n = 1, one A
        // held) gets a new item, and B goes into the held B.
        std::size_t n = applied[state.id]++;
        attempt([&] {
            std::vector<IContent*>& sameId = held[state.id];
            IContent* target = n < sameId.size() ? sameId[n] : nullptr;
            if (!target) {
                Creator* creator = FindCreator(caretaker, state.id);
                if (!creator) {
                    if (!reportedUnknown[state.id])
                        Platform::Log::Info("Inventory \"" + item.Id().ToString() + "\": the saved item \"" +
                                            state.id.ToString() +
                                            "\" is not in the content table and is dropped");
                    reportedUnknown[state.id] = true;
                    return;
                }
                // Made whatever the exclusivity: the inventory held this item when it was saved.
                target = &item.AddMadeBy(*creator);
                // Indexed before its state is applied, so the item keeps its position even if
                // `SetState` fails.
                sameId.push_back(target);
            }
            target->SetState(state, caretaker);
        });
    }
    // Thrown only after all states were tried; what was restored until then stays in the
    // inventory.
    if (firstFailure) std::rethrow_exception(firstFailure);
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
