#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Platform {

/// One letter placed by `FontAtlas::Layout`, in the label's own units (y up): the quad to
/// draw and where its distance field lies in the atlas (0..1, v down the atlas rows).
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

/// A TrueType font (DejaVu Sans) turned into signed distance fields of its letters, baked on
/// first use into one single-channel atlas, so any size and an outline come from one texture.
/// Distance values: 0.5 (128) on the letter's edge, rising inside, falling outside by
/// `kSpread` atlas pixels to 0. Everything here is plain memory; the renderer uploads
/// `Pixels()` whenever `Version()` changes.
///
///     FontAtlas font = FontAtlas::FromFile("assets/fonts/DejaVuSans.ttf");
///     glm::vec2 size = font.Measure("Taps: 3", 48);
///     auto quads = font.Layout("01:10", 64, label.Rect(), TextAlignment::Center);
class FontAtlas {
public:
    /// Letters are baked at this height in atlas pixels (ascent minus descent).
    static constexpr int kBakeSize = 48;
    /// Distance-field margin around each letter, in atlas pixels.
    static constexpr int kSpread = 8;

    /// Takes the bytes of a TrueType file; an invalid-operation error "Not a TrueType font"
    /// when they aren't one.
    explicit FontAtlas(std::vector<unsigned char> fontFile, int atlasWidth = 1024, int atlasHeight = 512);
    ~FontAtlas();
    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;

    /// An invalid-operation error "Cannot read font file '<path>'" when the file can't be read.
    static FontAtlas FromFile(const std::string& path);

    /// UTF-8 to code points; a malformed sequence becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

    /// Size of the text's block at `fontSize` units: the widest line, and the lines' height
    /// (one line: ascent to descent; each further line adds the line spacing).
    glm::vec2 Measure(std::string_view text, float fontSize);
    /// Size of the block `Layout` sets in a rectangle `width` units wide: its widest line
    /// after wrapping and the lines' height. It fits a rectangle that is at least as large.
    glm::vec2 MeasureWrapped(std::string_view text, float fontSize, float width);
    /// Distance between baselines at `fontSize`: the font's, at least 1.15 times the size.
    float LineHeight(float fontSize) const;
    /// The letters of `text` (lines split at "\n") placed in `rect`: a line wider than the
    /// rectangle is wrapped at its spaces (never before "!", "?", ":" and the like, which
    /// stay with their word, also across the space French sets before them), the block is centred vertically
    /// and each line is aligned on its own. What still doesn't fit (a long word, too many lines) lies outside
    /// `rect`: the drawer cuts it there.
    std::vector<GlyphQuad> Layout(std::string_view text, float fontSize, const UiRect& rect,
                                  TextAlignment alignment);

    int AtlasWidth() const { return _width; }
    int AtlasHeight() const { return _height; }
    /// The atlas, row 0 first, one byte per pixel.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    /// Grows whenever letters are added (or the atlas grows).
    int Version() const { return _version; }
    std::size_t GlyphCount() const { return _glyphs.size(); }
    /// Whether the font has a letter for the code point (else the missing-letter box is drawn,
    /// and said once on the error log).
    bool HasGlyph(char32_t codePoint) const;

private:
    struct Glyph {
        int index = 0;           // the font's glyph index
        float advance = 0.0f;    // atlas pixels
        glm::vec2 offset{0.0f};  // bitmap's lower-left corner from the pen on the baseline, y up
        glm::vec2 size{0.0f};    // bitmap size in atlas pixels (0 for blanks)
        glm::ivec2 at{0};        // bitmap's top-left corner in the atlas
    };
    struct Info;

    const Glyph& GetGlyph(char32_t codePoint);
    float LineWidth(const std::u32string& line);
    /// Lines broken at spaces so that each fits `maxWidth` atlas pixels (0 or less: as they are).
    std::vector<std::u32string> Wrap(const std::vector<std::u32string>& lines, float maxWidth);
    bool Place(int width, int height, glm::ivec2& at);

    std::vector<unsigned char> _file;
    std::unique_ptr<Info> _info;
    float _scale = 1.0f;
    float _ascent = 0.0f, _descent = 0.0f, _lineGap = 0.0f;  // atlas pixels, descent negative
    std::map<char32_t, Glyph> _glyphs;
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    glm::ivec2 _shelf{1, 1};  // next free spot on the current shelf
    int _shelfHeight = 0;
    int _version = 0;
    bool _full = false;
};

}  // namespace Platform
