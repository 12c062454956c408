#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/assets/data_asset.hpp"

namespace Platform {

/// A picture for images and icons. The game ships no picture files: the drawing backend
/// draws a sprite from its name (an icon made of simple shapes, or a plain rounded shape
/// for an unknown name). `Size()` is its natural size in reference pixels.
class Sprite : public DataAsset {
public:
    Sprite() = default;
    explicit Sprite(std::string name, glm::vec2 size = {100.0f, 100.0f})
        : _name(std::move(name)), _size(size) {}

    const std::string& Name() const { return _name; }
    glm::vec2 Size() const { return _size; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_name", &Sprite::_name);
        f.Add("_size", &Sprite::_size);
    }

private:
    std::string _name;
    glm::vec2 _size{100.0f, 100.0f};
};

}  // namespace Platform
