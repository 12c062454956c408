#pragma once

#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

class Locale;
class TextLabel;

/// Shows the text of `_key` in the selected locale on a text label (its own object's, unless
/// `_label` names another) and relabels it the moment the selection changes, so every text
/// on screen follows the language within the frame it was picked in. A key without a text
/// shows the startup locale's text, else the key itself (see `StringTable::Lookup`).
///
///     {"_type": "TextLabel", "_fontSize": 56}, {"_type": "LocalizedLabel", "_key": "settings.title"}
class LocalizedLabel : public Component {
public:
    const std::string& Key() const { return _key; }
    /// Relabels at once when enabled; "{0}", "{1}", ... in the text are filled from `arguments`.
    void SetKey(std::string key, std::vector<std::string> arguments = {});
    const std::vector<std::string>& Arguments() const { return _arguments; }
    /// The label it writes; null when there is none.
    TextLabel* Target() const;
    void SetTarget(TextLabel* label) { _label = label; }

    /// Writes the selected locale's text now.
    void Refresh();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_key", &LocalizedLabel::_key);
        f.Add("_label", &LocalizedLabel::_label);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _key;
    std::vector<std::string> _arguments;
    Ref<TextLabel> _label;
    Subscribable<Locale*>::Connection _selection;
};

}  // namespace Platform
