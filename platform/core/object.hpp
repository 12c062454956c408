#pragma once

#include <concepts>
#include <memory>

#include "platform/core/errors.hpp"

namespace Platform {

/// Shared by an engine object and every reference to it; ends when the object is destroyed.
class Lifetime {
public:
    bool Alive() const { return _alive; }
    void End() { _alive = false; }

private:
    bool _alive = true;
};

/// Anything the engine can destroy: scene objects, components, data assets.
class Object {
public:
    Object() : _lifetime(std::make_shared<Lifetime>()) {}
    virtual ~Object() { _lifetime->End(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True once the object was destroyed (references to it then test as no object).
    bool IsDestroyed() const { return !_lifetime->Alive(); }
    const std::shared_ptr<Lifetime>& GetLifetime() const { return _lifetime; }

protected:
    void EndLifetime() { _lifetime->End(); }

private:
    std::shared_ptr<Lifetime> _lifetime;
};

template <class T>
concept HasLifetime = requires(const T& t) {
    { t.GetLifetime() } -> std::convertible_to<const std::shared_ptr<Lifetime>&>;
};

/// A non-owning reference to an engine object that tests as no object once its target is
/// destroyed. Comparison is by identity; two references to destroyed objects equal "none".
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _lifetime = target->GetLifetime();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : _target(other.Get()) {
        if (_target) _lifetime = other.GetLifetimeHandle();
    }

    explicit operator bool() const { return _target && _lifetime && _lifetime->Alive(); }
    /// The target, or null when there is none or it was destroyed.
    T* Get() const { return *this ? _target : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    const std::shared_ptr<Lifetime>& GetLifetimeHandle() const { return _lifetime; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        if (!*this) throw NullReferenceException();
        return *_target;
    }

    T* _target = nullptr;
    std::shared_ptr<Lifetime> _lifetime;
};

/// True when `target` is present and alive (pointer overload for plain engine objects).
template <HasLifetime T>
bool IsAlive(const T* target) {
    return target && target->GetLifetime()->Alive();
}

}  // namespace Platform
