/*
 * Sets the operations of a first-in, first-out container: items go in and come out by value, while
 * `Peek` returns a reference that later changes to the queue may invalidate.
 */
#pragma once

#include <cstdint>

namespace Tavrin::Kestrel::Backbone::SerializableStructs {

template <class T>
class IQueue {
public:
    virtual ~IQueue() = default;
    virtual std::uint32_t Count() const = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual const T& Peek() const = 0;
    virtual T Dequeue() = 0;
    virtual void Enqueue(T item) = 0;

protected:
    IQueue() = default;
    IQueue(const IQueue&) = default;
    IQueue& operator=(const IQueue&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone::SerializableStructs
