#pragma once

#include <memory>

#include "backbone/users/user_carrier.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class UiGroup;
}
namespace Tavrin::Kestrel::Backbone::Users {
class User;
}

namespace Internal::Scripts::UI::Settings {

/// The settings panel, the root of the "SettingsPanel" template: a full-screen UI group over
/// the farm with the volume rows (`AudioChannelControl`), the language list and the nickname
/// field below it, all bound to the profile the user carrier holds (and to the next one after
/// a reset). Open, its group takes every touch and fades in (at once while game time stands
/// still: opened from the pause panel); a tap outside the window, on the dimmed backdrop, closes
/// it (the backdrop's button binds its click to "Close", as the close button does). Closed, it
/// lets every touch through at once and fades out, so it never blocks play. It starts closed.
///
/// Changes go straight into the profile's components, which the user manager saves with the
/// profile; the panel keeps nothing of its own.
class SettingsPanel : public Platform::Component {
public:
    SettingsPanel();
    ~SettingsPanel() override;

    void SetUserCarrier(Tavrin::Kestrel::Backbone::Users::UserCarrier* carrier) { _userCarrier = carrier; }

    bool IsOpen() const { return _open; }
    void Open();
    void Close();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &SettingsPanel::_userCarrier);
        f.Add("_fadeDuration", &SettingsPanel::_fadeDuration);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Follow(const std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User>& user);
    void Fade(Platform::UiGroup& group, float alpha);

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    float _fadeDuration = 0.33f;
    std::shared_ptr<Tavrin::Kestrel::Backbone::Users::User> _user;
    bool _open = false;
    bool _started = false;
};

}  // namespace Internal::Scripts::UI::Settings
