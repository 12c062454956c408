#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "backbone/reactive/i_readonly_reactive.hpp"
#include "backbone/reactive/value_equality.hpp"
#include "platform/core/event.hpp"
#include "platform/core/log.hpp"

namespace Platform {
template <class T, class Enable>
struct JsonCodec;
}

namespace Tavrin::Kestrel::Backbone::RX::Reactive {

/// An observable cell holding one value.
///
/// Writing (`SetValue`) stores the value, possibly transformed by `ValueSetHandler`, then
/// raises `ValueSet`, then re-reads the stored value (a `ValueSet` handler may have written
/// the cell meanwhile) and raises `ValueChanged` when it differs from the value before the
/// write (`ValueEquality`). A handler's exception is written to the error log and ends that
/// notification only; the writer never sees it. A transform's exception is not caught and
/// leaves the old value in place.
///
/// As a declared field of a component or data asset the cell stores its value only; include
/// "backbone/reactive/reactive_codec.hpp" where the fields are registered or read. Reading a
/// stored value sets it directly: no transform, no notification.
template <class TValue>
class Reactive : public IReadonlyReactive<TValue> {
public:
    using typename IReadonlyReactive<TValue>::Handler;
    using typename IReadonlyReactive<TValue>::Subscriptions;
    using ValueTransform = std::function<TValue(const TValue&)>;

    Reactive() : _value() {}
    /// Starts with `initial`, no subscribers and no transform; notifies nobody.
    Reactive(TValue initial) : _value(std::move(initial)) {}  // NOLINT: a cell stands for its value

    // A cell's subscribers belong to that cell: it is neither copied nor moved.
    Reactive(const Reactive&) = delete;
    Reactive& operator=(const Reactive&) = delete;

    const TValue& Value() const override { return _value; }
    void SetValue(TValue value) {
        TValue old = _value;
        if (_valueSetHandler) {
            ValueTransform transform = _valueSetHandler;  // the transform may replace itself
            value = transform(value);
        }
        _value = std::move(value);
        DataSetHandler();
        if (!ValuesEqual(_value, old)) DataChangedHandler();
    }

    /// The cell used as its value.
    operator const TValue&() const { return _value; }  // NOLINT: implicit on purpose

    Subscriptions& ValueChanged() const override { return _valueChanged; }
    Subscriptions& ValueSet() const override { return _valueSet; }

    /// The transform applied to every later write; empty (none) by default.
    const ValueTransform& ValueSetHandler() const { return _valueSetHandler; }
    void SetValueSetHandler(ValueTransform transform) { _valueSetHandler = std::move(transform); }

private:
    template <class, class>
    friend struct Platform::JsonCodec;

    /// Sets the value as stored data does: no transform, no notification.
    void Restore(TValue value) { _value = std::move(value); }

    void DataSetHandler() { Raise(_valueSet); }
    void DataChangedHandler() { Raise(_valueChanged); }

    void Raise(const Platform::Event<const TValue&>& event) {
        if (!event.HasSubscribers()) return;
        const TValue current = _value;  // every handler of this notification gets the same value
        try {
            event.Invoke(current);
        } catch (const std::exception& error) {
            Platform::Log::Exception(error);
        } catch (...) {
            Platform::Log::Error("A reactive value's subscriber threw a value that is not an exception");
        }
    }

    TValue _value;
    mutable Platform::Event<const TValue&> _valueChanged;
    mutable Platform::Event<const TValue&> _valueSet;
    ValueTransform _valueSetHandler;
};

}  // namespace Tavrin::Kestrel::Backbone::RX::Reactive
