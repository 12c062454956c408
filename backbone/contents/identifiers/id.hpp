#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/type_registry.hpp"

namespace Tavrin::Kestrel::Backbone::Identifiers {

/// Names a template (an authored asset) across runs and builds: one GUID text, compared
/// ordinally. A default identifier has no text at all, which is not the same as the empty text.
/// Stored as {"_guid": text}; an absent text is written as "" (and so reads back present).
class Id {
public:
    Id() = default;
    /// Keeps the text as given: no check of its form, no change of case.
    explicit Id(std::string guid) : _guid(std::move(guid)) {}

    /// A new random identifier: a version 4 GUID in lowercase 8-4-4-4-12 form.
    static Id Regular();

    /// The stored text, or none for a default identifier.
    const std::optional<std::string>& Guid() const { return _guid; }

    bool Equals(const Id& other) const { return _guid == other._guid; }
    friend bool operator==(const Id& a, const Id& b) { return a.Equals(b); }
    friend bool operator!=(const Id& a, const Id& b) { return !a.Equals(b); }

    /// Derived from the text alone, so equal identifiers hash equally.
    std::size_t GetHashCode() const;
    /// The text unchanged; the empty text when there is none.
    std::string ToString() const { return _guid.value_or(std::string()); }

private:
    std::optional<std::string> _guid;
};

}  // namespace Tavrin::Kestrel::Backbone::Identifiers

template <>
struct std::hash<Tavrin::Kestrel::Backbone::Identifiers::Id> {
    std::size_t operator()(const Tavrin::Kestrel::Backbone::Identifiers::Id& id) const {
        return id.GetHashCode();
    }
};

namespace Platform {

template <class T, class Enable>
struct JsonCodec;
class JsonTextWriter;
class JsonTextReader;

/// {"_guid": text}. The key was once "Guid"; a stored object with only that key is read the
/// same way. A missing key leaves the identifier as it was.
template <>
struct JsonCodec<Tavrin::Kestrel::Backbone::Identifiers::Id, void> {
    static Json Write(const Tavrin::Kestrel::Backbone::Identifiers::Id& value, const WriteContext& context);
    static void Read(const Json& json, Tavrin::Kestrel::Backbone::Identifiers::Id& value,
                     const ReadContext& context);
    static void WriteText(const Tavrin::Kestrel::Backbone::Identifiers::Id& value, JsonTextWriter& out,
                          const WriteContext& context);
    static void ReadText(JsonTextReader& in, Tavrin::Kestrel::Backbone::Identifiers::Id& value,
                         const ReadContext& context);
};

}  // namespace Platform
