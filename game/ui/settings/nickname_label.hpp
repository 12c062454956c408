#pragma once

#include <string>

#include "backbone/users/user_carrier.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Graphic;
class TextLabel;
}  // namespace Platform

namespace Internal::Scripts::UI::Settings {

/// Shows the profile's nickname on a text label (its own object's, unless `_label` names
/// another): on one line, cut with "…" to the label's width, whatever the player typed or the
/// save holds; an empty nickname shows nothing, and hides `_background` (the tag behind it). It follows the
/// nickname every frame, after the updates, so an edit in the settings panel shows in the same frame.
///
///     {"_type": "NicknameLabel", "_userCarrier": "<carrier guid>"}
class NicknameLabel : public Platform::Component {
public:
    void SetUserCarrier(Tavrin::Kestrel::Backbone::Users::UserCarrier* carrier) { _userCarrier = carrier; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_userCarrier", &NicknameLabel::_userCarrier);
        f.Add("_label", &NicknameLabel::_label);
        f.Add("_background", &NicknameLabel::_background);
    }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Platform::TextLabel* Target() const;
    std::string Nickname() const;

    Tavrin::Kestrel::Backbone::Users::UserCarrier* _userCarrier = nullptr;
    Platform::Ref<Platform::TextLabel> _label;
    Platform::Ref<Platform::Graphic> _background;
    float _backgroundAlpha = 1.0f;
    std::string _shown;
    float _shownWidth = -1.0f;
};

}  // namespace Internal::Scripts::UI::Settings
