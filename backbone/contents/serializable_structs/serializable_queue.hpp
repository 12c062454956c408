/*
 * Keeps a first-in, first-out queue in one vector whose index 0 is the front, so the stored array
 * lists elements in the order they will leave. `Enqueue` appends at the back and `Dequeue` removes
 * at the front.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "backbone/contents/serializable_structs/i_queue.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::SerializableStructs {

/// A queue stored as {"_items": [...]}, front first. Saveable objects keep their payload texts
/// in one.
template <class TItem>
class SerializableQueue : public IQueue<TItem> {
public:
    SerializableQueue() = default;
    SerializableQueue(const SerializableQueue&) = default;
    SerializableQueue(SerializableQueue&&) noexcept = default;
    SerializableQueue& operator=(const SerializableQueue&) = default;
    SerializableQueue& operator=(SerializableQueue&&) noexcept = default;

    std::uint32_t Count() const override { return static_cast<std::uint32_t>(_items.size()); }
    void Clear() override { _items.clear(); }
    // Searches front to back with `==`, which `TItem` has to provide.
    bool Contains(const TItem& item) const override {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    /// The front element; an empty queue fails with an argument-out-of-range error.
    const TItem& Peek() const override {
        if (_items.empty()) throw Platform::ArgumentOutOfRangeException();
        // This refers into the vector, so a later enqueue, dequeue or clear can invalidate it.
        return _items.front();
    }
    TItem Dequeue() override {
        if (_items.empty()) throw Platform::ArgumentOutOfRangeException();
        // Moved out before the erase destroys its slot. The rest then shift down one place: [a, b,
        // c] returns a and leaves [b, c], at a cost that grows with the length.
        TItem front = std::move(_items.front());
        _items.erase(_items.begin());
        return front;
    }
    void Enqueue(TItem item) override { _items.push_back(std::move(item)); }
    /// The elements, front first.
    const std::vector<TItem>& Items() const { return _items; }
    // Edits made here change the queue itself, order included.
    std::vector<TItem>& Items() { return _items; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_items", &SerializableQueue::_items);
    }

private:
    std::vector<TItem> _items;
};

}  // namespace Tavrin::Kestrel::Backbone::SerializableStructs
