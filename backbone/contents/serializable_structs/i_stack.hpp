/*
 * Sets the operations of a last-in, first-out container; `Pop` hands the item over by value, while
 * `Peek` returns a reference and leaves the item in place.
 */
#pragma once

#include <cstdint>

namespace Tavrin::Kestrel::Backbone::SerializableStructs {

template <class T>
class IStack {
public:
    virtual ~IStack() = default;
    virtual std::uint32_t Count() const = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual const T& Peek() const = 0;
    virtual T Pop() = 0;
    virtual void Push(T item) = 0;

protected:
    IStack() = default;
    IStack(const IStack&) = default;
    IStack& operator=(const IStack&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::SerializableStructs
