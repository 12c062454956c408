/*
 * Turns misfit JSON values into readable errors, and supplies the non-template steps behind
 * reading, checking and registering fields. A failure is thrown where it is found, with an empty
 * path or just the innermost name. Each enclosing reader catches it and rethrows it with its own
 * name in front, so the full path builds up as the exception unwinds.
 */
#include "platform/reflect/fields.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/demangle.hpp"

namespace Platform {

std::string JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a flag";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        // Kept apart from integers so that 1.5 in an integer field reads "expected an integer,
        // found a number".
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

std::string QuotedExcerpt(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
    auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; };
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!starts(text[i])) continue;
        // The cut falls where the 81st character begins, so no character is split: 81 two-byte
        // characters are cut at byte 160. The loop runs on because the message needs the whole
        // count.
        if (characters == kQuotedCharacters) cut = std::min(cut, i);
        ++characters;
    }
    if (characters <= kQuotedCharacters) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, cut)) + "…\" (" + std::to_string(characters) + " characters)";
}

void ValueRules<Color>::Check(const Color& color) {
    const std::pair<const char*, float> channels[] = {
        {"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
    // The negated test also refuses NaN, for which both comparisons are false.
    for (const auto& [name, value] : channels)
        if (!(value >= 0.0f && value <= 1.0f))
            throw FieldError(name, "must be 0 to 1, found " + DumpJson(FloatToJson(value)));
}

// On null `text` keeps its old content, so callers must go by the result.
bool ReadReferenceText(const Json& json, const char* expected, std::string& text) {
    if (json.is_null()) return false;
    if (!json.is_string()) ThrowFieldType(expected, json);
    text = json.get<std::string>();
    return true;
}

void ThrowFieldType(const char* expected, const Json& found) {
    throw FieldError({}, std::string("expected ") + expected + ", found " + JsonTypeName(found));
}

void CheckKnownKeys(const Json& object, const std::vector<std::string_view>& names) {
    for (const auto& item : object.items()) {
        if (std::find(names.begin(), names.end(), item.key()) == names.end())
            throw FieldError(item.key(), "no such field");
    }
}

// Components missing from the object keep the value they had.
void JsonCodec<glm::quat>::Read(const Json& json, glm::quat& value, const ReadContext& context) {
    if (!json.is_object()) ThrowFieldType("an object with x, y, z, w", json);
    const char* axes[] = {"x", "y", "z", "w"};
    float* parts[] = {&value.x, &value.y, &value.z, &value.w};
    for (int i = 0; i < 4; ++i)
        if (auto found = json.find(axes[i]); found != json.end())
            ReadField(*found, *parts[i], context, axes[i]);
}

void FieldReader::operator()(Object& target, const Json& value, const ReadContext& context) const {
    try {
        _thunk(_member, target, value, context);
    } catch (const FieldError& error) {
        // With `_name` "points", an inner path "[2].x" becomes "points[2].x", while "x" becomes
        // "points.x".
        throw error.Within(_name);
    }
}

namespace detail {
void AddField(std::vector<FieldInfo>& fields, const char* name, FieldMember member, FieldReader::Thunk read,
              decltype(FieldInfo::write)::Thunk write, decltype(FieldInfo::copy)::Thunk copy) {
    FieldInfo info{name, FieldReader(read, member, name), {write, member}, {copy, member}};
    info.member = member;
    // Appending may move earlier entries, so the reference held by `FieldList::Declared` is good
    // only until the next `Add`; `Required()` has to be chained at once.
    fields.push_back(std::move(info));
}
}  // namespace detail

std::string TypeDisplayName(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type))) return info->name;
    // Unregistered engine types (SceneObject, Transform) read better without the namespace.
    std::optional<std::string> demangled = DemangleTypeName(type.name());
    if (!demangled) return type.name();
    std::string name = std::move(*demangled);
    // Only a leading prefix goes; the namespace stays inside template arguments.
    if (name.starts_with("Platform::")) name.erase(0, std::string_view("Platform::").size());
    return name;
}

}  // namespace Platform
