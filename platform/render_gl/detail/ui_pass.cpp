/*
 * Paints a scene's canvases as blended shapes over what the framebuffer already holds, and works
 * out which pixel rectangles those shapes will cover whole. Drawing sets the shared GL state once,
 * then walks canvases, objects and components in order and hands each image or label to its own
 * routine, which refills one vertex buffer with four floats a vertex. Programs, sprite textures
 * and the font texture are made on demand and kept, the last two following the version numbers of
 * their sources. The occluder search repeats the same walk without GL calls and has to agree with
 * how images are drawn.
 */
#include "platform/render_gl/detail/ui_pass.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/render_looks.hpp"
#include "platform/render_gl/detail/gl.hpp"
#include "platform/render_gl/detail/shader_sources.hpp"
#include "platform/render_gl/sprite_painter.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text_label.hpp"

namespace Platform {
namespace {

// Passed to the painter for each sprite, however large it is shown; the smaller levels serve the
// smaller sizes.
constexpr int kSpriteSize = 128;
// An opaque element covering at least this share of the picture hides the world behind it.
constexpr float kOccluderShare = 0.02f;

/// Uploads a premultiplied picture and its smaller levels, each the average of 2 x 2 pixels of
/// the one before. Made here rather than by glGenerateMipmap: a software GL builds that from
/// shaders of its own, which costs far more at the first frame than the averaging does.
void UploadMipmaps(const SpriteImage& image) {
    int width = image.width, height = image.height;
    // A copy, because each round replaces it with the next smaller level while the given picture
    // stays as it is.
    std::vector<std::uint8_t> level = image.rgba;
    // The chain has to run down to 1 x 1: with a mipmap filter, GL treats a texture with missing
    // levels as incomplete. A picture of 128 x 128 gives levels 0 to 7.
    for (int index = 0;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        if (width == 1 && height == 1) break;
        // A side that has reached 1 stays there while the other goes on halving: 4 x 1, 2 x 1, 1 x
        // 1.
        int smallerWidth = std::max(width / 2, 1), smallerHeight = std::max(height / 2, 1);
        std::vector<std::uint8_t> smaller(static_cast<std::size_t>(smallerWidth) * smallerHeight * 4);
        for (int y = 0; y < smallerHeight; ++y) {
            for (int x = 0; x < smallerWidth; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            // The clamp matters once a side is 1: the same row or column is then
                            // read twice and the divisor stays 4.
                            int sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
                            sum += level[(static_cast<std::size_t>(sy) * width + sx) * 4 + channel];
                        }
                    }
                    // Adding 2 rounds to the nearest value: 255, 255, 255 and 254 sum to 1019 and
                    // give 255, where plain division would give 254 and darken the picture level
                    // by level.
                    smaller[(static_cast<std::size_t>(y) * smallerWidth + x) * 4 + channel] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        level = std::move(smaller);
        width = smallerWidth;
        height = smallerHeight;
    }
}

}  // namespace

// Sets up one vertex array for images and text alike: position in the first two floats, texture
// coordinates in the next two, 16 bytes a vertex. The font texture gets just a name here; its
// storage comes with the first upload.
UiPass::UiPass(FontAtlas font) : _font(std::move(font)) {
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glGenTextures(1, &_fontTexture);
}

// Deletes GL objects, so the context they were made in must still be current.
UiPass::~UiPass() {
    for (auto& [name, texture] : _sprites)
        glDeleteTextures(1, &texture);
    glDeleteTextures(1, &_fontTexture);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

// Looks the program up by its feature bits and builds it on a miss. `_current` may point into the
// map because a `std::map` never moves its entries when others are added.
const GlProgram& UiPass::Use(int features) {
    auto found = _programs.find(features);
    if (found == _programs.end()) {
        found = _programs
                    .emplace(features, GlProgram("ui", ShaderSources::UiVertex(),
                                                 ShaderSources::UiFragment(features).c_str()))
                    .first;
        // A sampler uniform is stored in its program and can be set only while that program is
        // current. Once is enough, as this pass keeps its textures on unit 0.
        found->second.Use();
        glUniform1i(found->second.Uniform("u_texture"), 0);
    }
    if (_current != &found->second) {
        _current = &found->second;
        _current->Use();
    }
    return *_current;
}

// Returns the cached texture for a sprite name, painting it on a miss. The cache is keyed by name
// alone, so a change of the looks' version must empty it, or old pictures would stay on screen.
unsigned int UiPass::SpriteTexture(const RenderLooks& looks, const std::string& name) {
    if (_looksVersion != looks.Version()) {
        for (auto& [painted, texture] : _sprites)
            glDeleteTextures(1, &texture);
        _sprites.clear();
        _looksVersion = looks.Version();
    }
    auto found = _sprites.find(name);
    if (found != _sprites.end()) return found->second;
    SpriteImage image = SpritePainter::Paint(looks, name, kSpriteSize);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadMipmaps(image);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering at a border would mix in pixels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _sprites.emplace(name, texture);
    return texture;
}

// Brings the font texture up to the atlas's version and returns early when it is there already. In
// that case nothing is bound, so the caller has to bind the texture itself.
void UiPass::UploadFont() {
    if (_font.Version() == _fontVersion) return;
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Rows hold one byte a pixel; with GL's default alignment of 4, a width not divisible by 4
    // would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // New storage is made only when the height differs from the last upload, which the starting
    // height of 0 brings about the first time. The width is not compared, so this relies on it
    // staying fixed.
    if (_fontHeight != _font.AtlasHeight()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font.AtlasWidth(), _font.AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, _font.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _fontHeight = _font.AtlasHeight();
    } else {
        // Same size: the pixels are replaced in place, and the filters set with the storage still
        // hold.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _font.AtlasWidth(), _font.AtlasHeight(), GL_RED,
                        GL_UNSIGNED_BYTE, _font.Pixels().data());
    }
    _fontVersion = _font.Version();
}

// Keeps just the rectangles sure to be painted over, erring on the small side, since the world is
// left undrawn there. They count from the bottom left, as `glScissor` does, and may overlap.
std::vector<glm::ivec4> UiPass::Occluders(const Scene& scene, glm::ivec2 viewport) const {
    std::vector<glm::ivec4> found;
    glm::vec2 size(viewport);
    glm::mat4 projection = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
    for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (SceneObject* object : canvas->DrawOrder()) {
            glm::mat4 toClip = projection * object->GetTransform().LocalToWorldMatrix();
            if (toClip[0][1] != 0.0f || toClip[1][0] != 0.0f) continue;  // turned: not a rectangle on screen
            for (const auto& component : object->Components()) {
                if (component->IsDestroyed() || !component->Enabled()) continue;
                const auto* image = dynamic_cast<const Image*>(component.get());
                // As `DrawImage` draws it: whole, opaque, without a picture.
                if (!image || !image->Rect() || image->Sprite() || !(image->EffectiveAlpha() >= 1.0f))
                    continue;
                // A partial radial fill leaves a wedge open. Other fills need no test here, as the
                // filled rectangle is already the shrunken one.
                if (image->FillMethod() == FillMethod::Radial360 && image->FillAmount() < 1.0f) continue;
                UiRect shown = image->FilledRect();
                if (shown.size.x <= 0.0f || shown.size.y <= 0.0f) continue;
                // In pixels; inside its rounded corners and its smoothed edge by two pixels.
                glm::vec2 pixelsPerUnit = glm::abs(glm::vec2(toClip[0][0], toClip[1][1])) * 0.5f * size;
                // The smaller scale of the two axes makes the inset at least two pixels on both.
                float smallest = std::min(pixelsPerUnit.x, pixelsPerUnit.y);
                // Also turns away NaN, and keeps the division below from dividing by zero.
                if (!(smallest > 0.0f)) continue;
                // Two pixels in the image's own units: at half a pixel per unit, that is 4 units.
                float inset = 2.0f / smallest;
                if (const auto* rounded = dynamic_cast<const RoundedImage*>(image)) {
                    float radius = std::clamp(rounded->CornerRadius(), 0.0f,
                                              std::min(shown.size.x, shown.size.y) * 0.5f);
                    // The corner arc's 45-degree point lies radius * (1 - 1/√2) in from both
                    // sides, so a rectangle inset that far just touches the arc. A radius of 20
                    // adds about 5.86 units.
                    inset += radius * (1.0f - 0.70710678f);
                }
                glm::vec4 a = toClip * glm::vec4(shown.min + glm::vec2(inset), 0.0f, 1.0f);
                glm::vec4 b = toClip * glm::vec4(shown.Max() - glm::vec2(inset), 0.0f, 1.0f);
                glm::vec2 pa = (glm::vec2(a) / a.w * 0.5f + 0.5f) * size,
                          pb = (glm::vec2(b) / b.w * 0.5f + 0.5f) * size;
                // Rounded inwards, so a pixel covered in part is left out: 10.2 to 50.7 becomes 11
                // to 50. Taking the minimum and maximum first allows for a mirrored image, whose
                // corners swap.
                glm::ivec2 from =
                    glm::clamp(glm::ivec2(glm::ceil(glm::min(pa, pb))), glm::ivec2(0), viewport);
                glm::ivec2 to = glm::clamp(glm::ivec2(glm::floor(glm::max(pa, pb))), glm::ivec2(0), viewport);
                glm::ivec2 extent = to - from;
                if (extent.x <= 0 || extent.y <= 0) continue;
                // At 800 x 600 the least area is 9600 pixels. The products are taken as floats, so
                // large sizes can't overflow an int.
                if (static_cast<float>(extent.x) * static_cast<float>(extent.y) <
                    kOccluderShare * size.x * size.y)
                    continue;
                found.push_back({from.x, from.y, extent.x, extent.y});
            }
        }
    }
    return found;
}

