/*
 * Copies the current user's nickname onto a text label, refitting it only when the name or the
 * label's width has changed. The nickname is looked up through the carrier on every late update,
 * so a change of user needs no rebinding. OnStart resets the remembered state and runs the first
 * update itself.
 */
#include "game/ui/settings/nickname_label.hpp"

#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/ui/settings/text_fit.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace Internal::Scripts::UI::Settings {

using Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent;

Platform::TextLabel* NicknameLabel::Target() const {
    if (Platform::TextLabel* label = _label.Get()) return label;
    return GetComponent<Platform::TextLabel>();
}

std::string NicknameLabel::Nickname() const {
    if (!_userCarrier || !_userCarrier->Current()) return {};
    // The first nickname component decides; a missing user, component or nickname value gives an
    // empty string.
    for (const auto& component : _userCarrier->Current()->Components())
        if (auto* nickname = dynamic_cast<NicknameComponent*>(component.get()))
            return nickname->Nickname() ? *nickname->Nickname() : std::string();
    return {};
}

void NicknameLabel::OnStart() {
    if (!_userCarrier)
        Platform::Log::Error("NicknameLabel on '" + Owner().Name() +
                             "': field '_userCarrier' names no user carrier");
    // Has to be read before the first update, which sets the alpha to 0 for an empty nickname;
    // that 0 would otherwise be kept as the normal value.
    if (Platform::Graphic* background = _background.Get()) _backgroundAlpha = background->Alpha();
    _shownWidth = -1.0f;
    _shown = "\x01";  // shows on the first late update, whatever the nickname
    OnLateUpdate();
}

void NicknameLabel::OnLateUpdate() {
    Platform::TextLabel* label = Target();
    if (!label) return;
    std::string nickname = Nickname();
    auto* rect = label->GetComponent<Platform::RectTransform>();
    float width = rect ? rect->Width() : 0.0f;
    // The width is compared too, because a resized label needs a different cut of the same name.
    if (nickname == _shown && width == _shownWidth) return;
    _shown = nickname;
    _shownWidth = width;
    label->SetText(TextFit::FitToWidth(nickname, label->FontSize(), width));
    // Tests the fitted text, so a name cut down to nothing hides the background as well.
    if (Platform::Graphic* background = _background.Get())
        background->SetAlpha(label->Text().empty() ? 0.0f : _backgroundAlpha);
}

}  // namespace Internal::Scripts::UI::Settings
