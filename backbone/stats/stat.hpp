#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

#include "backbone/reactive/reactive.hpp"
#include "backbone/stats/i_modifier.hpp"
#include "backbone/stats/i_stat.hpp"
#include "backbone/stats/i_stat_model.hpp"
#include "backbone/stats/stats_exception.hpp"
#include "platform/core/errors.hpp"

namespace TavrinGames::Kestrel::Stats {

namespace detail {
/// "Unable to apply modifier of type null to stat of type <the stat's kind>".
[[noreturn]] void ThrowMissingModifier(const std::type_info& stat);
[[noreturn]] void ThrowNotInitialized();
}  // namespace detail

/// A number of the profile with an initial value and a current value that is the initial value
/// changed by each modifier in list order (flat and multiplying ones are neither grouped nor
/// sorted: [flat 5, multiply 0.5] on 10 gives 22.5, [multiply 0.5, flat 5] gives 20). Every
/// change of the list recounts the value into the reactive `Current`. The logic is written once;
/// each value type's variant supplies only the arithmetic through `CountCurrentValue`.
///
/// The stat holds its modifiers by reference (their owners keep them alive while they are
/// applied); one modifier may sit in the list more than once, and in several stats' lists.
template <class TValue>
class Stat : public virtual IStat<TValue> {
public:
    using ModifierList = std::vector<const IModifier<TValue>*>;

    TValue Initial() const override { return _initial; }
    /// Fails with an invalid-operation error before `Initialize`.
    const Tavrin::Kestrel::Backbone::RX::Reactive::IReadonlyReactive<TValue>& Current() const override {
        if (!_current) detail::ThrowNotInitialized();
        return *_current;
    }
    const IStatModel* Model() const override { return _model; }
    bool IsIncreasePositive() const override { return _model && _model->IsIncreasePositive(); }
    bool IsInitialized() const { return _isInitialized; }

    /// Prepares a freshly constructed stat, once: the model, the given modifiers appended in
    /// order, the initial value, a new current value (nobody is subscribed yet), a recount.
    /// A second call fails with an invalid-operation error "Already initialized" and a missing
    /// model with a null-reference error, both changing nothing.
    void Initialize(const IStatModel* model, TValue initial,
                    std::span<const IModifier<TValue>* const> modifiers = {}) {
        if (_isInitialized) throw Platform::InvalidOperationException("Already initialized");
        if (!model) throw Platform::NullReferenceException("A stat can not be initialized without a model");
        for (const IModifier<TValue>* modifier : modifiers)
            if (!modifier) detail::ThrowMissingModifier(typeid(*this));
        _model = model;
        _modifiers.insert(_modifiers.end(), modifiers.begin(), modifiers.end());
        _initial = initial;
        _current = std::make_unique<Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<TValue>>(_initial);
        RecountCurrent();
        _isInitialized = true;
    }

    /// Appends the modifier at the end of the list, then recounts. A missing modifier is
    /// refused with an argument error before anything changes.
    void AddModifier(const IModifier<TValue>* modifier) override {
        if (!modifier) detail::ThrowMissingModifier(typeid(*this));
        if (!_current) detail::ThrowNotInitialized();
        _modifiers.push_back(modifier);
        ++_listVersion;
        RecountCurrent();
    }

    /// Removes the first occurrence of that very modifier, then recounts. One that isn't in the
    /// list fails with "Modifier is not in list of modifers!" and no recount; a missing one as
    /// `AddModifier` refuses it.
    void RemoveModifier(const IModifier<TValue>* modifier) override {
        if (!modifier) detail::ThrowMissingModifier(typeid(*this));
        if (!_current) detail::ThrowNotInitialized();
        auto found = std::find(_modifiers.begin(), _modifiers.end(), modifier);
        if (found == _modifiers.end()) throw StatsException("Modifier is not in list of modifers!");
        _modifiers.erase(found);
        ++_listVersion;
        RecountCurrent();
    }

protected:
    Stat() = default;

    /// The modifiers in the order they were added.
    const ModifierList& Modifiers() const { return _modifiers; }

    /// The value `basic` changed by every modifier.
    virtual TValue CountCurrentValue(TValue basic) const = 0;

    /// Each modifier in list order applied to the result of the one before. The list as it
    /// stood when the count began: a modifier that changes the list while it counts can't make
    /// the walk run past its end.
    TValue ApplyModifiers(TValue basic) const {
        const ModifierList snapshot = _modifiers;
        TValue value = basic;
        for (const IModifier<TValue>* modifier : snapshot)
            value = modifier->ModifyStatValue(value);
        return value;
    }

private:
    void RecountCurrent() {
        const std::uint64_t version = _listVersion;
        TValue value = CountCurrentValue(_initial);
        // A modifier changed the list while it counted: that change's own recount, which saw
        // the newer list, has written the value already.
        if (version != _listVersion) return;
        _current->SetValue(value);
    }

    TValue _initial{};
    std::unique_ptr<Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<TValue>> _current;
    const IStatModel* _model = nullptr;
    bool _isInitialized = false;
    ModifierList _modifiers;
    std::uint64_t _listVersion = 0;
};

}  // namespace TavrinGames::Kestrel::Stats
