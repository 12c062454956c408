#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Orchardly {

/// A picture in memory: RGBA, the top row first.
struct Picture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

/// Writes the picture as an opaque PNG (its alpha is dropped); an invalid-operation error
/// "Cannot write '<path>'" on failure.
void WritePng(const std::string& path, const Picture& picture);
/// Reads a PNG as RGBA; an invalid-operation error "Cannot read '<path>'" on failure.
Picture ReadPng(const std::string& path);

}  // namespace Orchardly
