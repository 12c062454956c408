/*
 * Makes random identifiers, hashes them, and converts them to and from JSON, both as a tree and as
 * streamed text. The two writers produce the same object, and the two readers accept the same keys
 * in the same order of preference, so a change to one of a pair needs the same change in the
 * other.
 */
#include "backbone/contents/identifiers/id.hpp"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "platform/reflect/fields.hpp"

namespace Tavrin::Kestrel::Backbone::Identifiers {
namespace {

// Each thread seeds its own generator on its first call, so callers need no lock. Keep the
// returned reference on the calling thread.
std::mt19937_64& GuidGenerator() {
    // Identifiers must differ across runs and machines, so this one is seeded from the system.
    thread_local std::mt19937_64 generator([] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }());
    return generator;
}

}  // namespace

Id Id::Regular() {
    std::uint64_t high = GuidGenerator()();
    std::uint64_t low = GuidGenerator()();
    // Bits 12 to 15 of `high` are the digit at i = 12, so the third group starts with 4.
    high = (high & ~0xF000ull) | 0x4000ull;                // version 4
    // Forces the top two bits of `low` to 10. A top digit of f becomes 3, then b, so the fourth
    // group starts with 8, 9, a or b.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        std::uint64_t half = i < 16 ? high : low;
        // Takes the highest digit first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts again
        // at 60 in `low`.
        int shift = 60 - 4 * (i % 16);
        text.push_back(digits[(half >> shift) & 0xF]);
        if (i == 7 || i == 11 || i == 15 || i == 19) text.push_back('-');
    }
    return Id(std::move(text));
}

std::size_t Id::GetHashCode() const {
    return _guid ? std::hash<std::string>{}(*_guid) : std::size_t{0x9e3779b9u};
}

}  // namespace Tavrin::Kestrel::Backbone::Identifiers

namespace Platform {

using Tavrin::Kestrel::Backbone::Identifiers::Id;

Json JsonCodec<Id, void>::Write(const Id& value, const WriteContext&) {
    Json out = Json::object();
    out["_guid"] = value.ToString();
    return out;
}

void JsonCodec<Id, void>::Read(const Json& json, Id& value, const ReadContext& context) {
    if (!json.is_object()) ThrowFieldType("an object with \"_guid\"", json);
    auto found = json.find("_guid");
    const char* key = "_guid";
    // `key` changes along with `found`, so `ReadField` is given the name of the key that was
    // really read.
    if (found == json.end()) {
        found = json.find("Guid");
        key = "Guid";
    }
    if (found == json.end()) return;  // like any missing key: the value stays as it was
    std::string text;
    ReadField(*found, text, context, key);
    value = Id(std::move(text));
}

void JsonCodec<Id, void>::WriteText(const Id& value, JsonTextWriter& out, const WriteContext&) {
    out.Punctuation('{');
    out.Key("_guid");
    out.Text(value.Guid() ? std::string_view(*value.Guid()) : std::string_view());
    out.Punctuation('}');
}

void JsonCodec<Id, void>::ReadText(JsonTextReader& in, Id& value, const ReadContext&) {
    // As `Read`: "_guid" counts, else the former "Guid", which is checked only when it counts.
    std::optional<std::string> guid, former;
    bool formerSeen = false;
    in.BeginObject();
    std::string_view key;
    while (in.NextKey(key)) {
        if (key == "_guid") {
            if (guid) JsonTextReader::GiveUp();
            in.ReadText(guid.emplace());
        } else if (key == "Guid") {
            if (formerSeen) JsonTextReader::GiveUp();
            // Kept apart from `former`, which stays empty when the old key holds something other
            // than a text.
            formerSeen = true;
            if (in.Peek() == '"')
                in.ReadText(former.emplace());
            else
                in.SkipValue();
        } else {
            in.SkipValue();
        }
    }
    // The choice waits for the end of the object because the two keys may come in either order.
    if (guid) {
        value = Id(std::move(*guid));
    } else if (formerSeen) {
        if (!former) JsonTextReader::GiveUp();
        value = Id(std::move(*former));
    }
}

}  // namespace Platform
