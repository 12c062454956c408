/*
 * Keeps a label in step with the selected language: creation and each new key write the text, and
 * a locale change writes it again from the stored key and arguments.
 */
#include "game/localization/localized_text.hpp"

#include "game/localization/localized_texts.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/ui/text_label.hpp"

namespace Orchardly::Game::Localization {

Platform::TextLabel* LocalizedText::Label() const {
    if (Platform::TextLabel* label = _label.Get()) return label;
    return Owner().GetComponent<Platform::TextLabel>();
}

void LocalizedText::SetKey(std::string key, std::vector<std::string> arguments) {
    _key = std::move(key);
    _arguments = std::move(arguments);
    Apply();
}

void LocalizedText::Apply() {
    if (_key.empty()) return;
    if (Platform::TextLabel* label = Label()) label->SetText(LocalizedTexts::Format(_key, _arguments));
}

void LocalizedText::OnCreate() {
    Apply();
    // The handler captures this component, so OnDestroy has to drop the connection. Without active
    // settings no connection is made, and later only SetKey rewrites the text.
    if (Platform::LocalizationSettings* settings = Platform::LocalizationSettings::Active())
        _localeChanged = settings->SelectedLocaleChanged().Connect([this](Platform::Locale*) { Apply(); });
}

void LocalizedText::OnDestroy() {
    _localeChanged.Reset();
}

}  // namespace Orchardly::Game::Localization
