/*
 * Turns text into textured quads and bakes the letters they show into a distance-field image held
 * in plain memory. Text runs through DecodeUtf8, SplitLines and Wrap; then LineWidth and Layout
 * ask GetGlyph for each letter, which bakes it on first use where Place finds room. Measuring
 * therefore bakes too, and may raise the atlas height. Metrics are kept in atlas pixels at
 * `kBakeSize`, and the factor fontSize / kBakeSize leads from there to the label's units.
 */
#include "platform/render_gl/font_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/core/errors.hpp"
#include "platform/core/log.hpp"

namespace Platform {

// stb's font record points into the bytes of `_file` instead of copying them, so these must live
// as long as it does. Moving a FontAtlas keeps this true, as a moved vector hands over its buffer
// at the same address.
struct FontAtlas::Info {
    stbtt_fontinfo font;
};

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The height grows by doubling, so the default of 512 reaches this limit in three steps. The width
// stays as constructed.
constexpr int kMaxAtlasHeight = 4096;

// Gives at least one line, even for empty text, which the `lines.size() - 1` in the height sums
// relies on. "a\n" gives two lines, the second empty, and "\r" is dropped so that "\r\n" counts as
// one break.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

// A no-break space (U+00A0) is not among them, so Wrap doesn't break a line there.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Marks that never start a line: they stay with the word before them, also across the space
// French sets before them ("Coupe !").
bool StaysWithWordBefore(char32_t c) {
    return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'\u00BB' || c == U')' ||
           c == U'\u2026' || c == U'.' || c == U',';
}

// The end of the word starting at `i`, with the punctuation that follows it after spaces.
std::size_t WordEnd(const std::u32string& line, std::size_t i) {
    // In "Coupe ! Fin" the word from 0 first ends at 5; the mark at 6 belongs to it, so the end
    // moves to 7; the "F" at 8 does not, and 7 is returned. Started on a space, it may return `i`
    // itself, an empty word.
    std::size_t end = i;
    while (end < line.size() && !IsSpace(line[end]))
        ++end;
    for (;;) {
        std::size_t next = end;
        while (next < line.size() && IsSpace(line[next]))
            ++next;
        if (next == end || next >= line.size() || !StaysWithWordBefore(line[next])) return end;
        end = next;
        while (end < line.size() && !IsSpace(line[end]))
            ++end;
    }
}

}  // namespace

std::vector<std::u32string> FontAtlas::Wrap(const std::vector<std::u32string>& lines, float maxWidth) {
    std::vector<std::u32string> wrapped;
    for (const std::u32string& line : lines) {
        // Written as a negation so that a NaN width also leaves the lines as they are. A line that
        // fits keeps its spaces untouched, while a broken one has the spaces between its words
        // reduced to one and loses those at its start.
        if (!(maxWidth > 0.0f) || LineWidth(line) <= maxWidth) {
            wrapped.push_back(line);
            continue;
        }
        // Greedy, at spaces; a word wider than the box stays whole on its own line (and is cut).
        std::u32string current;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t end = WordEnd(line, i);
            std::u32string word = line.substr(i, end - i);
            std::u32string candidate = current.empty() ? word : current + U' ' + word;
            // The candidate is measured whole, so the kerning around the joining space counts.
            // With 100 to fill, a `current` of 70 and a candidate of 120, the 70 goes out as a
            // line and the word starts the next. Without the test for empty, an overlong first
            // word would put an empty line before itself.
            if (!current.empty() && LineWidth(candidate) > maxWidth) {
                wrapped.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            // Skipping the spaces here also moves the loop on when the line began with spaces and
            // its first word was empty.
            i = end;
            while (i < line.size() && IsSpace(line[i]))
                ++i;
        }
        // Runs for each broken line, so every input line yields at least one output line; one made
        // of spaces alone ends up empty.
        wrapped.push_back(current);
    }
    return wrapped;
}

