#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/data_asset.hpp"
#include "platform/core/color.hpp"

namespace Platform {

/// One named float parameter of a material ("_Depth").
struct MaterialFloat {
    std::string name;
    float value = 0.0f;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("name", &MaterialFloat::name);
        f.Add("value", &MaterialFloat::value);
    }
};

/// One named colour parameter of a material ("_Color").
struct MaterialColor {
    std::string name;
    Platform::Color value;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("name", &MaterialColor::name);
        f.Add("value", &MaterialColor::value);
    }
};

/// How a surface looks: a shader name and its named parameters. The main colour is the colour
/// parameter "_Color" (white until set); its alpha is the material's alpha, which fades
/// whatever uses the material. Authored materials are data assets shared by every renderer
/// that names them; a renderer's own copy comes from `Renderer::Material()`.
///
///     Platform::Material& liquid = surface.Material();   // this renderer's own copy
///     liquid.SetFloat("_Depth", 0.02f);
///     liquid.SetColor("_Color", success);
///     character.Material().SetAlpha(0.0f);               // the colour stays, alpha fades
class Material : public DataAsset {
public:
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kStandardShader = "Standard";

    Material() = default;
    explicit Material(std::string shader) : _shader(std::move(shader)) {}

    /// A new, unshared material with the same shader and parameters (no asset identifier).
    std::unique_ptr<Material> Clone() const;

    /// Makes `shader` a name authored materials may give (the layer that adds its effect to
    /// the renderer's looks registers its name with its types); "Standard" always is.
    static void RegisterShader(std::string shader);
    static bool IsRegisteredShader(std::string_view shader);

    /// The shader the renderer draws it with ("Standard", "Liquid", ...).
    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    /// The main colour ("_Color").
    Platform::Color Color() const { return GetColor(kMainColor); }
    void SetColor(const Platform::Color& color) { SetColor(kMainColor, color); }
    /// The main colour's alpha: 0 invisible, 1 opaque.
    float Alpha() const { return Color().a; }
    /// Changes only the alpha, keeping red, green and blue.
    void SetAlpha(float alpha);

    /// A float parameter; 0 when the material has none of that name.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    /// A colour parameter; opaque white when the material has none of that name.
    Platform::Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Platform::Color& color);
    bool HasColor(std::string_view name) const;

    const std::vector<MaterialFloat>& Floats() const { return _floats; }
    const std::vector<MaterialColor>& Colors() const { return _colors; }

    /// An authored material names a registered shader (a misspelt one would draw as plain),
    /// and each of its parameters once, by a name.
    void Validate() override;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_shader", &Material::_shader);
        f.Add("_floats", &Material::_floats);
        f.Add("_colors", &Material::_colors);
    }

private:
    std::string _shader = kStandardShader;
    std::vector<MaterialFloat> _floats;
    std::vector<MaterialColor> _colors;
};

}  // namespace Platform
