/*
 * Edits the profile's nickname in place from the scene's text input. While editing, each event
 * goes through Apply, which changes a copy of the nickname, writes it to the component if it
 * differs, and redraws. `_shown` and `_shownEditing` record what was last drawn, so the late
 * update can spot a change made elsewhere.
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

// Counts code points by skipping UTF-8 continuation bytes, whose top two bits are 10: a letter
// stored in two bytes counts once.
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
    // Read before the first Show, which paints the frame with `_frameColor` while the field is not
    // being edited.
    if (Platform::Image* frame = _frame.Get()) _frameColor = frame->Color();
    Show();
}

void NicknameField::Bind(Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent* component) {
    // Editing ends before the component is swapped, so an edit begun on one profile does not carry
    // on into the next.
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
    Show();
}

std::string NicknameField::Current() const {
    return _component && _component->Nickname() ? *_component->Nickname() : std::string();
}

void NicknameField::Apply(const Platform::TextInputEvent& edit) {
    if (!_component) return;
    std::string text = Current();
    // For typed text this result is replaced below by one that respects the limit; other edits
    // keep it.
    bool enter = Platform::TextInput::Apply(edit, text);
    if (edit.kind == Platform::TextInputEvent::Kind::Text) {
        // Take whole characters of the typed text up to the limit: a long paste is cut, not refused.
        text = Current();
        // Room stops at 0 because a stored nickname may already exceed the limit, and the unsigned
        // subtraction would wrap. With a limit of 24 and 22 characters held, room is 2, so pasting
        // "abcd" adds "ab".
        std::size_t room = CountCharacters(text) >= static_cast<std::size_t>(_maxCharacters)
                               ? 0
                               : static_cast<std::size_t>(_maxCharacters) - CountCharacters(text);
        std::size_t end = 0, taken = 0;
        while (end < edit.text.size() && taken < room) {
            ++end;
            // Takes in the continuation bytes after a lead byte, so the cut does not split a
            // character.
            while (end < edit.text.size() && (static_cast<unsigned char>(edit.text[end]) & 0xC0) == 0x80)
                ++end;
            ++taken;
        }
        text += edit.text.substr(0, end);
    }
    if (text != Current()) _component->SetNickname(text);
    if (enter) StopEditing();
    Show();
}

void NicknameField::OnLateUpdate() {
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
            // The caret's width is taken off before fitting, which leaves space for it after the
            // text.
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
