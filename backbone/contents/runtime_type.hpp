#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "backbone/contents/identifiers/i_identified.hpp"
#include "platform/core/object.hpp"

namespace Tavrin::Kestrel::Backbone {

/// A type known at run time that can test whether an object is of it (the type itself, a class
/// derived from it or an implementer of it). A default `RuntimeType` is no type. Objects are
/// tested through the engine's two polymorphic roots: identified objects and engine objects.
class RuntimeType {
public:
    RuntimeType() = default;

    template <class T>
    static RuntimeType Of() {
        static_assert(std::is_class_v<T>, "a runtime type is a class");
        RuntimeType type;
        type._info = std::make_shared<const Info>(
            Info{std::type_index(typeid(T)),
                 [](const Identifiers::IIdentified* item) { return dynamic_cast<const T*>(item) != nullptr; },
                 [](const Platform::Object* item) { return dynamic_cast<const T*>(item) != nullptr; }});
        return type;
    }

    explicit operator bool() const { return _info != nullptr; }
    /// The C++ type; only meaningful for a present runtime type.
    std::type_index Index() const { return _info ? _info->index : std::type_index(typeid(void)); }

    /// True when `item` is of this type; false for no item or no type.
    template <class TItem>
    bool IsInstanceOfType(const TItem* item) const {
        if (!_info || !item) return false;
        if constexpr (std::is_convertible_v<const TItem*, const Identifiers::IIdentified*>) {
            return _info->testIdentified(item);
        } else if constexpr (std::is_convertible_v<const TItem*, const Platform::Object*>) {
            return _info->testObject(item);
        } else if constexpr (std::is_polymorphic_v<TItem>) {
            if (auto* identified = dynamic_cast<const Identifiers::IIdentified*>(item))
                return _info->testIdentified(identified);
            if (auto* object = dynamic_cast<const Platform::Object*>(item)) return _info->testObject(object);
            return std::type_index(typeid(*item)) == _info->index;
        } else {
            return std::type_index(typeid(TItem)) == _info->index;
        }
    }

    friend bool operator==(const RuntimeType& a, const RuntimeType& b) { return a.Index() == b.Index(); }

private:
    struct Info {
        std::type_index index;
        bool (*testIdentified)(const Identifiers::IIdentified*);
        bool (*testObject)(const Platform::Object*);
    };
    std::shared_ptr<const Info> _info;
};

}  // namespace Tavrin::Kestrel::Backbone
