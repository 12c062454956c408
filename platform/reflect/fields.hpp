#pragma once

// Field declarations and their JSON form. Types declare their stored fields once:
//
//     template <class Fields>
//     static void DescribeFields(Fields& f) {
//         Base::DescribeFields(f);                  // base class fields first
//         f.Add("_speed", &Character::_speed);
//     }
//
// The same declaration serves saved records (Serializer), data assets and scene components
// (loaders, copying templates). A field's JSON form comes from `JsonCodec<T>`, which other
// layers may specialise for their own value types. This header knows values, records and
// lists only; the codecs of references live with the types they reference:
// platform/assets/asset_codec.hpp (data assets), platform/scene/scene_reference_codec.hpp
// (scene objects, components, nodes), platform/scene_data/template_ref_codec.hpp (templates),
// and platform/scene_data/field_codecs.hpp gathers them for code that registers types.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/object.hpp"
#include "platform/json/json.hpp"
#include "platform/json/json_text.hpp"
#include "platform/reflect/type_registry.hpp"

namespace Platform {

/// A stored value that doesn't fit its field; `Path()` names the field inside the record.
class FieldError : public ArgumentException {
public:
    FieldError(std::string path, std::string reason)
        : ArgumentException(path.empty() ? reason : "field '" + path + "': " + reason),
          _path(std::move(path)),
          _reason(std::move(reason)) {
        SetExplanation(what());  // "field 'a.b': expected ...": plain enough without the kind
    }
    const char* Kind() const noexcept override { return "ArgumentException"; }
    const std::string& Path() const { return _path; }
    const std::string& Reason() const { return _reason; }
    /// The same error seen from the record that holds `segment`.
    FieldError Within(std::string_view segment) const {
        std::string path(segment);
        if (!_path.empty()) path += (_path.front() == '[' ? "" : ".") + _path;
        return FieldError(std::move(path), _reason);
    }

private:
    std::string _path;
    std::string _reason;
};

/// An authored value that reads but breaks a rule of its type (a negative radius, a field that
/// must be set): thrown by a `Validate` step, and reported by the loaders with the file, the
/// object and `field`. Nothing of the file is kept.
class AuthoringError : public FieldError {
public:
    AuthoringError(std::string field, std::string reason) : FieldError(std::move(field), std::move(reason)) {}
};

std::string JsonTypeName(const Json& value);

/// How messages repeat an authored text they refuse: in quotes, cut after the first
/// `kQuotedCharacters` characters (UTF-8 code points) with "…" and the whole length, so
/// that a huge value can't swell the error: "\"abc…\" (10485760 characters)".
inline constexpr std::size_t kQuotedCharacters = 80;
std::string QuotedExcerpt(std::string_view text);
[[noreturn]] void ThrowFieldType(const char* expected, const Json& found);

template <class T, class Enable = void>
struct JsonCodec;  // no stored form for this type

/// What a field's declaration may add, chained on `Add`:
///
///     f.Add("lever", &SlicingMachine::lever).Required();
///
/// A required field must be set (a reference or template that names something, a list that
/// holds something and names nothing missing). The scene loader checks it once per object,
/// when the object's template and the scene's overrides are both applied.
class FieldDeclaration {
public:
    FieldDeclaration Required() { return *this; }
};

namespace detail {
struct ProbeFields {
    template <class C, class M>
    FieldDeclaration Add(const char*, M C::*) {
        return {};
    }
};
}  // namespace detail

/// Whether a reference-like value names something; a list, whether it holds something and
/// every item is set.
template <class M>
bool IsFieldSet(const M& value) {
    if constexpr (requires { static_cast<bool>(value); }) {
        return static_cast<bool>(value);
    } else if constexpr (requires {
                             value.empty();
                             value.begin();
                         }) {
        if (value.empty()) return false;
        for (const auto& item : value)
            if (!IsFieldSet(item)) return false;
        return true;
    } else {
        static_assert(sizeof(M) == 0, "only references, templates and lists of them can be required");
        return true;
    }
}

/// Types that declare their stored fields with `DescribeFields`.
template <class T>
concept Describable = requires(detail::ProbeFields& probe) {
    T::DescribeFields(probe);
};

template <class T>
concept Codable = requires(const T& value, T& target, const Json& json, const WriteContext& write,
                           const ReadContext& read) {
    { JsonCodec<T>::Write(value, write) } -> std::convertible_to<Json>;
    JsonCodec<T>::Read(json, target, read);
};

/// Copies a field value; references are re-pointed by the writer.
template <class T>
void CopyValue(const T& from, T& to, const WriteContext& context) {
    if constexpr (requires { JsonCodec<T>::Copy(from, to, context); })
        JsonCodec<T>::Copy(from, to, context);
    else
        to = from;
}

template <class T>
void ReadField(const Json& json, T& target, const ReadContext& context, std::string_view name) {
    try {
        JsonCodec<T>::Read(json, target, context);
    } catch (const FieldError& error) {
        throw error.Within(name);
    }
}

// ---- Text form ----------------------------------------------------------------------------
// A codec may also write and read its JSON text directly (`WriteText`, `ReadText`), with no tree
// in between; saved records go this way. A codec without them goes through its tree form. A
// `ReadText` gives up (`JsonTextReader::GiveUp`) on anything but the plain case; the caller then
// reads the tree way, which reports what is wrong.

template <class T>
void WriteValueText(const T& value, JsonTextWriter& out, const WriteContext& context) {
    if constexpr (requires { JsonCodec<T>::WriteText(value, out, context); })
        JsonCodec<T>::WriteText(value, out, context);
    else
        out.Value(JsonCodec<T>::Write(value, context));
}

template <class T>
void ReadValueText(JsonTextReader& in, T& target, const ReadContext& context) {
    if constexpr (requires { JsonCodec<T>::ReadText(in, target, context); })
        JsonCodec<T>::ReadText(in, target, context);
    else
        JsonCodec<T>::Read(ParseJson(in.SkipValue()), target, context);
}

/// Reads the JSON document `text` straight into `target`: false when the text needs the tree
/// way (it is malformed, doesn't fit the fields, or isn't plain enough), `target` then being
/// partly read. True means the tree way reads the same value.
template <class T>
bool TryReadText(std::string_view text, T& target, const ReadContext& context = {}) {
    try {
        JsonTextReader in(text);
        in.Begin();
        ReadValueText(in, target, context);
        in.End();
        return true;
    } catch (...) {
        return false;
    }
}

/// The compact JSON text of `value`, byte for byte `DumpJson(JsonCodec<T>::Write(value))`.
template <class T>
std::string WriteText(const T& value, const WriteContext& context = {}) {
    std::string text;
    JsonTextWriter out(text);
    WriteValueText(value, out, context);
    return text;
}

// ---- Records ------------------------------------------------------------------------------

template <class T>
struct RecordWriter {
    const T& record;
    Json& out;
    const WriteContext& context;
    template <class C, class M>
    FieldDeclaration Add(const char* name, M C::*member) {
        out[name] = JsonCodec<M>::Write(static_cast<const C&>(record).*member, context);
        return {};
    }
};

template <class T>
struct RecordReader {
    T& record;
    const Json& in;
    const ReadContext& context;
    std::vector<std::string_view> names;
    template <class C, class M>
    FieldDeclaration Add(const char* name, M C::*member) {
        names.emplace_back(name);
        auto found = in.find(name);
        if (found != in.end()) ReadField(*found, static_cast<C&>(record).*member, context, name);
        return {};
    }
};

template <class T>
struct RecordTextWriter {
    const T& record;
    JsonTextWriter& out;
    const WriteContext& context;
    bool first = true;
    template <class C, class M>
    FieldDeclaration Add(const char* name, M C::*member) {
        if (!first) out.Punctuation(',');
        first = false;
        out.Key(name);
        WriteValueText(static_cast<const C&>(record).*member, out, context);
        return {};
    }
};

/// Reads the value of one key into the declared field of that name; a key met twice gives up
/// (of duplicates the tree keeps the last, and a record read twice would keep parts of both).
template <class T>
struct RecordTextReader {
    T& record;
    JsonTextReader& in;
    const ReadContext& context;
    std::string_view key;
    std::uint64_t& seen;
    int index = 0;
    bool matched = false;
    template <class C, class M>
    FieldDeclaration Add(const char* name, M C::*member) {
        const int field = index++;
        if (matched || key != name) return {};
        matched = true;
        if (field >= 64 || (seen >> field & 1u)) JsonTextReader::GiveUp();
        seen |= std::uint64_t{1} << field;
        ReadValueText(in, static_cast<C&>(record).*member, context);
        return {};
    }
};

/// Refuses keys that name no declared field.
void CheckKnownKeys(const Json& object, const std::vector<std::string_view>& names);

template <Describable T>
Json WriteRecord(const T& record, const WriteContext& context = {}) {
    Json out = Json::object();
    RecordWriter<T> writer{record, out, context};
    T::DescribeFields(writer);
    return out;
}

template <Describable T>
void ReadRecord(const Json& in, T& record, const ReadContext& context = {}) {
    if (!in.is_object()) ThrowFieldType("an object", in);
    RecordReader<T> reader{record, in, context, {}};
    T::DescribeFields(reader);
    if (context.rejectUnknownFields) CheckKnownKeys(in, reader.names);
}

/// Rules a stored value of `T` keeps whatever field holds it (a colour's channels in 0..1),
/// checked once the value is read: `Check` throws a `FieldError` naming the part of the value
/// at fault ("r"). Other layers may specialise it for their own value types.
template <class T>
struct ValueRules {
    static constexpr bool kChecks = false;
    static void Check(const T&) {}
};

template <>
struct ValueRules<Color> {
    static constexpr bool kChecks = true;
    static void Check(const Color& color);
};

template <class T>
struct RecordCopier {
    const T& from;
    T& to;
    const WriteContext& context;
    template <class C, class M>
    FieldDeclaration Add(const char*, M C::*member) {
        CopyValue(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, context);
        return {};
    }
};

/// Plain records (not engine objects) are JSON objects of their declared fields. Copying one
/// (inside a copied template) copies it whole, then each declared field as its own type
/// copies, so references inside a record are re-pointed like any other.
template <class T>
requires(Describable<T> && !std::is_base_of_v<Object, T>) struct JsonCodec<T> {
    static Json Write(const T& value, const WriteContext& context) { return WriteRecord(value, context); }
    static void Read(const Json& json, T& value, const ReadContext& context) {
        if constexpr (ValueRules<T>::kChecks) {
            T read = value;  // left as it was when the value breaks its rules
            ReadRecord(json, read, context);
            ValueRules<T>::Check(read);
            value = std::move(read);
        } else {
            ReadRecord(json, value, context);
        }
    }
    static void WriteText(const T& value, JsonTextWriter& out, const WriteContext& context) {
        out.Punctuation('{');
        RecordTextWriter<T> writer{value, out, context};
        T::DescribeFields(writer);
        out.Punctuation('}');
    }
    static void ReadText(JsonTextReader& in, T& value, const ReadContext& context) {
        in.BeginObject();
        std::uint64_t seen = 0;
        std::string_view key;
        while (in.NextKey(key)) {
            RecordTextReader<T> reader{value, in, context, key, seen};
            T::DescribeFields(reader);
            if (reader.matched) continue;
            if (context.rejectUnknownFields) JsonTextReader::GiveUp();
            in.SkipValue();
        }
        if constexpr (ValueRules<T>::kChecks) {
            try {
                ValueRules<T>::Check(value);
            } catch (const FieldError&) {
                JsonTextReader::GiveUp();  // the tree way reports it
            }
        }
    }
    static void Copy(const T& from, T& to, const WriteContext& context) {
        to = from;
        RecordCopier<T> copier{from, to, context};
        T::DescribeFields(copier);
    }
};

// ---- Scalars ------------------------------------------------------------------------------

template <>
struct JsonCodec<bool> {
    static Json Write(bool value, const WriteContext&) { return value; }
    static void Read(const Json& json, bool& value, const ReadContext&) {
        if (!json.is_boolean()) ThrowFieldType("true or false", json);
        value = json.get<bool>();
    }
    static void WriteText(bool value, JsonTextWriter& out, const WriteContext&) { out.Bool(value); }
    static void ReadText(JsonTextReader& in, bool& value, const ReadContext&) { value = in.ReadBool(); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static Json Write(T value, const WriteContext&) { return value; }
    static void Read(const Json& json, T& value, const ReadContext&) {
        if (!json.is_number_integer()) ThrowFieldType("an integer", json);
        if (json.is_number_unsigned()) {
            auto raw = json.get<std::uint64_t>();
            if (raw > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange(json);
            value = static_cast<T>(raw);
        } else {
            auto raw = json.get<std::int64_t>();
            if (raw < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (raw > 0 &&
                 static_cast<std::uint64_t>(raw) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                OutOfRange(json);
            value = static_cast<T>(raw);
        }
    }
    static void WriteText(T value, JsonTextWriter& out, const WriteContext&) {
        if constexpr (std::is_unsigned_v<T>)
            out.Unsigned(value);
        else
            out.Integer(value);
    }
    static void ReadText(JsonTextReader& in, T& value, const ReadContext&) {
        const JsonTextReader::Number number = in.ReadNumber();
        if (number.kind == JsonTextReader::Number::Kind::Unsigned) {
            if (number.unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                JsonTextReader::GiveUp();
            value = static_cast<T>(number.unsignedInteger);
        } else if (number.kind == JsonTextReader::Number::Kind::Signed) {
            const std::int64_t raw = number.integer;
            if (raw < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (raw > 0 &&
                 static_cast<std::uint64_t>(raw) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                JsonTextReader::GiveUp();
            value = static_cast<T>(raw);
        } else {
            JsonTextReader::GiveUp();
        }
    }
    [[noreturn]] static void OutOfRange(const Json& json) {
        throw FieldError({}, DumpJson(json) + " is out of range for a " + std::to_string(sizeof(T) * 8) +
                                 "-bit " + (std::is_signed_v<T> ? "signed" : "unsigned") + " integer");
    }
};

template <>
struct JsonCodec<float> {
    static Json Write(float value, const WriteContext&) { return FloatToJson(value); }
    static void Read(const Json& json, float& value, const ReadContext&) {
        if (!json.is_number()) ThrowFieldType("a number", json);
        double raw = json.get<double>();
        // Refuse only what would round to infinity: the shortest text of the largest float
        // ("3.4028235e+38") reads as a double slightly above it and must load; the limit is
        // halfway from the largest float to 2^128.
        if (!(std::fabs(raw) < kFirstInfinite))
            throw FieldError({}, DumpJson(json) + " is out of range for a 32-bit float");
        value = static_cast<float>(raw);
    }
    static void WriteText(float value, JsonTextWriter& out, const WriteContext&) {
        out.Value(FloatToJson(value));
    }
    static void ReadText(JsonTextReader& in, float& value, const ReadContext&) {
        const double raw = in.ReadNumber().AsDouble();
        if (!(std::fabs(raw) < kFirstInfinite)) JsonTextReader::GiveUp();
        value = static_cast<float>(raw);
    }

private:
    static constexpr double kFirstInfinite = 0x1.ffffffp+127;
};

template <>
struct JsonCodec<double> {
    static Json Write(double value, const WriteContext&) { return std::isfinite(value) ? value : 0.0; }
    static void Read(const Json& json, double& value, const ReadContext&) {
        if (!json.is_number()) ThrowFieldType("a number", json);
        value = json.get<double>();
    }
    static void WriteText(double value, JsonTextWriter& out, const WriteContext& context) {
        out.Value(Write(value, context));
    }
    static void ReadText(JsonTextReader& in, double& value, const ReadContext&) {
        value = in.ReadNumber().AsDouble();
    }
};

template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& value, const WriteContext&) { return value; }
    static void Read(const Json& json, std::string& value, const ReadContext&) {
        if (!json.is_string()) ThrowFieldType("a text", json);
        value = json.get<std::string>();
    }
    static void WriteText(const std::string& value, JsonTextWriter& out, const WriteContext&) {
        out.Text(value);
    }
    static void ReadText(JsonTextReader& in, std::string& value, const ReadContext&) { in.ReadText(value); }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static Json Write(T value, const WriteContext& context) {
        return JsonCodec<Underlying>::Write(static_cast<Underlying>(value), context);
    }
    static void Read(const Json& json, T& value, const ReadContext& context) {
        Underlying raw{};
        JsonCodec<Underlying>::Read(json, raw, context);
        value = static_cast<T>(raw);
    }
    static void WriteText(T value, JsonTextWriter& out, const WriteContext& context) {
        JsonCodec<Underlying>::WriteText(static_cast<Underlying>(value), out, context);
    }
    static void ReadText(JsonTextReader& in, T& value, const ReadContext& context) {
        Underlying raw{};
        JsonCodec<Underlying>::ReadText(in, raw, context);
        value = static_cast<T>(raw);
    }
};

template <glm::length_t N>
struct JsonCodec<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    static Json Write(const Vec& value, const WriteContext&) {
        Json out = Json::object();
        for (glm::length_t i = 0; i < N; ++i)
            out[kAxes[i]] = FloatToJson(value[i]);
        return out;
    }
    static void Read(const Json& json, Vec& value, const ReadContext& context) {
        if (!json.is_object()) ThrowFieldType("an object with x, y, z", json);
        for (glm::length_t i = 0; i < N; ++i)
            if (auto found = json.find(kAxes[i]); found != json.end())
                ReadField(*found, value[i], context, kAxes[i]);
    }
};

template <>
struct JsonCodec<glm::quat> {
    static Json Write(const glm::quat& value, const WriteContext&) {
        return Json{{"x", FloatToJson(value.x)},
                    {"y", FloatToJson(value.y)},
                    {"z", FloatToJson(value.z)},
                    {"w", FloatToJson(value.w)}};
    }
    static void Read(const Json& json, glm::quat& value, const ReadContext& context);
};

// ---- Containers ---------------------------------------------------------------------------

template <class T>
struct JsonCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& values, const WriteContext& context) {
        Json out = Json::array();
        for (const auto& value : values)
            out.push_back(JsonCodec<T>::Write(value, context));
        return out;
    }
    static void Read(const Json& json, std::vector<T>& values, const ReadContext& context) {
        if (!json.is_array()) ThrowFieldType("an array", json);
        std::vector<T> result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            T item{};
            ReadField(json[i], item, context, "[" + std::to_string(i) + "]");
            result.push_back(std::move(item));
        }
        values = std::move(result);
    }
    static void WriteText(const std::vector<T>& values, JsonTextWriter& out, const WriteContext& context) {
        out.Punctuation('[');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out.Punctuation(',');
            WriteValueText(static_cast<const T&>(values[i]), out, context);
        }
        out.Punctuation(']');
    }
    static void ReadText(JsonTextReader& in, std::vector<T>& values, const ReadContext& context) {
        std::vector<T> result;
        in.BeginArray();
        while (in.NextItem()) {
            T item{};
            ReadValueText(in, item, context);
            result.push_back(std::move(item));
        }
        values = std::move(result);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const WriteContext& context) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            CopyValue(from[i], to[i], context);
    }
};

