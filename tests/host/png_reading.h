#pragma once
// PNG files read back for the tests: the header, palette, pHYs and rows.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

namespace host {

struct DecodedPng {
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    std::vector<png_color> palette;
    png_uint_32 pixels_per_unit_x = 0, pixels_per_unit_y = 0;
    int unit = -1;
    std::vector<std::uint8_t> pixels;  // rows one after the other, 1 or 3 bytes a pixel
};

inline DecodedPng read_png(const std::filesystem::path& path)
{
    DecodedPng decoded;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    EXPECT_NE(file, nullptr);
    if (!file) {
        return decoded;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_get_IHDR(png, info, &decoded.width, &decoded.height, &decoded.bit_depth, &decoded.colour_type, nullptr,
                 nullptr, nullptr);
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    decoded.palette.assign(palette, palette + entries);
    png_get_pHYs(png, info, &decoded.pixels_per_unit_x, &decoded.pixels_per_unit_y, &decoded.unit);
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    decoded.pixels.resize(row_bytes * decoded.height);
    for (png_uint_32 row = 0; row < decoded.height; ++row) {
        png_read_row(png, decoded.pixels.data() + std::size_t{row} * row_bytes, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

}  // namespace host
