#pragma once

#include <cmath>
#include <concepts>
#include <type_traits>

namespace Tavrin::Kestrel::Backbone::RX::Reactive {

/// Whether a stored value counts as equal to the one it replaced, for reactive cells and
/// providers. The rules: exact equality for floating-point numbers, where two NaN values are
/// equal; identity for pointers (two null pointers are equal, null differs from any object);
/// the type's own `operator==` for everything else, which gives identity for engine
/// references (`Platform::Ref`, where a destroyed target counts as none) and value equality
/// for flags, integers, texts and identifiers.
///
/// A type with no `operator==` must say how it compares: specialise this template.
template <class T>
struct ValueEquality {
    static bool Equal(const T& stored, const T& old) {
        if constexpr (std::is_floating_point_v<T>) {
            return stored == old || (std::isnan(stored) && std::isnan(old));
        } else if constexpr (std::is_pointer_v<T>) {
            return stored == old;
        } else {
            static_assert(std::equality_comparable<T>,
                          "give the value type an operator== or specialise ValueEquality for it");
            return static_cast<bool>(stored == old);
        }
    }
};

template <class T>
bool ValuesEqual(const T& stored, const T& old) {
    return ValueEquality<T>::Equal(stored, old);
}

}  // namespace Tavrin::Kestrel::Backbone::RX::Reactive