// ---- References ---------------------------------------------------------------------------

std::string TypeDisplayName(const std::type_info& type);

/// Reads a reference's stored text; false for null (no reference). Anything else is refused
/// as not being `expected`.
bool ReadReferenceText(const Json& json, const char* expected, std::string& text);

// ---- Registration -------------------------------------------------------------------------

namespace detail {
/// A field's functions for each (type, declaring class, field type); the member comes as data.
template <class T, class C, class M>
struct FieldThunks {
    static void Read(FieldMember member, Object& target, const Json& json, const ReadContext& context) {
        JsonCodec<M>::Read(json, static_cast<C&>(static_cast<T&>(target)).*member.As<C, M>(), context);
    }
    static void Write(FieldMember member, const Object& source, Json& json, const WriteContext& context) {
        json = JsonCodec<M>::Write(static_cast<const C&>(static_cast<const T&>(source)).*member.As<C, M>(),
                                   context);
    }
    static void Copy(FieldMember member, const Object& source, Object& target, const WriteContext& context) {
        CopyValue(static_cast<const C&>(static_cast<const T&>(source)).*member.As<C, M>(),
                  static_cast<C&>(static_cast<T&>(target)).*member.As<C, M>(), context);
    }
    static bool IsSet(FieldMember member, const Object& source) {
        return IsFieldSet(static_cast<const C&>(static_cast<const T&>(source)).*member.As<C, M>());
    }
};

void AddField(std::vector<FieldInfo>& fields, const char* name, FieldMember member, FieldReader::Thunk read,
              decltype(FieldInfo::write)::Thunk write, decltype(FieldInfo::copy)::Thunk copy);
}  // namespace detail