// Sets the state that images and labels share, draws them in order, and puts back depth writes and
// blending. The looks and viewport are kept in members for the two drawing routines.
void UiPass::Draw(const Scene& scene, const RenderLooks& looks, glm::ivec2 viewport) {
    _looks = &looks;
    _viewport = viewport;
    _elements = 0;
    glViewport(0, 0, viewport.x, viewport.y);
    // Drawing order alone decides what lies on top. Culling is off as well, since a negative scale
    // would turn a quad's winding round.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Other passes may have made their own programs current since the last draw, so the first
    // `Use` must not trust the remembered one.
    _current = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.y), -1.0f, 1.0f);
    for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (SceneObject* object : canvas->DrawOrder()) {
            glm::mat4 toClip = projection * object->GetTransform().LocalToWorldMatrix();
            // UI lies flat on the screen whatever depth its nodes have.
            for (int column = 0; column < 4; ++column)
                toClip[column][2] = 0.0f;
            for (const auto& component : object->Components()) {
                if (component->IsDestroyed() || !component->Enabled()) continue;
                if (const auto* image = dynamic_cast<const Image*>(component.get()))
                    DrawImage(*image, toClip);
                else if (const auto* label = dynamic_cast<const TextLabel*>(component.get()))
                    DrawText(*label, toClip);
            }
        }
    }
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask, so leaving it off would break the next frame's
    // clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one quad, or returns uncounted when there is nothing to see. Relies on the state, buffer
