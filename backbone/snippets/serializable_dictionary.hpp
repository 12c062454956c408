#pragma once

// Includes the JSON library: the dictionary's stored form needs its own codec.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"

namespace Tavrin::Kestrel::Snippets {

/// A dictionary that can live inside stored data. Lookups use a hash dictionary (`dict`); its
/// stored form is the mirror list `list` of key-value records, kept in step by every change,
/// rebuilt from `dict` before storing and read back into `dict` after loading. `dict`
/// enumerates in insertion order, so the stored form is the same on every platform.
/// An "empty" key is a null pointer or an empty handle (`std::optional`, smart pointers,
/// references to engine objects); other keys are never empty. `TKey` needs `std::hash`.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    /// One stored entry: {"Key": ..., "Value": ...}.
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};

        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("Key", &KeyValuePair::Key);
            f.Add("Value", &KeyValuePair::Value);
        }
    };

    using Pair = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<Pair>::const_iterator;

    bool IsReadOnly() const { return _isReadOnly; }
    /// Reported to callers only; no operation enforces it.
    void SetIsReadOnly(bool readOnly) { _isReadOnly = readOnly; }

    /// The value for `key`; a missing key fails with a key-not-found error.
    const TValue& operator[](const TKey& key) const {
        CheckKey(key);
        auto found = dict.index.find(key);
        if (found == dict.index.end()) throw Platform::KeyNotFoundException();
        return dict.entries[found->second].second;
    }

    /// The indexer's write: sets the value (adding the key if new) and replaces the first stored
    /// pair with that key, or appends one.
    void Set(const TKey& key, TValue value) {
        CheckKey(key);
        auto found = dict.index.find(key);
        if (found == dict.index.end()) {
            dict.index.emplace(key, dict.entries.size());
            dict.entries.emplace_back(key, value);
        } else {
            dict.entries[found->second].second = value;
        }
        std::ptrdiff_t first = FirstRecord(key);
        if (first >= 0)
            list[static_cast<std::size_t>(first)] = KeyValuePair(key, std::move(value));
        else
            list.emplace_back(key, std::move(value));
    }

    /// Adds the entry; an existing key fails with an argument error before `list` is touched.
    void Add(const TKey& key, const TValue& value) {
        CheckKey(key);
        if (dict.index.count(key))
            throw Platform::ArgumentException("An item with the same key has already been added.");
        dict.index.emplace(key, dict.entries.size());
        dict.entries.emplace_back(key, value);
        list.emplace_back(key, value);
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }

    bool ContainsKey(const TKey& key) const {
        CheckKey(key);
        return dict.index.count(key) != 0;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        CheckKey(key);
        auto found = dict.index.find(key);
        if (found == dict.index.end()) {
            value = TValue{};
            return false;
        }
        value = dict.entries[found->second].second;
        return true;
    }
    std::size_t Count() const { return dict.entries.size(); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& entry : dict.entries)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& entry : dict.entries)
            values.push_back(entry.second);
        return values;
    }
    const_iterator begin() const { return dict.entries.begin(); }
    const_iterator end() const { return dict.entries.end(); }

    /// Removes the key and the first stored pair with it; false (nothing changed) when absent.
    bool Remove(const TKey& key) {
        CheckKey(key);
        auto found = dict.index.find(key);
        if (found == dict.index.end()) return false;
        std::size_t position = found->second;
        dict.index.erase(found);
        dict.entries.erase(dict.entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& slot : dict.index)
            if (slot.second > position) --slot.second;
        std::ptrdiff_t first = FirstRecord(key);
        if (first >= 0) list.erase(list.begin() + first);
        return true;
    }
    /// True when the key is present with a value equal to the pair's.
    bool Contains(const Pair& pair) const {
        CheckKey(pair.first);
        auto found = dict.index.find(pair.first);
        return found != dict.index.end() && dict.entries[found->second].second == pair.second;
    }
    bool Remove(const Pair& pair) { return Contains(pair) ? Remove(pair.first) : false; }

    void Clear() {
        dict.entries.clear();
        dict.index.clear();
        list.clear();
    }

    /// Copies every entry, in order, into `*array` from `arrayIndex` on. Checks, in order:
    /// "The array cannot be null.", "The starting array index cannot be negative.", "The
    /// destination array has fewer elements than the collection."; a failed check copies nothing.
    void CopyTo(std::vector<Pair>* array, int arrayIndex) const {
        if (!array) throw Platform::ArgumentException("The array cannot be null.");
        if (arrayIndex < 0)
            throw Platform::ArgumentOutOfRangeException("The starting array index cannot be negative.");
        auto start = static_cast<std::size_t>(arrayIndex);
        if (start > array->size() || array->size() - start < Count())
            throw Platform::ArgumentException(
                "The destination array has fewer elements than the collection.");
        for (const auto& entry : dict.entries)
            (*array)[start++] = entry;
    }

    /// A new dictionary made by `Add`ing every stored pair in `list` order (so a repeated key in
    /// a loaded list fails until the object has been stored again).
    SerializableDictionary CreateCopy() const {
        SerializableDictionary copy;
        for (const auto& record : list)
            copy.Add(record);
        return copy;
    }

    /// Before storing: `list` becomes one record per entry of `dict`, in order. (The mirror is a
    /// stored cache of `dict`, refreshed even when storing a const dictionary.)
    void OnBeforeSerialize() const {
        list.clear();
        for (const auto& entry : dict.entries)
            list.emplace_back(entry.first, entry.second);
    }
    /// After loading: `dict` is rebuilt from `list`, skipping empty keys and later repeats of a
    /// key; `list` stays as loaded.
    void OnAfterDeserialize() {
        dict.entries.clear();
        dict.index.clear();
        for (const auto& record : list) {
            if (IsEmptyKey(record.Key) || dict.index.count(record.Key)) continue;
            dict.index.emplace(record.Key, dict.entries.size());
            dict.entries.emplace_back(record.Key, record.Value);
        }
    }

    static bool IsEmptyKey(const TKey& key) {
        if constexpr (std::is_pointer_v<TKey> || std::is_null_pointer_v<TKey>)
            return key == nullptr;
        else if constexpr (std::is_class_v<TKey> && std::is_constructible_v<bool, const TKey&>)
            return !static_cast<bool>(key);
        else
            return false;
    }

