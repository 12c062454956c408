/*
 * Writes JSON text straight into a string and reads it back from a view, with no tree needed in
 * between. The writer appends to the caller's string in call order; texts go through a plain fast
 * path, then a one-pass escaper, and fall back to the library's serializer when they are not valid
 * UTF-8. The reader is one cursor moving forward over the text, with a depth count and a
 * first-item flag shared by all open containers, so each container must be read to its end before
 * its parent goes on. Both sides use the same byte table, word scan and UTF-8 check.
 */
#include "platform/json/json_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Platform {
namespace {

/// Bytes that stand for themselves inside a JSON string: printable ASCII but the quote and the
/// backslash. Everything else needs a look (an escape, a control character, UTF-8).
struct PlainBytes {
    // Starts out all false, so control characters and bytes from 0x80 stay false without being
    // set. 0x7F counts as plain, since JSON lets it stand unescaped.
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x80; ++c)
            plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainBytes kPlain;

/// The length of the valid UTF-8 sequence of more than one byte at `at`, or 0 (the library's
/// rules: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t SequenceLength(const unsigned char* at, const unsigned char* end) {
    // The caller guarantees at least one byte at this position; further bytes are read only after
    // the length check below.
    const unsigned char lead = at[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are left out because they could only spell values below 0x80 in two bytes, an
    // overlong form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte alone decides the special ranges. After E0 it must be at least A0, or
        // the value would fit two bytes; after ED it stops at 9F, so ED A0 80, which would be the
        // surrogate U+D800, is refused.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs 90 or more to reach U+10000, and F4 allows at most 8F, which ends at U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, and this test must come before
    // the second byte is read.
    if (static_cast<std::size_t>(end - at) < length) return 0;
    if (at[1] < low || at[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at[i] < 0x80 || at[i] > 0xBF) return 0;
    return length;
}

/// How a byte below 0x80 is written inside a JSON string as the library writes it: its width
/// and, for printable ones, its one or two bytes (quote and backslash get a backslash first).
struct EscapedWidths {
    unsigned char width[128] = {};
    char pair[128][2] = {};
    constexpr EscapedWidths() {
        for (int c = 0; c < 0x80; ++c) {
            width[c] = c < 0x20 ? 6 : 1;
            pair[c][0] = static_cast<char>(c);
        }
        for (char c : {'\b', '\f', '\n', '\r', '\t'})
            width[static_cast<unsigned char>(c)] = 2;
        for (char c : {'"', '\\'}) {
            width[static_cast<unsigned char>(c)] = 2;
            pair[static_cast<unsigned char>(c)][0] = '\\';
            pair[static_cast<unsigned char>(c)][1] = c;
        }
    }
};
constexpr EscapedWidths kEscaped;

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

/// The high bit of every byte of `word` that may be a control character, a quote, a backslash
/// or from 0x80: never misses one, may flag bytes above one.
std::uint64_t Special(std::uint64_t word) {
    // A zero byte turns into FF when one is subtracted, which sets its high bit; masking with ~v
    // drops bytes whose high bit was already set. XOR with a repeated quote or backslash makes the
    // wanted byte zero.
    auto zero = [](std::uint64_t v) { return (v - kOnes) & ~v; };
    std::uint64_t flags =
        zero(word ^ (kOnes * '"')) | zero(word ^ (kOnes * '\\')) | ((word - kOnes * 0x20) & ~word);
    // Borrows run only upwards, so a false flag needs a true one below it. With 0x22 followed by
    // 0x23, the XOR with the quote gives 00 and 01, the borrow makes both look like zero, and 0x23
    // is flagged wrongly. Adding the word itself catches bytes from 0x80.
    return (flags | word) & kHighs;
}

/// The first byte from `at` that isn't plain (see `PlainBytes`), or `end`. Eight bytes at a time: texts in
/// saves are long and mostly plain. The lowest byte that `Special` flags is always a true one, so no byte of
/// a word is looked at twice.
const unsigned char* SkipPlain(const unsigned char* at, const unsigned char* end) {
    // Only on a little-endian machine is the lowest byte of the word the first one in the text,
    // which the bit count below relies on. Elsewhere the byte loop does all the work.
    if constexpr (std::endian::native == std::endian::little) {
        while (end - at >= 8) {
            std::uint64_t word;
            // Copied rather than read through a cast pointer, since the text may start at any
            // alignment.
            std::memcpy(&word, at, sizeof word);
            // Each flag is bit 7 of its byte, so dividing the bit position by eight gives the byte
            // index: a quote in the third byte sets bit 23, and 23 >> 3 is 2.
            if (const std::uint64_t flags = Special(word)) return at + (std::countr_zero(flags) >> 3);
            at += 8;
        }
    }
    for (; at < end; ++at) {
        const unsigned char c = *at;
        if (!kPlain.plain[c]) return at;
    }
    return end;
}

}  // namespace

// ---- Writer -------------------------------------------------------------------------------

/// The library's own writer, for what this one doesn't write itself (texts with invalid UTF-8,
/// binary values). Costly to make, so made when first needed.
struct JsonTextWriter::Library {
    // Writes into the same string as the rest of the writer, so its output lands in sequence with
    // what was appended before. The replace handler is what puts U+FFFD in place of invalid bytes.
    explicit Library(std::string& out)
        : writer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                 Json::error_handler_t::replace) {}
    nlohmann::detail::serializer<Json> writer;
};

