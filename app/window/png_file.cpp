/*
 * Converts between PNG files and in-memory RGBA pictures through stb_image, whose code is compiled
 * here with internal linkage. Writing packs the pixels to RGB first; reading asks for four
 * channels whatever the file holds. Both report failure by throwing.
 */
#include "app/window/png_file.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/core/errors.hpp"

namespace Orchardly {

void WritePng(const std::string& path, const Picture& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        rgb.insert(rgb.end(), {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]});
    // The size tests run before the write because stb takes no buffer length and reads width *
    // height * 3 bytes: a 2x2 picture must give exactly 12.
    if (picture.size.x <= 0 || picture.size.y <= 0 ||
        rgb.size() !=
            static_cast<std::size_t>(picture.size.x) * static_cast<std::size_t>(picture.size.y) * 3 ||
        !stbi_write_png(path.c_str(), picture.size.x, picture.size.y, 3, rgb.data(), picture.size.x * 3))
        throw Platform::InvalidOperationException("Cannot write '" + path + "'");
}

Picture ReadPng(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) throw Platform::InvalidOperationException("Cannot read '" + path + "'");
    Picture picture;
    picture.size = {width, height};
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The buffer belongs to stb, so it goes back once copied.
    stbi_image_free(pixels);
    return picture;
}

}  // namespace Orchardly
