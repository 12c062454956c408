#pragma once

#include <string>

#include "platform/core/color.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class Image;
class Scene;
class TextLabel;
struct TextInputEvent;
}  // namespace Platform

namespace Tavrin::Kestrel::Backbone::Users::Components {
class NicknameComponent;
}

namespace Internal::Scripts::UI::Settings {

/// The settings panel's nickname field. A tap (its button's click bound to "Focus") starts
/// editing: from then on every edit from the scene's `TextInput` (the desktop keyboard, or
/// the phone keyboard routed in by the browser page) changes the profile's nickname at once;
/// Enter, a second tap or closing the panel ends editing. At most `_maxCharacters` characters
/// are taken (the rest of a paste is dropped). `_label` shows the nickname on one line, cut to
/// fit with "…", and a caret while editing; `_placeholder` (a localized hint) shows while the
/// nickname is empty and the field is not being edited. Letters the label can't draw (an emoji,
/// a script the font lacks: `TextFit::Drawable`) are refused as they are typed, the rest of
/// the edit is taken, and `_notice` (a short localized line) shows for `_noticeSeconds` of
/// frame time. A stored nickname holding such letters shows them as neutral dots.
///
/// In the browser the page shows the phone keyboard while `AnyEditing(scene)` holds and hands each edit
/// to the scene's text input: `TextInput::Of(scene).TypeText(utf8)` for typed text (a whole
/// composed word at once is fine), `Backspace()` and `Enter()` for those keys.
class NicknameField : public Platform::Component {
public:
    void Bind(Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent* component);

    bool Editing() const { return _editing; }
    /// Whether a nickname field of `scene` is being edited: the keyboard is typing then, so the
    /// window leaves its keys out of the joystick and the page shows the phone keyboard.
    static bool AnyEditing(const Platform::Scene& scene);
    /// The tap: starts editing, or ends it when editing.
    void Focus();
    void StartEditing();
    void StopEditing();

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_label", &NicknameField::_label);
        f.Add("_placeholder", &NicknameField::_placeholder);
        f.Add("_frame", &NicknameField::_frame);
        f.Add("_editingColor", &NicknameField::_editingColor);
        f.Add("_maxCharacters", &NicknameField::_maxCharacters);
        f.Add("_notice", &NicknameField::_notice);
        f.Add("_noticeSeconds", &NicknameField::_noticeSeconds);
    }

    /// Whether the refused-letter notice shows.
    bool NoticeShown() const { return _noticeLeft > 0.0; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override { StopEditing(); }

private:
    void Apply(const Platform::TextInputEvent& edit);
    void Show();
    void ShowNotice(bool shown);
    std::string Current() const;

    Platform::Ref<Platform::TextLabel> _label;
    Platform::Ref<Platform::TextLabel> _placeholder;
    Platform::Ref<Platform::Image> _frame;
    Platform::Color _editingColor{0.95f, 0.77f, 0.27f, 1.0f};
    int _maxCharacters = 24;
    Platform::Ref<Platform::TextLabel> _notice;
    float _noticeSeconds = 3.0f;
    double _noticeLeft = 0.0;

    Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent* _component = nullptr;
    Platform::Subscribable<const Platform::TextInputEvent&>::Connection _typed;
    Platform::Color _frameColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string _shown;
    bool _editing = false;
    bool _shownEditing = false;
};

}  // namespace Internal::Scripts::UI::Settings