/// Collects the declared fields of an engine object type for the registry.
template <class T>
class FieldList {
public:
    /// The declaration of the field just added; `Required()` marks it in the registry.
    template <class C, class M>
    class Declared {
    public:
        explicit Declared(FieldInfo& info) : _info(info) {}
        Declared Required() {
            _info.isSet = &detail::FieldThunks<T, C, M>::IsSet;
            return *this;
        }

    private:
        FieldInfo& _info;
    };

    template <class C, class M>
    Declared<C, M> Add(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field must belong to the type or one of its bases");
        static_assert(Codable<M>,
                      "the field's type has no stored form (specialise JsonCodec; for asset, scene or "
                      "template references include platform/scene_data/field_codecs.hpp)");
        using Thunks = detail::FieldThunks<T, C, M>;
        detail::AddField(fields, name, FieldMember(member), &Thunks::Read, &Thunks::Write, &Thunks::Copy);
        return Declared<C, M>(fields.back());
    }
    std::vector<FieldInfo> fields;
};

namespace detail {
template <class T>
std::unique_ptr<Object> Create() {
    return std::unique_ptr<Object>(new T());
}
}  // namespace detail

/// Makes `T` nameable by authored data under `name`, with its declared fields. Data assets and
/// components say which they are through their base's `kTypeKind`.
template <class T>
void RegisterType(std::string name) {
    static_assert(
        std::is_base_of_v<Object, T> && requires { T::kTypeKind; },
        "only data assets and components are registered");
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.kind = T::kTypeKind;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = &detail::Create<T>;
    FieldList<T> list;
    if constexpr (Describable<T>) T::DescribeFields(list);
    info.fields = std::move(list.fields);
    TypeRegistry::Instance().Add(std::move(info));
}

}  // namespace Platform
