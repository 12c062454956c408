/*
 * Keeps a last-in, first-out stack in a vector whose back is the top, so pushing and popping work
 * at the end and shift no other element. Serialization names that same vector, so the saved order
 * runs from bottom to top: pushing 1, 2, 3 stores [1, 2, 3], and the next pop gives 3.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "backbone/contents/serializable_structs/i_stack.hpp"
#include "platform/core/errors.hpp"

namespace Tavrin::Kestrel::Backbone::SerializableStructs {

/// A stack stored as {"_items": [...]}, the top last.
template <class TItem>
class SerializableStack : public IStack<TItem> {
public:
    SerializableStack() = default;
    SerializableStack(const SerializableStack&) = default;
    SerializableStack(SerializableStack&&) noexcept = default;
    SerializableStack& operator=(const SerializableStack&) = default;
    SerializableStack& operator=(SerializableStack&&) noexcept = default;

    std::uint32_t Count() const override { return static_cast<std::uint32_t>(_items.size()); }
    void Clear() override { _items.clear(); }
    bool Contains(const TItem& item) const override {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    /// The top element; an empty stack fails with an argument-out-of-range error.
    const TItem& Peek() const override {
        if (_items.empty()) throw Platform::ArgumentOutOfRangeException();
        // The reference points into the vector, so a later push, pop or clear can leave it
        // dangling.
        return _items.back();
    }
    TItem Pop() override {
        if (_items.empty()) throw Platform::ArgumentOutOfRangeException();
        // The top is moved out before pop_back destroys its slot.
        TItem top = std::move(_items.back());
        _items.pop_back();
        return top;
    }
    void Push(TItem item) override { _items.push_back(std::move(item)); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_items", &SerializableStack::_items);
    }

private:
    std::vector<TItem> _items;
};

}  // namespace Tavrin::Kestrel::Backbone::SerializableStructs