// Keeps a reference, so the string must outlive the writer.
JsonTextWriter::JsonTextWriter(std::string& out) : _out(out) {}
// Defined here because the unique_ptr can only delete Library where that type is complete.
JsonTextWriter::~JsonTextWriter() = default;

JsonTextWriter::Library& JsonTextWriter::LibraryWriter() {
    if (!_library) _library = std::make_unique<Library>(_out);
    return *_library;
}

void JsonTextWriter::Integer(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion can't run
    // out of room and its error code needs no check.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    _out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void JsonTextWriter::Unsigned(std::uint64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    _out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

// Recurses once per nesting level, so the stack it needs grows with the depth of the tree.
// Containers and strings are reached through get_ptr, which avoids copying them.
void JsonTextWriter::Value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            _out += '{';
            bool first = true;
            // The object type is the ordered one, so members come out in the order they were
            // inserted.
            for (const auto& member : *value.get_ptr<const Json::object_t*>()) {
                if (!first) _out += ',';
                first = false;
                Key(member.first);
                Value(member.second);
            }
            _out += '}';
            return;
        }
        case Json::value_t::array: {
            _out += '[';
            bool first = true;
            for (const auto& item : *value.get_ptr<const Json::array_t*>()) {
                if (!first) _out += ',';
                first = false;
                Value(item);
            }
            _out += ']';
            return;
        }
        case Json::value_t::string:
            Text(*value.get_ptr<const Json::string_t*>());
            return;
        case Json::value_t::null:
            _out += "null";
            return;
        case Json::value_t::boolean:
            Bool(value.get<bool>());
            return;
        case Json::value_t::number_integer:
            Integer(value.get<Json::number_integer_t>());
            return;
        case Json::value_t::number_unsigned:
            Unsigned(value.get<Json::number_unsigned_t>());
            return;
        case Json::value_t::number_float: {
            // The library's own shortest form (its writer does exactly this).
            const double number = value.get<double>();
            // JSON has no spelling for NaN or infinity; the library writes null for them as well.
            if (!std::isfinite(number)) {
                _out += "null";
                return;
            }
            char digits[64];
            const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
            _out.append(digits, static_cast<std::size_t>(end - digits));
            return;
        }
        default:
            // Reached by binary and discarded values. The arguments ask for compact output,
            // non-ASCII characters kept as UTF-8, and no indentation.
            LibraryWriter().writer.dump(value, false, false, 0);
            return;
    }
}