FontAtlas::FontAtlas(std::vector<unsigned char> fontFile, int atlasWidth, int atlasHeight)
    : _file(std::move(fontFile)), _info(std::make_unique<Info>()) {
    // Empty input gets -1 at once, so stb isn't given a buffer without bytes to read.
    int offset = _file.empty() ? -1 : stbtt_GetFontOffsetForIndex(_file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_info->font, _file.data(), offset))
        throw InvalidOperationException("Not a TrueType font");
    // Scales font units so that ascent minus descent makes 48 pixels: a font with 1900 and -500
    // spans 2400 units and gets 0.02.
    _scale = stbtt_ScaleForPixelHeight(&_info->font, static_cast<float>(kBakeSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;
    _width = std::max(atlasWidth, 64);
    _height = std::max(atlasHeight, 64);
    // Zero means far outside a letter, so unused atlas space draws nothing.
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
}

// The destructor and the moves are defined here because the unique_ptr needs the complete Info to
// delete it; the header only declares that type.
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

FontAtlas FontAtlas::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened and an empty one both end up without bytes and share the error
    // below.
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty()) throw InvalidOperationException("Cannot read font file '" + path + "'");
    return FontAtlas(std::move(bytes));
}

std::u32string FontAtlas::DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        // Covers a stray continuation byte as well as a sequence cut off by the end of the text.
        // Only one byte is skipped after an error, so a valid letter right behind it is still
        // read.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte. For C3 A9 the mask is 0xFF >> 3 = 0x1F,
        // leaving 3; the next byte adds 0x29, and (3 << 6) | 0x29 is U+00E9.
        char32_t code = length == 1 ? byte : byte & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // `kLeast` is indexed by length. C0 AF would decode to 0x2F, below the 0x80 that two bytes
        // must reach, so it becomes two replacement characters, one for each byte.
        if (!valid || code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool FontAtlas::HasGlyph(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codePoint)) != 0;
}

// Fills the atlas in shelves, left to right, each as high as its tallest letter, with a free pixel
// between neighbours so that filtered reads don't mix them. With 1024 across, a letter 30 wide at
// x = 1000 would need 1031 and opens a new shelf. False means there is no room even at the
// greatest height.
bool FontAtlas::Place(int width, int height, glm::ivec2& at) {
    if (width + 2 > _width) return false;
    if (_shelf.x + width + 1 > _width) {
        _shelf = {1, _shelf.y + _shelfHeight + 1};
        _shelfHeight = 0;
    }
    while (_shelf.y + height + 1 > _height) {
        if (_height * 2 > kMaxAtlasHeight) return false;
        _height *= 2;  // rows are appended: what is baked keeps its place
        _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
    }
    at = _shelf;
    _shelf.x += width + 1;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

// The returned reference stays valid while further letters are added, since a std::map doesn't
// move its entries. LineWidth and Layout depend on this: they hold one glyph while asking for the
// next.
const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t codePoint) {
    auto found = _glyphs.find(codePoint);
    if (found != _glyphs.end()) return found->second;
    Glyph glyph;
    glyph.index = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codePoint));
    // Control characters are looked up like the rest, but their absence isn't reported.
    if (glyph.index == 0 && codePoint >= 0x20 && codePoint != 0x7F) {
        // Said once per letter: the box it becomes is no place for a text the game ships.
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
        Log::Error(std::string("The font has no letter ") + hex + "; it is drawn as a box");
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->font, glyph.index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * _scale;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* field =
        stbtt_GetGlyphSDF(&_info->font, _scale, glyph.index, kSpread, 128,
                          128.0f / static_cast<float>(kSpread), &width, &height, &xoff, &yoff);
    // A blank such as a space has no field. It keeps size 0 and its advance, so Layout moves the
    // pen without making a quad.
    if (field) {
        glm::ivec2 at;
        if (Place(width, height, at)) {
            for (int row = 0; row < height; ++row)
                std::copy_n(field + row * width, width,
                            _pixels.begin() + static_cast<std::ptrdiff_t>((at.y + row) * _width + at.x));
            glyph.at = at;
            glyph.size = {static_cast<float>(width), static_cast<float>(height)};
            // stb gives the top-left corner below the pen with y down.
            glyph.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + height)};
            ++_version;
        } else if (!_full) {
            _full = true;
            Log::Error("Font atlas is full; further letters are left out");
        }
        stbtt_FreeSDF(field, nullptr);
    }
    return _glyphs.emplace(codePoint, glyph).first->second;
}

// Advances plus the kerning of each neighbouring pair, in atlas pixels. Layout moves its pen by
// the same sums, so the two must change together or aligned lines would drift.
float FontAtlas::LineWidth(const std::u32string& line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Glyph& glyph = GetGlyph(line[i]);
        width += glyph.advance;
        if (i + 1 < line.size()) {
            int next = GetGlyph(line[i + 1]).index;
            width += static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->font, glyph.index, next)) * _scale;
        }
    }
    return width;
}

