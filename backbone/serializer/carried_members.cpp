#include "backbone/serializer/carried_members.hpp"

#include <algorithm>

#include "platform/json/json_text.hpp"

namespace Kestrel::Core::Backbone {

std::string CompactJsonText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inText = false;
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

std::optional<StoredObject> ReadStoredObject(std::string_view text, std::string_view listKey) {
    StoredObject result;
    try {
        Platform::JsonTextReader in(text);
        in.Begin();
        if (in.Peek() != '{') return std::nullopt;
        in.BeginObject();
        std::string_view key;
        while (in.NextKey(key)) {
            if (!listKey.empty() && key == listKey) {
                result.listItems.clear();
                if (in.Peek() == '[') {
                    in.BeginArray();
                    while (in.NextItem())
                        result.listItems.push_back(in.SkipValue());
                } else {
                    in.SkipValue();
                }
                continue;
            }
            std::string name(key);
            std::string value = CompactJsonText(in.SkipValue());
            auto same = std::find_if(result.members.begin(), result.members.end(),
                                     [&](const StoredMember& member) { return member.key == name; });
            if (same != result.members.end())
                same->value = std::move(value);
            else
                result.members.push_back({std::move(name), std::move(value)});
        }
        in.End();
    } catch (const Platform::JsonTextReader::Unread&) {
        return std::nullopt;
    }
    return result;
}

std::vector<StoredMember> MembersMissingFrom(const std::vector<StoredMember>& stored,
                                             std::string_view written) {
    if (stored.empty()) return {};
    std::optional<StoredObject> own = ReadStoredObject(written);
    if (!own) return {};  // not an object: nothing can be added to it
    std::vector<StoredMember> missing;
    for (const StoredMember& member : stored) {
        const bool known = std::any_of(own->members.begin(), own->members.end(),
                                       [&](const StoredMember& mine) { return mine.key == member.key; });
        if (!known) missing.push_back(member);
    }
    return missing;
}

void AppendMembers(std::string& written, const std::vector<StoredMember>& members) {
    if (members.empty() || written.empty() || written.back() != '}') return;
    written.pop_back();
    const bool empty = !written.empty() && written.back() == '{';  // written texts are compact
    std::string tail;
    Platform::JsonTextWriter out(tail);
    bool first = empty;
    for (const StoredMember& member : members) {
        if (!first) out.Punctuation(',');
        first = false;
        out.Key(member.key);
        tail += member.value;
    }
    written += tail;
    written += '}';
}

}  // namespace Kestrel::Core::Backbone
