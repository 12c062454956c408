/*
 * Converts between code points and UTF-8, sends typed input to listeners as edits, and applies
 * such edits to a string. Both typing methods filter through Encode, whose empty result marks a
 * character to drop, and raise no event when no text is left. No partial character is kept between
 * calls, so all bytes of one must arrive in the same string.
 */
#include "platform/input/text_input.hpp"

namespace Platform {
namespace {

bool Printable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;  // C0, DEL and C1 controls
    if (c >= 0xD800 && c <= 0xDFFF) return false;            // surrogates stand for nothing alone
    return c <= 0x10FFFF;
}

}  // namespace

bool TextInput::Decode(std::string_view text, std::size_t& at, char32_t& out) {
    auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) {
        out = byte;
        return true;
    }
    // The lead byte tells how many continuation bytes follow and holds the top bits; least is the
    // smallest value that needs this length.
    int extra = 0;
    char32_t least = 0;
    if ((byte & 0xE0) == 0xC0) {
        extra = 1;
        out = byte & 0x1F;
        least = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
        extra = 2;
        out = byte & 0x0F;
        least = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
        extra = 3;
        out = byte & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    // The position is committed only on success, so after a bad sequence decoding resumes one byte
    // on. Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    std::size_t next = at;
    for (int i = 0; i < extra; ++i, ++next) {
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return false;
        out = (out << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    // C0 80 decodes to 0, below its least of 0x80, and is refused as overlong.
    if (out < least || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return false;
    at = next;
    return true;
}

std::string TextInput::Encode(char32_t c) {
    std::string out;
    if (!Printable(c)) return out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: 0xC0 | 0x03, then 0x80 | 0x29.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void TextInput::TypeCodePoint(char32_t codePoint) {
    std::string text = Encode(codePoint);
    if (!text.empty()) Typed.Invoke(TextInputEvent{TextInputEvent::Kind::Text, std::move(text)});
}

void TextInput::TypeText(std::string_view utf8) {
    std::string text;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        // Decode moves on even when it fails, so the loop ends. A newline decodes but Encode drops
        // it; it doesn't act as Enter.
        if (Decode(utf8, at, c)) text += Encode(c);
    }
    if (!text.empty()) Typed.Invoke(TextInputEvent{TextInputEvent::Kind::Text, std::move(text)});
}

void TextInput::Backspace() {
    Typed.Invoke(TextInputEvent{TextInputEvent::Kind::Backspace, {}});
}

void TextInput::Enter() {
    Typed.Invoke(TextInputEvent{TextInputEvent::Kind::Enter, {}});
}

bool TextInput::Apply(const TextInputEvent& edit, std::string& text) {
    switch (edit.kind) {
        case TextInputEvent::Kind::Text:
            text += edit.text;
            return false;
        case TextInputEvent::Kind::Backspace: {
            // Back over continuation bytes to the start of the last character.
            std::size_t end = text.size();
            while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
                --end;
            // Here end is just past the lead byte: for 61 C3 A9 it goes from 3 to 2, and erasing
            // from 1 leaves 61. Empty text gives erase(0), which removes nothing.
            text.erase(end > 0 ? end - 1 : 0);
            return false;
        }
        case TextInputEvent::Kind::Enter:
            return true;
    }
    return false;
}

}  // namespace Platform