void JsonTextWriter::Text(std::string_view text) {
    // Keys, identifiers and short values mostly need no escape: appended as they are, the
    // output grows by what it takes and no more.
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    // The length limit keeps this check cheap, as a text that fails it is scanned again by
    // TryText.
    if (text.size() <= 64 && SkipPlain(begin, begin + text.size()) == begin + text.size()) {
        _out += '"';
        _out.append(text);
        _out += '"';
        return;
    }
    // A failed try has cut the output back to its old length, so the library's version starts
    // exactly where this one would have.
    if (TryText(text)) return;
    // Invalid UTF-8: the library's own replacement rules, for this rare text.
    LibraryWriter().writer.dump(Json(std::string(text)), false, false, 0);
}

bool JsonTextWriter::TryText(std::string_view text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    // Remembered so that an invalid sequence found late can undo everything this call wrote.
    const std::size_t start = _out.size();
    // One pass, into room made ahead: at most 6 bytes per byte (a control character), checked a
    // word at a time and grown with a guess at the rest. Plain stretches go a word at a time, the
    // rest a byte at a time without branching on quotes and backslashes: nested state texts are
    // dense with both.
    constexpr std::ptrdiff_t kWordRoom = 8 * 6 + 1;  // one word of control characters, the quote
    // Under eight bytes the worst case is reserved outright: 5 left gives 6 * 5 + 2 = 32, both
    // quotes included. Longer texts get a guess: 100 left gives 100 + 25 + 98 = 223. Either way
    // the result covers the next step, so one growth is enough for the check in the loop to hold.
    auto room = [&](std::size_t left) { return left < 8 ? 6 * left + 2 : left + left / 4 + 2 * kWordRoom; };
    _out.resize(start + room(text.size()));
    char* base = _out.data();
    char* out = base + start;
    char* limit = base + _out.size();
    *out++ = '"';
    const unsigned char* at = begin;
    while (at < end) {
        // The room is checked once per step, not per byte, so it must cover the worst output of a
        // whole step and the closing quote.
        if (limit - out < (end - at >= 8 ? kWordRoom : 6 * (end - at) + 1)) {
            const auto written = static_cast<std::size_t>(out - base);
            _out.resize(written + room(static_cast<std::size_t>(end - at)));
            // Resizing may move the buffer, so all three pointers are worked out again from the
            // saved offset.
            base = _out.data();
            out = base + written;
            limit = base + _out.size();
        }
        if (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            // A word without special bytes is its own escaped form and is copied whole.
            if (!Special(word)) {
                std::memcpy(out, &word, sizeof word);
                out += 8;
                at += 8;
                continue;
            }
        }
        // A UTF-8 sequence may start on the eighth byte and carry the position up to three bytes
        // past stop. The room still suffices: seven control characters and a four-byte sequence
        // make 7 * 6 + 4 = 46 of the 49 bytes.
        for (const unsigned char* stop = end - at > 8 ? at + 8 : end; at < stop;) {
            const unsigned char c = *at;
            // The unsigned wrap makes one comparison do for both bounds: 0x0A - 0x20 becomes 0xEA
            // and fails, while 0x20 to 0x7F pass.
            if (static_cast<unsigned char>(c - 0x20) < 0x60) {
                // Both bytes of the printable ones at once; the width says how many count.
                std::memcpy(out, kEscaped.pair[c], 2);
                // For a width of one, the extra byte just copied is overwritten by whatever comes
                // next.
                out += kEscaped.width[c];
                ++at;
            } else if (c >= 0x80) {
                const std::size_t length = SequenceLength(at, end);
                if (length == 0) {
                    // Takes back the opening quote and all that followed, so the caller sees the
                    // output as it was before the call.
                    _out.resize(start);
                    return false;
                }
                std::memcpy(out, at, length);
                out += length;
                at += length;
            } else {
                ++at;
                *out++ = '\\';
                switch (c) {
                    case '\b':
                        *out++ = 'b';
                        break;
                    case '\f':
                        *out++ = 'f';
                        break;
                    case '\n':
                        *out++ = 'n';
                        break;
                    case '\r':
                        *out++ = 'r';
                        break;
                    case '\t':
                        *out++ = 't';
                        break;
                    default: {
                        static const char kHex[] = "0123456789abcdef";
                        const char escaped[] = {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                        std::memcpy(out, escaped, sizeof escaped);
                        out += sizeof escaped;
                    }
                }
            }
        }
    }
    *out++ = '"';
    // Cuts off the room that was reserved but not used.
    _out.resize(static_cast<std::size_t>(out - base));
    return true;
}

// ---- Reader -------------------------------------------------------------------------------

JsonTextReader::JsonTextReader(std::string_view text, int maxDepth)
    : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {}

// To be called once, before the first value. The reader holds pointers into the caller's text,
// which must stay alive while the reader or any view it returned is in use.
void JsonTextReader::Begin() {
    // No JSON value starts with the byte EF, so an incomplete mark is refused at once.
    if (_end - _at >= 1 && static_cast<unsigned char>(*_at) == 0xEF) {
        if (_end - _at >= 3 && static_cast<unsigned char>(_at[1]) == 0xBB &&
            static_cast<unsigned char>(_at[2]) == 0xBF)
            _at += 3;
        else
            GiveUp();
    }
    SkipSpace();
}

// Without this call, content after the document would go unnoticed, because the value readers stop
// right behind their value.
void JsonTextReader::End() {
    SkipSpace();
    if (_at != _end) GiveUp();
}

void JsonTextReader::SkipSpace() {
    while (_at < _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t'))
        ++_at;
}

char JsonTextReader::Peek() {
    SkipSpace();
    return _at < _end ? *_at : '\0';
}

// Doesn't skip whitespace itself; callers do so first wherever whitespace is allowed.
void JsonTextReader::Expect(char c) {
    if (_at >= _end || *_at != c) GiveUp();
    ++_at;
}

void JsonTextReader::OpenContainer() {
    // Tested before counting, so exactly _maxDepth containers may be open at once; with a cap of
    // 128 the 129th is refused.
    if (_depth >= _maxDepth) GiveUp();
    ++_depth;
    _first = true;
}

void JsonTextReader::BeginObject() {
    SkipSpace();
    Expect('{');
    OpenContainer();
}

// Leaves the position behind the colon, so the caller must read or skip the value before asking
// for the next key.
bool JsonTextReader::NextKey(std::string_view& key) {
    SkipSpace();
    if (_at < _end && *_at == '}') {
        ++_at;
        --_depth;
        // One flag serves all levels: the container just closed is itself an item of its parent.
        // In {"a":{},"b":1} the inner brace clears the flag, and the next call therefore demands
        // the comma before "b".
        _first = false;
        return false;
    }
    if (!_first) {
        Expect(',');
        SkipSpace();
    }
    _first = false;
    // After a comma only a key may follow, so a trailing comma as in {"a":1,} is refused here.
    if (_at >= _end || *_at != '"') GiveUp();
    // Keys are plain names as a rule: a view of the text; one with escapes is decoded.
    const char* start = _at + 1;
    const char* at = start;
    while (at < _end && kPlain.plain[static_cast<unsigned char>(*at)])
        ++at;
    if (at < _end && *at == '"') {
        key = std::string_view(start, static_cast<std::size_t>(at - start));
        _at = at + 1;
    } else {
        // The position still stands on the opening quote, as ScanText expects. Keys with bytes
        // from 0x80 also come this way, to have their UTF-8 checked. The view then points into
        // _key, which the next such key overwrites.
        ScanText(&_key);
        key = _key;
    }
    SkipSpace();
    Expect(':');
    return true;
}

void JsonTextReader::BeginArray() {
    SkipSpace();
    Expect('[');
    OpenContainer();
}

bool JsonTextReader::NextItem() {
    SkipSpace();
    if (_at < _end && *_at == ']') {
        ++_at;
        --_depth;
        _first = false;
        return false;
    }
    // Whitespace after the comma is left to the value readers, which skip it themselves. With a
    // trailing comma, as in [1,], they meet the bracket and give up.
    if (!_first) Expect(',');
    _first = false;
    return true;
}

void JsonTextReader::ReadText(std::string& out) {
    SkipSpace();
    out.clear();
    ScanText(&out);
}

// With a null target the text is checked just as strictly but nothing is stored, which is how
// SkipAny uses it.
void JsonTextReader::ScanText(std::string* out) {
    Expect('"');
    if (out) out->clear();
    const auto* end = reinterpret_cast<const unsigned char*>(_end);
    const auto* at = reinterpret_cast<const unsigned char*>(_at);
    // Everything from run up to the current position is checked text not yet copied; flush appends
    // it in one go instead of byte by byte.
    const unsigned char* run = at;
    auto flush = [&] {
        if (out) out->append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
    };
    // Reads exactly four hex digits of either case and moves past them.
    auto hex4 = [&]() -> unsigned {
        if (end - at < 4) GiveUp();
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = *at++;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= c - '0';
            else if (c >= 'a' && c <= 'f')
                value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                value |= c - 'A' + 10;
            else
                GiveUp();
        }
        return value;
    };
    while (true) {
        at = SkipPlain(at, end);
        if (at >= end) GiveUp();
        const unsigned char c = *at;
        if (c == '"') {
            flush();
            // The member position moves only now, once the whole string has been accepted.
            _at = reinterpret_cast<const char*>(at + 1);
            return;
        }
        if (c >= 0x80) {
            const std::size_t length = SequenceLength(at, end);
            if (length == 0) GiveUp();
            // Valid sequences stay part of the run and are copied with it later.
            at += length;
            continue;
        }
        if (c != '\\') GiveUp();  // a control character
        // The run has to be stored before stepping over the backslash, or the escape itself would
        // be copied too.
        flush();
        ++at;
        if (at >= end) GiveUp();
        char decoded = 0;
        switch (*at++) {
            case '"':
                decoded = '"';
                break;
            case '\\':
                decoded = '\\';
                break;
            case '/':
                decoded = '/';
                break;
            case 'b':
                decoded = '\b';
                break;
            case 'f':
                decoded = '\f';
                break;
            case 'n':
                decoded = '\n';
                break;
            case 'r':
                decoded = '\r';
                break;
            case 't':
                decoded = '\t';
                break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xDC00 && code <= 0xDFFF) GiveUp();  // a second half alone
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (end - at < 2 || at[0] != '\\' || at[1] != 'u') GiveUp();
                    at += 2;
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) GiveUp();
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out) {
                    // Encodes the code point as one to four UTF-8 bytes: 0xE9 is below 0x800 and
                    // becomes C3 A9.
                    if (code < 0x80) {
                        *out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        *out += static_cast<char>(0xC0 | (code >> 6));
                        *out += static_cast<char>(0x80 | (code & 0x3F));
                    } else if (code < 0x10000) {
                        *out += static_cast<char>(0xE0 | (code >> 12));
                        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        *out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        *out += static_cast<char>(0xF0 | (code >> 18));
                        *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        *out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                }
                // The character is already stored, so this skips the single-character append below
                // and starts a new run behind the escape.
                run = at;
                continue;
            }
            default:
                GiveUp();
        }
        if (out) *out += decoded;
        run = at;
    }
}