private:
    friend struct Platform::JsonCodec<SerializableDictionary>;

    struct HashDictionary {
        std::vector<Pair> entries;
        std::unordered_map<TKey, std::size_t> index;
    };

    static void CheckKey(const TKey& key) {
        if (IsEmptyKey(key)) throw Platform::ArgumentException("Value cannot be null. (Parameter 'key')");
    }
    std::ptrdiff_t FirstRecord(const TKey& key) const {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!IsEmptyKey(list[i].Key) && list[i].Key == key) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }

    mutable std::vector<KeyValuePair> list;
    HashDictionary dict;
    bool _isReadOnly = false;
};

}  // namespace Tavrin::Kestrel::Snippets

namespace Platform {

/// {"list": [{"Key": ..., "Value": ...}, ...]}, with the dictionary's storage hooks around it.
template <class TKey, class TValue>
struct JsonCodec<Tavrin::Kestrel::Snippets::SerializableDictionary<TKey, TValue>> {
    using Dictionary = Tavrin::Kestrel::Snippets::SerializableDictionary<TKey, TValue>;
    static Json Write(const Dictionary& value, const WriteContext& context) {
        value.OnBeforeSerialize();
        Json out = Json::object();
        out["list"] = JsonCodec<std::vector<typename Dictionary::KeyValuePair>>::Write(value.list, context);
        return out;
    }
    static void Read(const Json& json, Dictionary& value, const ReadContext& context) {
        if (!json.is_object()) ThrowFieldType("an object with \"list\"", json);
        if (auto found = json.find("list"); found != json.end())
            ReadField(*found, value.list, context, "list");
        value.OnAfterDeserialize();
    }
};

}  // namespace Platform
