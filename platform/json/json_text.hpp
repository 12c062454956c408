#pragma once

// Writing and reading JSON text without a tree in between, for records whose fields know their
// own text form (platform/reflect/fields.hpp). A save nests state texts inside state texts, so
// every level is written and read once per save; a tree per level and a copy of every text into
// it cost more than the text itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/json.hpp"

namespace Platform {

/// Compact JSON text appended to a string: byte for byte what `DumpJson` writes for the same
/// values (texts that are not valid UTF-8 get U+FFFD the same way).
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out);
    ~JsonTextWriter();
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    void Punctuation(char c) { _out += c; }
    /// A JSON string of `text`, escaped.
    void Text(std::string_view text);
    /// `"name":`.
    void Key(std::string_view name) {
        Text(name);
        _out += ':';
    }
    void Bool(bool value) { _out += value ? "true" : "false"; }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    /// Any tree, as `DumpJson` writes it.
    void Value(const Json& value);

private:
    struct Library;
    Library& LibraryWriter();
    /// `text` escaped and quoted, when it is valid UTF-8; false, appending nothing, when not.
    bool TryText(std::string_view text);

    std::string& _out;
    std::unique_ptr<Library> _library;
};

/// A pull reader of one JSON document that accepts only what `ParseJson` accepts, reading the
/// same values. It gives up (throws `JsonTextReader::Unread`) on anything it doesn't take on
/// itself: malformed text, nesting deeper than the cap, an integer too large for 64 bits, a
/// duplicate field. Callers then read the text the full way (`ParseJson`), which reports the
/// fault with its message; an `Unread` is never shown to anyone.
class JsonTextReader {
public:
    struct Unread {};

    explicit JsonTextReader(std::string_view text, int maxDepth = kMaxJsonDepth);

    /// Skips a leading byte-order mark and whitespace.
    void Begin();
    /// Only whitespace may follow the document.
    void End();

    /// The first character of the next value, after whitespace (0 at the end of the text).
    char Peek();

    /// '{'; then `NextKey` until it returns false (at '}').
    void BeginObject();
    /// The next key of the open object (valid until the next read), or false at its end.
    bool NextKey(std::string_view& key);
    /// '['; then `NextItem` until it returns false (at ']').
    void BeginArray();
    bool NextItem();

    void ReadText(std::string& out);
    bool ReadBool();

    /// A number, in the form `ParseJson` gives it: negative integers signed, others unsigned,
    /// anything with a fraction or an exponent (or too long for 64 bits) a double.
    struct Number {
        enum class Kind { Signed, Unsigned, Float } kind = Kind::Unsigned;
        std::int64_t integer = 0;
        std::uint64_t unsignedInteger = 0;
        double floating = 0.0;
        double AsDouble() const {
            switch (kind) {
                case Kind::Signed:
                    return static_cast<double>(integer);
                case Kind::Unsigned:
                    return static_cast<double>(unsignedInteger);
                default:
                    return floating;
            }
        }
    };
    Number ReadNumber();

    /// Checks the next value and passes over it; the result is its text.
    std::string_view SkipValue();

    /// Containers open around the reader's position.
    int Depth() const { return _depth; }

    [[noreturn]] static void GiveUp() { throw Unread{}; }

private:
    void SkipSpace();
    void Expect(char c);
    void OpenContainer();
    void ScanText(std::string* out);
    void ScanNumber(Number* number);
    void ScanLiteral(std::string_view literal);
    void SkipAny();

    const char* _at;
    const char* _end;
    int _maxDepth;
    int _depth = 0;
    /// The open container has had no item yet (no comma before the next). A closing container
    /// leaves its parent with an item.
    bool _first = false;
    std::string _key;  // a key that held escapes
};

}  // namespace Platform
