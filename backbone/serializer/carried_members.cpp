/*
 * Walks JSON object texts with raw pointers instead of building a tree. The skipping helpers move
 * `at` past one string or value, and `ReadStoredObject` slices out the text between the old and
 * the new position, then checks and compacts the slices it keeps as members. `MembersMissingFrom`
 * runs the same split on a written text and compares keys; its result is in the form that
 * `AppendMembers` puts in before the closing brace. No state is shared between calls.
 */
#include "backbone/serializer/carried_members.hpp"

#include <algorithm>
#include <cstring>

#include "platform/json/json_text.hpp"

namespace Kestrel::Core::Backbone {

// Expects valid JSON: `1 2` would come out as `12`, so `ReadStoredObject` checks a value before
// compacting it. For example `{ "a b" : 1 }` becomes `{"a b":1}`, the space inside the key being
// kept.
std::string CompactJsonText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inText = false;
    // Holds for just the one character after a backslash, so that an escaped quote doesn't end the
    // string.
    bool escaped = false;
    for (char c : text) {
        if (inText) {
            out += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '"') inText = true;
        out += c;
    }
    return out;
}

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

void SkipSpace(const char*& at, const char* end) {
    while (at < end && IsSpace(*at))
        ++at;
}

/// Passes over a string starting at its opening quote; false when it doesn't close.
bool SkipString(const char*& at, const char* end) {
    // `at` must be on a quote before `end`; the search then starts at `end` at the latest, with
    // length zero.
    const char* from = at + 1;
    while (true) {
        const void* found = std::memchr(from, '"', static_cast<std::size_t>(end - from));
        if (!found) return false;
        const char* quote = static_cast<const char*>(found);
        // An odd number of backslashes directly before a quote escapes it. With one, as in `\"`,
        // the search goes on; with two, as in `\\"`, they are an escaped backslash and the quote
        // closes the string.
        std::size_t slashes = 0;
        for (const char* back = quote; back > at + 1 && back[-1] == '\\'; --back)
            ++slashes;
        if (slashes % 2 == 0) {
            at = quote + 1;
            return true;
        }
        from = quote + 1;
    }
}

/// Passes over one value by its structure alone (strings jumped over whole), without checking
/// it: fast over the long nested texts of a profile. False when the text ends inside it.
bool SkipStructure(const char*& at, const char* end) {
    SkipSpace(at, end);
    if (at >= end) return false;
    if (*at == '"') return SkipString(at, end);
    // Numbers, `true`, `false` and `null` have no closing mark, so they run up to the next comma,
    // closing bracket or whitespace. Their spelling isn't looked at here.
    if (*at != '{' && *at != '[') {
        while (at < end && *at != ',' && *at != '}' && *at != ']' && !IsSpace(*at))
            ++at;
        return true;
    }
    // Both kinds of bracket share one counter, so `[1}` also ends at depth 0. In `{"a":[1]}` the
    // depth goes 1, 2, 1, 0 and `at` stops just after the last brace.
    int depth = 0;
    while (at < end) {
        const char c = *at;
        if (c == '"') {
            if (!SkipString(at, end)) return false;
            continue;
        }
        ++at;
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) return true;
        }
    }
    return false;
}

/// True when `text` is exactly one valid JSON value.
bool IsOneValue(std::string_view text) {
    // The reader reports bad text by throwing `Unread`, which becomes a plain false; other
    // exceptions pass through.
    try {
        Platform::JsonTextReader in(text);
        in.Begin();
        in.SkipValue();
        in.End();
        return true;
    } catch (const Platform::JsonTextReader::Unread&) {
        return false;
    }
}

}  // namespace

