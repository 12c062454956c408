#pragma once

#include <string>

#include "backbone/contents/i_state.hpp"
#include "backbone/users/components/localization_component_creator.hpp"
#include "backbone/users/components/user_component.hpp"
#include "platform/localization/locale_identifier.hpp"

namespace Platform {
class Locale;
}

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// The player's language: the identifier of a locale of the localization system, empty until
/// one is remembered. When the creator forces language changes, remembering a locale (loading
/// the profile included) also selects it in the active localization settings; a code that
/// names no available locale leaves the selection as it is (an info-log line unless the code
/// is empty, as in a profile that never remembered one).
class LocalizationComponent : public UserComponent<LocalizationComponentCreator> {
public:
    class LocalizationState
        : public IState<LocalizationComponent, BackBone::Contents::Lists::MainContentList> {
    public:
        Platform::LocaleIdentifier LocaleId;

        void Copy(const LocalizationComponent& item) override;
        /// `RememberLocale` with the stored identifier.
        LocalizationComponent& Paste(LocalizationComponent& item,
                                     BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("LocaleId", &LocalizationState::LocaleId);
        }
    };

    LocalizationComponent();
    ~LocalizationComponent() override;

    const Platform::LocaleIdentifier& LocaleId() const { return _localeId; }

    /// Keeps `locale`'s identifier; when forcing, selects `locale` unless it is selected already
    /// (a locale that is not among the available ones is not selected).
    void RememberLocale(Platform::Locale& locale);
    /// Keeps `localeId`; when forcing, selects the available locale with that identifier unless
    /// it is selected already.
    void RememberLocale(const Platform::LocaleIdentifier& localeId);

    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    BackBone::Contents::Lists::MainContentList& provider) override;

private:
    bool ShouldForceLanguageChange() const;

    Platform::LocaleIdentifier _localeId;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
