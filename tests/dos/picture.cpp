#include "picture.h"

#include <algorithm>
#include <stdexcept>

#include <png.h>

#include "pc/frame.h"

namespace dos_check {
namespace {

constexpr int COMPONENT_SHIFT = 2;   // 8-bit widened components back to 6 bits

Rgb6 narrowed(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return {static_cast<std::uint8_t>(red >> COMPONENT_SHIFT),
            static_cast<std::uint8_t>(green >> COMPONENT_SHIFT),
            static_cast<std::uint8_t>(blue >> COMPONENT_SHIFT)};
}

std::optional<Picture> halved_columns(const Picture& picture)
{
    Picture half{picture.width / 2, picture.height, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            if (picture.at(2 * x, y) != picture.at(2 * x + 1, y)) {
                return std::nullopt;
            }
            half.pixels.push_back(picture.at(2 * x, y));
        }
    }
    return half;
}

std::optional<Picture> halved_rows(const Picture& picture)
{
    Picture half{picture.width, picture.height / 2, {}};
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, 2 * y) != picture.at(x, 2 * y + 1)) {
                return std::nullopt;
            }
            half.pixels.push_back(picture.at(x, 2 * y));
        }
    }
    return half;
}

}  // namespace

Picture read_png_picture(const std::filesystem::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        throw std::runtime_error("cannot read " + file.string() + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + file.string() + ": " + image.message);
    }
    return picture_of_rgb(static_cast<int>(image.width), static_cast<int>(image.height), rgb);
}

Picture picture_of_rgb(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    Picture picture{width, height, {}};
    picture.pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        picture.pixels.push_back(narrowed(rgb[i], rgb[i + 1], rgb[i + 2]));
    }
    return picture;
}

Picture picture_of_frame(const pc::Frame& frame)
{
    Picture picture{frame.width, frame.height, {}};
    picture.pixels.reserve(frame.pixels.size());
    for (const std::uint8_t index : frame.pixels) {
        const pc::Rgb8& colour = frame.palette[index];
        picture.pixels.push_back(narrowed(colour.red, colour.green, colour.blue));
    }
    return picture;
}

std::optional<Picture> undo_doubling(const Picture& picture, int width, int height)
{
    std::optional<Picture> result = picture;
    if (result->width == 2 * width) {
        result = halved_columns(*result);
    }
    if (result && result->height == 2 * height) {
        result = halved_rows(*result);
    }
    if (!result || result->width != width || result->height != height) {
        return std::nullopt;
    }
    return result;
}

std::size_t count_differences(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height) {
        return std::max(a.pixels.size(), b.pixels.size());
    }
    std::size_t differences = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        differences += a.pixels[i] == b.pixels[i] ? 0u : 1u;
    }
    return differences;
}

}  // namespace dos_check