float FontAtlas::LineHeight(float fontSize) const {
    // Fonts without a line gap (DejaVu's is 0) would set lines touching.
    float spacing = std::max(_ascent - _descent + _lineGap, 1.15f * static_cast<float>(kBakeSize));
    // For a font without a gap the spacing is the larger of 48 and 55.2; at size 24 that makes
    // 27.6 units.
    return spacing * fontSize / static_cast<float>(kBakeSize);
}

glm::vec2 FontAtlas::Measure(std::string_view text, float fontSize) {
    float scale = fontSize / static_cast<float>(kBakeSize);
    auto lines = SplitLines(DecodeUtf8(text));
    float widest = 0.0f;
    for (const auto& line : lines)
        widest = std::max(widest, LineWidth(line));
    // The first line counts from ascent to descent and each further one adds the spacing: three
    // lines at size 48, spaced by 55.2, make 158.4.
    float height = (_ascent - _descent) * scale + static_cast<float>(lines.size() - 1) * LineHeight(fontSize);
    return {widest * scale, height};
}

glm::vec2 FontAtlas::MeasureWrapped(std::string_view text, float fontSize, float width) {
    // Also stops NaN, and keeps the division by `scale` below from meeting zero.
    if (!(fontSize > 0.0f)) return glm::vec2(0.0f);
    float scale = fontSize / static_cast<float>(kBakeSize);
    // Wrap works in atlas pixels: 300 units at size 24 become 600. Layout converts in the same
    // way, so both break lines at the same places.
    auto lines = Wrap(SplitLines(DecodeUtf8(text)), width / scale);
    float widest = 0.0f;
    for (const auto& line : lines)
        widest = std::max(widest, LineWidth(line));
    float height = (_ascent - _descent) * scale + static_cast<float>(lines.size() - 1) * LineHeight(fontSize);
    return {widest * scale, height};
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, float fontSize, const UiRect& rect,
                                         TextAlignment alignment) {
    std::vector<GlyphQuad> quads;
    if (!(fontSize > 0.0f)) return quads;
    float scale = fontSize / static_cast<float>(kBakeSize);
    auto lines = Wrap(SplitLines(DecodeUtf8(text)), rect.size.x / scale);
    float block = (_ascent - _descent) * scale + static_cast<float>(lines.size() - 1) * LineHeight(fontSize);
    // With y up, the block's top lies half its height above the centre, and the first baseline one
    // ascent below that: centre 100, block 48 and ascent 38 give 86.
    float baseline = rect.Center().y + block * 0.5f - _ascent * scale;
    glm::vec2 atlas(static_cast<float>(_width), static_cast<float>(_height));
    for (const auto& line : lines) {
        float width = LineWidth(line) * scale;
        float pen = alignment == TextAlignment::Left    ? rect.min.x
                    : alignment == TextAlignment::Right ? rect.Max().x - width
                                                        : rect.Center().x - width * 0.5f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& glyph = GetGlyph(line[i]);
            if (glyph.size.x > 0.0f) {
                GlyphQuad quad;
                quad.min = {pen + glyph.offset.x * scale, baseline + glyph.offset.y * scale};
                quad.max = quad.min + glyph.size * scale;
                glm::vec2 at(glyph.at);
                // uv v runs down the atlas rows: the quad's top is the bitmap's first row.
                quad.uvMin = {at.x / atlas.x, (at.y + glyph.size.y) / atlas.y};
                quad.uvMax = {(at.x + glyph.size.x) / atlas.x, at.y / atlas.y};
                quads.push_back(quad);
            }
            pen += glyph.advance * scale;
            if (i + 1 < line.size())
                pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->font, glyph.index,
                                                                    GetGlyph(line[i + 1]).index)) *
                       _scale * scale;
        }
        baseline -= LineHeight(fontSize);
    }
    // The atlas may have grown while letters were baked: texture coordinates use its final size.
    if (atlas.y != static_cast<float>(_height)) {
        // Growth from 512 to 1024 gives 0.5: a v of 0.4 becomes 0.2 and still points at the same
        // row. The u values stand, as the width is fixed.
        float shrink = atlas.y / static_cast<float>(_height);
        for (auto& quad : quads) {
            quad.uvMin.y *= shrink;
            quad.uvMax.y *= shrink;
        }
    }
    return quads;
}

}  // namespace Platform