std::optional<StoredObject> ReadStoredObject(std::string_view text, std::string_view listKey) {
    // Walked by structure; every value that is kept is checked on its own, the list under
    // `listKey` (the bulk of a user state text) only split into its items.
    StoredObject result;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // These bytes are the UTF-8 byte-order mark; left in place, it would fail the test for the
    // opening brace.
    if (text.size() >= 3 && std::memcmp(at, "\xEF\xBB\xBF", 3) == 0) at += 3;
    SkipSpace(at, end);
    if (at >= end || *at != '{') return std::nullopt;
    ++at;
    SkipSpace(at, end);
    if (at < end && *at == '}') {
        ++at;
    } else {
        // Each round takes one key, its colon and its value. A comma leads back to the key test,
        // so `{"a":1,}` is refused.
        while (true) {
            SkipSpace(at, end);
            if (at >= end || *at != '"') return std::nullopt;
            const char* keyStart = at;
            if (!SkipString(at, end)) return std::nullopt;
            std::string name;
            const std::string_view quoted(keyStart, static_cast<std::size_t>(at - keyStart));
            if (quoted.find('\\') == std::string_view::npos) {
                name = std::string(quoted.substr(1, quoted.size() - 2));
            } else {
                try {
                    Platform::JsonTextReader in(quoted);
                    in.ReadText(name);
                } catch (const Platform::JsonTextReader::Unread&) {
                    return std::nullopt;
                }
            }
            SkipSpace(at, end);
            if (at >= end || *at != ':') return std::nullopt;
            ++at;
            SkipSpace(at, end);
            const char* valueStart = at;
            if (!listKey.empty() && name == listKey && at < end && *at == '[') {
                // A later array under the same key replaces the items of an earlier one instead of
                // adding to them.
                result.listItems.clear();
                ++at;
                SkipSpace(at, end);
                if (at < end && *at == ']') {
                    ++at;
                } else {
                    while (true) {
                        SkipSpace(at, end);
                        const char* item = at;
                        if (!SkipStructure(at, end)) return std::nullopt;
                        // The view points into the caller's buffer, so that buffer must outlive
                        // the result.
                        result.listItems.emplace_back(item, static_cast<std::size_t>(at - item));
                        SkipSpace(at, end);
                        if (at < end && *at == ',') {
                            ++at;
                            continue;
                        }
                        if (at < end && *at == ']') {
                            ++at;
                            break;
                        }
                        return std::nullopt;
                    }
                }
            } else {
                if (!SkipStructure(at, end)) return std::nullopt;
                const std::string_view value(valueStart, static_cast<std::size_t>(at - valueStart));
                if (listKey.empty() || name != listKey) {
                    // The structural walk lets mismatched brackets and misspelled literals
                    // through, so the slice is validated before it is kept. One bad value discards
                    // the whole result.
                    if (!IsOneValue(value)) return std::nullopt;
                    std::string compact = CompactJsonText(value);
                    // For `{"a":1,"b":2,"a":3}` the second `a` overwrites the value in the first
                    // entry, giving `a` 3, then `b` 2.
                    auto same = std::find_if(result.members.begin(), result.members.end(),
                                             [&](const StoredMember& member) { return member.key == name; });
                    if (same != result.members.end())
                        same->value = std::move(compact);
                    else
                        result.members.push_back({std::move(name), std::move(compact)});
                }
            }
            SkipSpace(at, end);
            if (at < end && *at == ',') {
                ++at;
                continue;
            }
            if (at < end && *at == '}') {
                ++at;
                break;
            }
            return std::nullopt;
        }
    }
    // Only whitespace may follow the closing brace: `{} {}` gives nothing.
    SkipSpace(at, end);
    if (at != end) return std::nullopt;
    return result;
}

std::vector<StoredMember> MembersMissingFrom(const std::vector<StoredMember>& stored,
                                             std::string_view written) {
    if (stored.empty()) return {};
    std::optional<StoredObject> own = ReadStoredObject(written);
    if (!own) return {};  // not an object: nothing can be added to it
    std::vector<StoredMember> missing;
    for (const StoredMember& member : stored) {
        // Values play no part: with `a` and `b` stored and `{"a":5}` written, only `b` is missing,
        // whatever `a` held before.
        const bool known = std::any_of(own->members.begin(), own->members.end(),
                                       [&](const StoredMember& mine) { return mine.key == member.key; });
        if (!known) missing.push_back(member);
    }
    return missing;
}

// Keys are not compared with those already in `written`, so pass members that `MembersMissingFrom`
// found absent, or a key appears twice. A text that doesn't end in a brace stays unchanged.
void AppendMembers(std::string& written, const std::vector<StoredMember>& members) {
    if (members.empty() || written.empty() || written.back() != '}') return;
    written.pop_back();
    // Once the closing brace is removed, a final `{` means there are no members and the first
    // addition takes no comma. Adding `y` 2 turns `{}` into `{"y":2}` and `{"x":1}` into
    // `{"x":1,"y":2}`.
    const bool empty = !written.empty() && written.back() == '{';  // written texts are compact
    std::string tail;
    Platform::JsonTextWriter out(tail);
    bool first = empty;
    for (const StoredMember& member : members) {
        if (!first) out.Punctuation(',');
        first = false;
        out.Key(member.key);
        // The value is JSON text already, so it is added raw; writing it as a string would quote
        // and escape it again.
        tail += member.value;
    }
    written += tail;
    written += '}';
}

}  // namespace Kestrel::Core::Backbone
