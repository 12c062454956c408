/*
 * Remembers the player's language and, when the creator asks for it, passes the choice on to the
 * active localization settings. Both `RememberLocale` overloads store the identifier first and
 * only then try to select, so a choice that can't be selected now is still saved. Loading takes
 * the identifier overload, and therefore can change the selected locale as well.
 */
#include "backbone/users/components/localization_component.hpp"

#include <algorithm>

#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/serializer/serializer.hpp"
#include "platform/core/log.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {
namespace {

// The quotes belong to the code, so a selected locale reads as "en" in quotes while the absence of
// one reads as a bare none.
std::string SelectedCode(const Platform::LocalizationSettings& settings) {
    const Platform::Locale* selected = settings.SelectedLocale();
    return selected ? "\"" + selected->Identifier().Code() + "\"" : std::string("none");
}

void NotSelected(const Platform::LocaleIdentifier& localeId, const char* reason) {
    auto* settings = Platform::LocalizationSettings::Active();
    Platform::Log::Info("The remembered locale \"" + localeId.Code() + "\" " + reason +
                        "; the selected locale stays " +
                        (settings ? SelectedCode(*settings) : std::string("none")));
}

}  // namespace

LocalizationComponent::LocalizationComponent() = default;
LocalizationComponent::~LocalizationComponent() = default;

// Without a creator the answer is false, so the component then only stores the identifier.
bool LocalizationComponent::ShouldForceLanguageChange() const {
    const LocalizationComponentCreator* creator = SpecificModel();
    return creator && creator->ShouldForceLanguageChange();
}

void LocalizationComponent::RememberLocale(Platform::Locale& locale) {
    _localeId = locale.Identifier();
    if (!ShouldForceLanguageChange()) return;
    auto* settings = Platform::LocalizationSettings::Active();
    if (!settings) return NotSelected(_localeId, "can't be selected: no localization settings are loaded");
    // This compares objects, not codes, and comes before the availability check: a locale already
    // selected needs neither a search nor a log line.
    if (settings->SelectedLocale() == &locale) return;
    const auto& available = settings->AvailableLocales();
    if (std::find(available.begin(), available.end(), &locale) == available.end())
        return NotSelected(_localeId, "is not among the available locales");
    settings->SetSelectedLocale(&locale);
}

void LocalizationComponent::RememberLocale(const Platform::LocaleIdentifier& localeId) {
    _localeId = localeId;
    if (!ShouldForceLanguageChange()) return;
    auto* settings = Platform::LocalizationSettings::Active();
    // The empty code of a profile that never chose a language names no locale: nothing to say.
    if (!settings) {
        if (!_localeId.Code().empty())
            NotSelected(_localeId, "can't be selected: no localization settings are loaded");
        return;
    }
    // Here only an identifier is at hand, so the settings look up the locale object; the other
    // overload already has the object and checks that it is in the available list.
    Platform::Locale* found = settings->GetLocale(_localeId);
    if (!found) {
        if (!_localeId.Code().empty()) NotSelected(_localeId, "names no available locale");
        return;
    }
    // Setting the selection only when it differs avoids selecting the same locale again on every
    // load.
    if (settings->SelectedLocale() != found) settings->SetSelectedLocale(found);
}

SerializableStructs::SerializableQueue<std::string> LocalizationComponent::GetPayload() const {
    auto payload = UserComponent::GetPayload();
    ::Kestrel::Core::Backbone::EnqueueState<LocalizationState>(payload, *this);
    return payload;
}

void LocalizationComponent::SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                                       BackBone::Contents::Lists::MainContentList&) {
    // The text is decoded completely before `RememberLocale` runs, so a decoding failure leaves
    // both the stored identifier and the selection alone.
    auto state = ::Kestrel::Core::Backbone::DequeueState<LocalizationState>(payload);
    RememberLocale(state.LocaleId);
}

void LocalizationComponent::LocalizationState::Copy(const LocalizationComponent& item) {
    LocaleId = item._localeId;
}

LocalizationComponent& LocalizationComponent::LocalizationState::Paste(
    LocalizationComponent& item, BackBone::Contents::Lists::MainContentList&) const {
    item.RememberLocale(LocaleId);
    return item;
}

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
