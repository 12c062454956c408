#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

/// A handler that can be compared, so that it can be unsubscribed by handler as well as by
/// subscription token. Two delegates are equal when they call the same thing:
/// - made from an object and a member function: the same object and the same member function;
/// - made from a function pointer: the same function;
/// - made from any other callable (a lambda): only copies of that one delegate.
/// An empty delegate equals only another empty one.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>)
        Delegate(F&& callable)  // NOLINT: implicit, so lambdas subscribe as they are
        : _call(std::forward<F>(callable)), _identity(std::make_shared<Unique>()) {
        if (!_call) _identity.reset();  // an empty std::function is no handler
    }

    template <class R, class... P>
    requires std::is_invocable_v<R (*)(P...), Args...> Delegate(
        R (*function)(P...))  // NOLINT: implicit, as C function names convert
    {
        if (!function) return;
        _call = [function](Args... args) { function(std::forward<Args>(args)...); };
        _identity = std::make_shared<Keyed<R (*)(P...)>>(function);
    }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M C::*> Delegate(C* target, M C::*method) {
        if (!target || !method) return;
        _call = [target, method](Args... args) { std::invoke(method, target, std::forward<Args>(args)...); };
        _identity = std::make_shared<Keyed<std::pair<C*, M C::*>>>(std::pair<C*, M C::*>(target, method));
    }

    explicit operator bool() const { return static_cast<bool>(_call); }

    void operator()(Args... args) const { _call(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a._identity || !b._identity) return !a._identity && !b._identity;
        return a._identity->Same(*b._identity);
    }

private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool Same(const Identity& other) const = 0;
    };
    struct Unique final : Identity {
        bool Same(const Identity& other) const override { return this == &other; }
    };
    template <class Key>
    struct Keyed final : Identity {
        explicit Keyed(Key k) : key(std::move(k)) {}
        Key key;
        bool Same(const Identity& other) const override {
            auto* keyed = dynamic_cast<const Keyed*>(&other);
            return keyed && keyed->key == key;
        }
    };

    std::function<void(Args...)> _call;
    std::shared_ptr<const Identity> _identity;
};

}  // namespace Platform