// and looks that `Draw` has set.
void UiPass::DrawImage(const Image& image, const glm::mat4& toClip) {
    const RectTransform* rect = image.Rect();
    if (!rect) return;
    float alpha = image.EffectiveAlpha();
    if (!(alpha > 0.001f)) return;
    UiRect full = rect->Rect();
    bool radial = image.FillMethod() == FillMethod::Radial360;
    if (radial && image.FillAmount() <= 0.0f) return;
    UiRect shown = image.FilledRect();
    if (shown.size.x <= 0.0f || shown.size.y <= 0.0f) return;

    Color color = image.Color();
    const auto* rounded = dynamic_cast<const RoundedImage*>(&image);
    const Sprite* sprite = image.Sprite();
    // An image whose sprite is destroyed is still drawn, as a plain shape in its colour.
    if (sprite && sprite->IsDestroyed()) sprite = nullptr;
    // A radial fill at its full amount cuts nothing.
    bool cut = radial && image.FillAmount() < 1.0f;
    float radius = -1.0f;  // square corners, no edge smoothing
    if (rounded)
        radius = std::clamp(rounded->CornerRadius(), 0.0f, std::min(shown.size.x, shown.size.y) * 0.5f);
    // Each element gets the program with only what it needs: most are plain or rounded shapes
    // without a picture (a white pixel would change nothing).
    int features = (cut ? ShaderSources::kUiRadial : 0) | (radius >= 0.0f ? ShaderSources::kUiRounded : 0) |
                   (sprite ? ShaderSources::kUiSprite : 0);
    const GlProgram& program = Use(features);
    glUniformMatrix4fv(program.Uniform("u_matrix"), 1, GL_FALSE, glm::value_ptr(toClip));
    glUniform4f(program.Uniform("u_color"), color.r, color.g, color.b, alpha);
    if (radius >= 0.0f) {
        // Centre and half size are in the rectangle's own units, like the vertex positions and the
        // radius.
        glm::vec2 centre = shown.Center(), half = shown.size * 0.5f;
        glUniform4f(program.Uniform("u_shape"), centre.x, centre.y, half.x, half.y);
        glUniform1f(program.Uniform("u_radius"), radius);
    }
    if (cut) {
        // The middle of the whole rectangle, which is the point the radial cut turns about.
        glm::vec2 middle = full.Center();
        glUniform4f(program.Uniform("u_radial"), 1.0f, image.FillAmount(), middle.x, middle.y);
    }
    // Bound again here because a cached sprite comes back as a name without being bound.
    if (sprite) glBindTexture(GL_TEXTURE_2D, SpriteTexture(*_looks, sprite->Name()));

    // Texture coordinates span the whole rectangle, so a fill cuts the picture, not squeezes it.
    auto uv = [&](float x, float y) {
        // Filled to 40 of 100 units from the left, the quad gets u from 0 to 0.4. V is flipped
        // because the first uploaded row, at v = 0, is the picture's top while y grows upwards.
        return glm::vec2((x - full.min.x) / full.size.x, 1.0f - (y - full.min.y) / full.size.y);
    };
    glm::vec2 lo = shown.min, hi = shown.Max();
    glm::vec2 a = uv(lo.x, lo.y), b = uv(hi.x, lo.y), c = uv(lo.x, hi.y), d = uv(hi.x, hi.y);
    // Bottom left, bottom right, top left, top right: the order in which a strip's two triangles
    // fill the rectangle.
    const float vertices[] = {lo.x, lo.y, a.x, a.y, hi.x, lo.y, b.x, b.y,
                              lo.x, hi.y, c.x, c.y, hi.x, hi.y, d.x, d.y};
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++_elements;
}

