#pragma once

#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Locale;
class TextLabel;
}  // namespace Platform

namespace Orchardly::Game::Localization {

/// Writes the text of `_key` in the selected language into a label (`_label`, or the label on
/// the same object), with "{0}", "{1}", ... filled from the arguments code gives, and writes it
/// again whenever the player picks another language. An empty key leaves the label alone.
class LocalizedText : public Platform::Component {
public:
    const std::string& Key() const { return _key; }
    const std::vector<std::string>& Arguments() const { return _arguments; }
    /// Shows another text at once.
    void SetKey(std::string key, std::vector<std::string> arguments = {});
    /// The label written to (null when there is none).
    Platform::TextLabel* Label() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_key", &LocalizedText::_key);
        f.Add("_label", &LocalizedText::_label);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Apply();

    std::string _key;
    Platform::Ref<Platform::TextLabel> _label;
    std::vector<std::string> _arguments;
    Platform::Subscribable<Platform::Locale*>::Connection _localeChanged;
};

}  // namespace Orchardly::Game::Localization