bool JsonTextReader::ReadBool() {
    SkipSpace();
    if (_at < _end && *_at == 't') {
        ScanLiteral("true");
        return true;
    }
    if (_at < _end && *_at == 'f') {
        ScanLiteral("false");
        return false;
    }
    GiveUp();
}

// What follows the word isn't looked at here: in truex the x is left over, and the next comma,
// bracket or end check refuses it.
void JsonTextReader::ScanLiteral(std::string_view literal) {
    if (static_cast<std::size_t>(_end - _at) < literal.size() ||
        std::memcmp(_at, literal.data(), literal.size()) != 0)
        GiveUp();
    _at += literal.size();
}

JsonTextReader::Number JsonTextReader::ReadNumber() {
    SkipSpace();
    Number number;
    ScanNumber(&number);
    return number;
}

void JsonTextReader::ScanNumber(Number* number) {
    auto digit = [&] { return _at < _end && *_at >= '0' && *_at <= '9'; };
    const char* start = _at;
    const bool negative = _at < _end && *_at == '-';
    if (negative) ++_at;
    if (!digit()) GiveUp();
    // A leading zero must stand alone. For 012 the scan stops after the 0, and the 1 fails as a
    // separator in the caller's next step.
    if (*_at == '0') {
        ++_at;
    } else {
        while (digit())
            ++_at;
    }
    const char* integerEnd = _at;
    bool floating = false;
    if (_at < _end && *_at == '.') {
        ++_at;
        if (!digit()) GiveUp();
        while (digit())
            ++_at;
        floating = true;
    }
    if (_at < _end && (*_at == 'e' || *_at == 'E')) {
        ++_at;
        if (_at < _end && (*_at == '+' || *_at == '-')) ++_at;
        if (!digit()) GiveUp();
        while (digit())
            ++_at;
        floating = true;
    }
    if (!floating) {
        // As the library reads them: integers that fit 64 bits stay integers, others are doubles.
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (const char* d = negative ? start + 1 : start; d < integerEnd; ++d) {
            const auto value = static_cast<std::uint64_t>(*d - '0');
            // Tests for overflow before multiplying. For 18446744073709551615 the last step
            // compares 1844674407370955161 with the same limit and passes; a final 6 lowers the
            // limit by one and fails.
            if (magnitude > (UINT64_MAX - value) / 10) {
                fits = false;
                break;
            }
            magnitude = magnitude * 10 + value;
        }
        // The negative range reaches one further than the positive. That last magnitude,
        // 9223372036854775808, can't be negated from a signed 64-bit value, so INT64_MIN is given
        // directly.
        if (fits && negative && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
            number->kind = Number::Kind::Signed;
            number->integer = magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1
                                  ? INT64_MIN
                                  : -static_cast<std::int64_t>(magnitude);
            return;
        }
        if (fits && !negative) {
            number->kind = Number::Kind::Unsigned;
            number->unsignedInteger = magnitude;
            return;
        }
    }
    // Reached by fractions, exponents and integers beyond the 64-bit ranges. strtod needs a
    // terminating zero, which the text view doesn't promise, hence the copy.
    const std::string token(start, static_cast<std::size_t>(_at - start));
    const double value = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(value)) GiveUp();  // the library refuses what overflows a double
    number->kind = Number::Kind::Float;
    number->floating = value;
}

// The result is a view into the reader's text, without surrounding whitespace, so a caller can
// keep a value's text and parse it later.
std::string_view JsonTextReader::SkipValue() {
    SkipSpace();
    const char* start = _at;
    SkipAny();
    return std::string_view(start, static_cast<std::size_t>(_at - start));
}

// Recursion is bounded because both container cases go through OpenContainer, which enforces the
// depth cap.
void JsonTextReader::SkipAny() {
    SkipSpace();
    if (_at >= _end) GiveUp();
    switch (*_at) {
        case '{': {
            BeginObject();
            std::string_view key;
            // Keys are checked for form but not compared, so duplicates inside a skipped object
            // pass.
            while (NextKey(key))
                SkipAny();
            return;
        }
        case '[':
            BeginArray();
            while (NextItem())
                SkipAny();
            return;
        case '"':
            ScanText(nullptr);
            return;
        case 't':
            ScanLiteral("true");
            return;
        case 'f':
            ScanLiteral("false");
            return;
        case 'n':
            ScanLiteral("null");
            return;
        // Whatever starts no other value must be a number; ScanNumber gives up if there is neither
        // a digit nor a minus with a digit after it.
        default: {
            Number number;
            ScanNumber(&number);
        }
    }
}

}  // namespace Platform