// Lays out the text, draws its glyphs in one call and clips them to the label's box. Relies on the
// state and viewport that `Draw` has set.
void UiPass::DrawText(const TextLabel& label, const glm::mat4& toClip) {
    const RectTransform* rect = label.Rect();
    if (!rect || label.Text().empty()) return;
    float alpha = label.EffectiveAlpha();
    if (!(alpha > 0.001f) || !(label.FontSize() > 0.0f)) return;
    std::vector<GlyphQuad> quads =
        _font.Layout(label.Text(), label.FontSize(), rect->Rect(), label.Alignment());
    if (quads.empty()) return;
    // Must follow the layout, so that any change the layout makes to the atlas reaches the texture
    // before the glyphs are drawn.
    UploadFont();
    glBindTexture(GL_TEXTURE_2D, _fontTexture);

    std::vector<float> vertices;
    // Six vertices a glyph, four floats each.
    vertices.reserve(quads.size() * 24);
    for (const GlyphQuad& q : quads) {
        vertices.insert(vertices.end(),
                        {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y, q.max.x, q.min.y, q.uvMax.x, q.uvMin.y,
                         q.max.x, q.max.y, q.uvMax.x, q.uvMax.y, q.min.x, q.min.y, q.uvMin.x, q.uvMin.y,
                         q.max.x, q.max.y, q.uvMax.x, q.uvMax.y, q.min.x, q.max.y, q.uvMin.x, q.uvMax.y});
    }
    Color color = label.Color();
    Color outline = label.OutlineColor();
    // Outline width in label units, as distance-field values: one atlas pixel is
    // 128 / kSpread / 255 of the field, and one label unit kBakeSize / size atlas pixels.
    float field = label.OutlineWidth() * static_cast<float>(FontAtlas::kBakeSize) / label.FontSize() *
                  (128.0f / static_cast<float>(FontAtlas::kSpread)) / 255.0f;
    const GlProgram& program = Use(ShaderSources::kUiText);
    glUniformMatrix4fv(program.Uniform("u_matrix"), 1, GL_FALSE, glm::value_ptr(toClip));
    glUniform4f(program.Uniform("u_color"), color.r, color.g, color.b, alpha);
    // The outline's own alpha is multiplied by the label's, so both fade together.
    glUniform4f(program.Uniform("u_outlineColor"), outline.r, outline.g, outline.b, outline.a * alpha);
    // By the scale above, `kSpread` atlas pixels make 128 / 255, about 0.5 of the field, so the
    // cap stops an outline at about nine tenths of the spread, however wide it is asked to be.
    glUniform1f(program.Uniform("u_outline"), label.OutlineWidth() > 0.0f ? std::min(field, 0.45f) : 0.0f);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    // Text that doesn't fit its box is cut at the box (and so never runs past the screen).
    UiRect box = rect->Rect();
    // All four corners are needed because a label may be turned; the scissor is then the upright
    // box around them.
    glm::vec2 low(1e9f), high(-1e9f);
    for (glm::vec2 corner :
         {box.min, box.Max(), glm::vec2(box.min.x, box.Max().y), glm::vec2(box.Max().x, box.min.y)}) {
        glm::vec4 clip = toClip * glm::vec4(corner, 0.0f, 1.0f);
        glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(_viewport);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // Rounded outwards, unlike the occluders, so glyph edges on a partly covered pixel survive:
    // 10.2 to 50.7 becomes 10 to 51.
    glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(low)), glm::ivec2(0), _viewport);
    glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil(high)), glm::ivec2(0), _viewport);
    // Empty when the box lies outside the viewport; the label is then neither drawn nor counted.
    if (to.x > from.x && to.y > from.y) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() * 6));
        // Left on, the scissor would cut the elements drawn after this label, and later clears
        // too.
        glDisable(GL_SCISSOR_TEST);
        ++_elements;
    }
}

}  // namespace Platform
