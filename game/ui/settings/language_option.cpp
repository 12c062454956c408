/*
 * Drives one entry of the language list: it shows a locale's name on one line, colours its
 * background by selection and forwards a tap to the list. Show has to come first, since Choose
 * does nothing until both the list and the locale are set.
 */
#include "game/ui/settings/language_option.hpp"

#include "game/ui/settings/language_list.hpp"
#include "game/ui/settings/text_fit.hpp"
#include "platform/localization/locale.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"

namespace Internal::Scripts::UI::Settings {

void LanguageOption::Show(Platform::Locale* locale, LanguageList* list) {
    _locale = locale;
    _list = list;
    if (Platform::TextLabel* label = _label.Get())
        label->SetText(locale ? TextFit::SingleLine(locale->LocaleName()) : std::string());
}

void LanguageOption::SetSelected(bool selected) {
    _selected = selected;
    if (Platform::Image* background = _background.Get())
        background->SetColor(selected ? _selectedColor : _color);
}

void LanguageOption::Choose() {
    if (LanguageList* list = _list.Get(); list && _locale) list->Choose(*_locale);
}

}  // namespace Internal::Scripts::UI::Settings
