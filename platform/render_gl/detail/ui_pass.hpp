#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render_gl/detail/gl_program.hpp"
#include "platform/render_gl/font_atlas.hpp"

namespace Platform {

class Image;
class RenderLooks;
class Scene;
class TextLabel;

/// Draws a scene's screen-space UI over the world: every active canvas in sort order, inside
/// each its objects in drawing order (parents under children, earlier siblings under later
/// ones). Images are plain or sprite rectangles tinted with their colour, `RoundedImage`s
/// rounded, both cut by their fill amount (horizontal and vertical fills shrink the shape,
/// radial ones cut it clockwise from the top); text labels are drawn from the font's
/// distance fields, with their outline. Everything fades with `Graphic::EffectiveAlpha`
/// (its own alpha times its groups'). Needs a current GL context.
class UiPass {
public:
    explicit UiPass(FontAtlas font);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// Draws into the bound framebuffer of size `viewport` (the scene's screen size).
    void Draw(const Scene& scene, const RenderLooks& looks, glm::ivec2 viewport);
    FontAtlas& Font() { return _font; }
    /// Where this frame's UI will cover the world whole: the insides (in pixels: x, y, width,
    /// height) of the large opaque images without a picture. Whatever the world draws there is
    /// painted over, so it need not be drawn.
    std::vector<glm::ivec4> Occluders(const Scene& scene, glm::ivec2 viewport) const;
    /// Images and labels drawn last time.
    int ElementCount() const { return _elements; }

private:
    void DrawImage(const Image& image, const glm::mat4& toClip);
    void DrawText(const TextLabel& label, const glm::mat4& toClip);
    unsigned int SpriteTexture(const RenderLooks& looks, const std::string& name);
    void UploadFont();
    /// The program for elements with these `ShaderSources::UiFeatures`, built on first use, made current.
    const GlProgram& Use(int features);

    std::map<int, GlProgram> _programs;
    const GlProgram* _current = nullptr;
    unsigned int _vao = 0, _vbo = 0;
    FontAtlas _font;
    unsigned int _fontTexture = 0;
    int _fontVersion = -1;
    int _fontHeight = 0;
    std::unordered_map<std::string, unsigned int> _sprites;
    int _looksVersion = -1;  // the looks the sprites were painted from
    const RenderLooks* _looks = nullptr;
    glm::ivec2 _viewport{1};
    int _elements = 0;
};

}  // namespace Platform
