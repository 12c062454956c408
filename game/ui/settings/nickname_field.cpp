/*
 * Feeds text input events into the profile's nickname while editing, and redraws the label from
 * the stored value. The component holds the real name; `_shown` and `_shownEditing` only record
 * what was last drawn, so OnLateUpdate can spot changes made elsewhere. The `_typed` connection
 * lives between StartEditing and StopEditing, and each edit goes through Apply, which filters,
 * cuts and stores it before Show redraws.
 */
#include "game/ui/settings/nickname_field.hpp"

#include "backbone/users/components/nickname_component.hpp"
#include "game/ui/settings/text_fit.hpp"
#include "platform/input/text_input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"

namespace Internal::Scripts::UI::Settings {
namespace {

// Counts code points by skipping UTF-8 continuation bytes, which look like 10xxxxxx. For "é",
// bytes C3 A9, only C3 counts, giving 1; a base letter followed by a separate combining mark
// counts as 2.
std::size_t CountCharacters(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

bool NicknameField::AnyEditing(const Platform::Scene& scene) {
    for (Platform::SceneObject* root : scene.RootObjects())
        for (NicknameField* field : root->GetComponentsInChildren<NicknameField>())
            if (field->_editing) return true;
    return false;
}

void NicknameField::OnCreate() {
    // Read before Show below, which paints the frame with `_frameColor`.
    if (Platform::Image* frame = _frame.Get()) _frameColor = frame->Color();
    ShowNotice(false);
    Show();
}

// `_noticeLeft` is both the timer and the visible flag, so it changes here together with the
// label's object.
void NicknameField::ShowNotice(bool shown) {
    _noticeLeft = shown ? _noticeSeconds : 0.0;
    if (Platform::TextLabel* notice = _notice.Get()) notice->Owner().SetActive(shown);
}

// Ends editing before the switch, so later keystrokes can't reach the new profile until editing
// starts again.
void NicknameField::Bind(Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent* component) {
    StopEditing();
    _component = component;
    Show();
}

void NicknameField::Focus() {
    if (_editing)
        StopEditing();
    else
        StartEditing();
}

void NicknameField::StartEditing() {
    if (_editing || !_component) return;
    _editing = true;
    _typed = Platform::TextInput::Of(GetScene()).Typed.Connect([this](const Platform::TextInputEvent& edit) {
        Apply(edit);
    });
    Show();
}

void NicknameField::StopEditing() {
    if (!_editing) return;
    _editing = false;
    _typed.Reset();
    ShowNotice(false);
    Show();
}

std::string NicknameField::Current() const {
    return _component && _component->Nickname() ? *_component->Nickname() : std::string();
}

void NicknameField::Apply(const Platform::TextInputEvent& edit) {
    if (!_component) return;
    std::string text = Current();
    // For typed text only the Enter flag of this call is used, as `text` is rebuilt below from the
    // filtered letters; for other edits its changed `text` is what gets stored.
    bool enter = Platform::TextInput::Apply(edit, text);
    if (edit.kind == Platform::TextInputEvent::Kind::Text) {
        // Letters the label can't draw are refused one by one; the rest is taken.
        std::string typed;
        bool refused = false;
        char32_t code = 0;
        for (std::size_t at = 0; at < edit.text.size();) {
            // The loop has no step of its own, so it relies on Decode advancing `at` even when it
            // yields no character. Such bytes are dropped without raising the notice.
            if (!Platform::TextInput::Decode(edit.text, at, code)) continue;
            if (TextFit::Drawable(code))
                typed += Platform::TextInput::Encode(code);
            else
                refused = true;
        }
        if (refused) ShowNotice(true);
        // Take whole characters of the typed text up to the limit: a long paste is cut, not refused.
        text = Current();
        // Stops at 0 because the unsigned subtraction would wrap for a stored name over the limit:
        // with a limit of 24, 20 stored characters leave 4 and 30 leave 0.
        std::size_t room = CountCharacters(text) >= static_cast<std::size_t>(_maxCharacters)
                               ? 0
                               : static_cast<std::size_t>(_maxCharacters) - CountCharacters(text);
        std::size_t end = 0, taken = 0;
        // Each pass takes one lead byte with its continuation bytes, so the cut never splits a
        // character: with room for 1, "éa" ends at byte 2 and adds only "é".
        while (end < typed.size() && taken < room) {
            ++end;
            while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80)
                ++end;
            ++taken;
        }
        text += typed.substr(0, end);
    }
    if (text != Current()) _component->SetNickname(text);
    if (enter) StopEditing();
    Show();
}

void NicknameField::OnLateUpdate() {
    // Frame time: the notice also goes while the game's time stands still (the pause panel).
    if (_noticeLeft > 0.0) {
        _noticeLeft -= GetScene().GetTime().FrameDeltaTime();
        if (_noticeLeft <= 0.0) ShowNotice(false);
    }
    // The nickname may change behind the field (a loaded save, a reset profile).
    if (Current() != _shown || _editing != _shownEditing) Show();
}

void NicknameField::Show() {
    _shown = Current();
    _shownEditing = _editing;
    if (Platform::TextLabel* label = _label.Get()) {
        float width = 0.0f;
        if (auto* rect = label->GetComponent<Platform::RectTransform>()) width = rect->Width();
        if (_editing) {
            // While typing, the end of the text and the caret stay in view.
            std::string caret = "|";
            label->SetText(TextFit::FitTailToWidth(_shown, label->FontSize(),
                                                   width - TextFit::Width(caret, label->FontSize())) +
                           caret);
        } else {
            label->SetText(TextFit::FitToWidth(_shown, label->FontSize(), width));
        }
    }
    if (Platform::TextLabel* placeholder = _placeholder.Get())
        placeholder->Owner().SetActive(_shown.empty() && !_editing);
    if (Platform::Image* frame = _frame.Get()) frame->SetColor(_editing ? _editingColor : _frameColor);
}

}  // namespace Internal::Scripts::UI::Settings
