#pragma once

// The stored form of a reactive cell: its value alone, in the value type's own form.

#include <utility>

#include "backbone/reactive/reactive.hpp"
#include "platform/reflect/fields.hpp"

namespace Platform {

template <class T>
struct JsonCodec<Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<T>> {
    using Cell = Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<T>;

    static Json Write(const Cell& cell, const WriteContext& context) {
        return JsonCodec<T>::Write(cell.Value(), context);
    }
    static void Read(const Json& json, Cell& cell, const ReadContext& context) {
        T value = cell.Value();
        JsonCodec<T>::Read(json, value, context);
        cell.Restore(std::move(value));
    }
    /// A copied object gets the value (references re-pointed), not the subscribers.
    static void Copy(const Cell& from, Cell& to, const WriteContext& context) {
        T value = to.Value();
        CopyValue(from.Value(), value, context);
        to.Restore(std::move(value));
    }
};

}  // namespace Platform
