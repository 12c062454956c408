#pragma once

// What a newer build stored and this one does not read: the top-level members of a stored JSON
// object text that the record written now lacks, kept with their values as they were stored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Core::Backbone {

/// One top-level member of a JSON object text: its key and its value's text as stored.
struct StoredMember {
    std::string key;
    std::string value;
};

/// A JSON object text split into its top-level members.
struct StoredObject {
    /// The members in stored order, values without whitespace between their tokens; of
    /// duplicate keys the last value, in the place of the first (as the reader keeps them).
    std::vector<StoredMember> members;
    /// With a `listKey`: the item texts of the array under that key (its last occurrence),
    /// views into the text read, split by their structure alone (for a text that was read as
    /// a record already). That member is not among `members`.
    std::vector<std::string_view> listItems;
};

/// Splits the JSON object `text`; nothing when it isn't exactly one JSON object.
std::optional<StoredObject> ReadStoredObject(std::string_view text, std::string_view listKey = {});

/// The members of `stored` whose key is no top-level key of the object text `written`.
std::vector<StoredMember> MembersMissingFrom(const std::vector<StoredMember>& stored,
                                             std::string_view written);

/// Appends `members` to the object text `written`, after its own members.
void AppendMembers(std::string& written, const std::vector<StoredMember>& members);

/// `text` without the whitespace between JSON tokens (strings are left as they are).
std::string CompactJsonText(std::string_view text);

}  // namespace Kestrel::Core::Backbone
