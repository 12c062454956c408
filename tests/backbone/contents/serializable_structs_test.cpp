/*
 * Checks the order, the lookups and the stored JSON form of the serializable queue and stack. Both
 * write their elements oldest first under "_items"; the queue takes from the front of that array
 * and the stack from its end. Reading or removing from an empty container throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "backbone/contents/serializable_structs/serializable_queue.hpp"
#include "backbone/contents/serializable_structs/serializable_stack.hpp"
#include "backbone/serializer/serializer.hpp"

using Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue;
using Tavrin::Kestrel::Backbone::SerializableStructs::SerializableStack;
using Serializer = Kestrel::Core::Backbone::Serializer;

TEST(SerializableQueue, FirstInFirstOutAndStoredAsItems) {
    SerializableQueue<std::string> queue;
    EXPECT_EQ(Serializer::Serialize(queue), R"({"_items":[]})");
    queue.Enqueue("a");
    queue.Enqueue("b");
    queue.Enqueue("a");
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_TRUE(queue.Contains("b"));
    // Strings are compared with case, so "B" does not match the stored "b".
    EXPECT_FALSE(queue.Contains("B"));
    EXPECT_EQ(Serializer::Serialize(queue), R"({"_items":["a","b","a"]})");
    EXPECT_EQ(queue.Peek(), "a");
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(queue.Dequeue(), "a");  // the front copy only
    EXPECT_EQ(Serializer::Serialize(queue), R"({"_items":["b","a"]})");
    // Deserializing keeps the array order, so the first element of the text is the first to leave
    // the queue.
    auto back = Serializer::Deserialize<SerializableQueue<std::string>>(R"({"_items":["x","y"]})");
    EXPECT_EQ(back.Dequeue(), "x");
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_THROW(queue.Peek(), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(queue.Dequeue(), Platform::ArgumentOutOfRangeException);
}

TEST(SerializableStack, LastInFirstOut) {
    SerializableStack<int> stack;
    stack.Push(1);
    stack.Push(2);
    // The newest element is written last: after pushing 1 and then 2, the array is [1,2] and Pop
    // returns 2.
    EXPECT_EQ(Serializer::Serialize(stack), R"({"_items":[1,2]})");
    EXPECT_EQ(stack.Peek(), 2);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_TRUE(stack.Contains(1));
    EXPECT_EQ(stack.Count(), 1u);
    stack.Clear();
    EXPECT_THROW(stack.Peek(), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(stack.Pop(), Platform::ArgumentOutOfRangeException);
}
