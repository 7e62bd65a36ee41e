// The image converter: what it writes for a good image, and how it refuses a
// bad one (one message naming the file and the fault, no output file).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "generated_source.h"
#include "image_conversion.h"
#include "png_fixture.h"
#include "scratch_folder.h"
#include "tool_error.h"

namespace {

// 3x2, the ramp's bounds included: 193 and 255 are allowed.
const std::vector<std::uint8_t> GOOD_INDICES = {0, 193, 255, 200, 0, 254};

tools::ImageConversion conversion_in(const ScratchFolder& scratch, tools::PixelOrder order) {
    tools::ImageConversion conversion;
    conversion.input = scratch / "tiny.png";
    conversion.output = scratch / "tiny_image.cpp";
    conversion.width = 3;
    conversion.height = 2;
    conversion.order = order;
    conversion.name = "tiny_image";
    return conversion;
}

TEST(ImageConversion, WritesRowsInRowMajorOrder) {
    ScratchFolder scratch;
    const auto conversion = conversion_in(scratch, tools::PixelOrder::row_major);
    write_palette_png(conversion.input, 3, 2, GOOD_INDICES);

    tools::convert_image(conversion);

    const std::string source = read_text(conversion.output);
    EXPECT_EQ(initialiser_bytes(source), GOOD_INDICES);
    EXPECT_NE(source.find("FAR_DATA const uint8_t tiny_image_bytes[6] = {"), std::string::npos);
    EXPECT_NE(source.find("const FarImage tiny_image{tiny_image_bytes};"), std::string::npos);
    // Freestanding 16-bit builds compile it too: nothing but the artwork header.
    EXPECT_EQ(source.find("#include"), source.rfind("#include"));
    EXPECT_NE(source.find("#include \"artwork.h\""), std::string::npos);
}

TEST(ImageConversion, WritesColumnsInColumnMajorOrder) {
    ScratchFolder scratch;
    const auto conversion = conversion_in(scratch, tools::PixelOrder::column_major);
    write_palette_png(conversion.input, 3, 2, GOOD_INDICES);

    tools::convert_image(conversion);

    EXPECT_EQ(initialiser_bytes(read_text(conversion.output)),
              (std::vector<std::uint8_t>{0, 200, 193, 0, 255, 254}));
}

struct RejectedImage {
    const char* label;
    std::function<void(const std::filesystem::path&)> write_input;
    const char* problem;  // what the message says after "<file>: "
};

// Test names show the label rather than the bytes of the case.
void PrintTo(const RejectedImage& rejected, std::ostream* out) { *out << rejected.label; }

void write_text(const std::filesystem::path& path) {
    write_bytes(path, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'});
}

void write_truncated_png(const std::filesystem::path& path) {
    write_palette_png(path, 3, 2, GOOD_INDICES);
    std::vector<unsigned char> bytes = read_bytes(path);
    bytes.resize(bytes.size() / 2);
    write_bytes(path, bytes);
}

class ImageConversionRejects : public testing::TestWithParam<RejectedImage> {};

TEST_P(ImageConversionRejects, NamingTheFaultAndLeavingNoOutput) {
    ScratchFolder scratch;
    const auto conversion = conversion_in(scratch, tools::PixelOrder::column_major);
    GetParam().write_input(conversion.input);

    try {
        tools::convert_image(conversion);
        FAIL() << "accepted";
    } catch (const tools::ToolError& error) {
        EXPECT_EQ(std::string(error.what()), conversion.input.string() + ": " + GetParam().problem);
    }
    const std::vector<std::string> inputs_only = std::filesystem::exists(conversion.input)
                                                     ? std::vector<std::string>{"tiny.png"}
                                                     : std::vector<std::string>{};
    EXPECT_EQ(scratch.names(), inputs_only);
}

INSTANTIATE_TEST_SUITE_P(
    BadImages, ImageConversionRejects,
    testing::Values(
        RejectedImage{
            "WrongWidth",
            [](const auto& path) { write_palette_png(path, 4, 2, std::vector<std::uint8_t>(8)); },
            "size 4x2, expected 3x2"},
        RejectedImage{
            "WrongHeight",
            [](const auto& path) { write_palette_png(path, 3, 3, std::vector<std::uint8_t>(9)); },
            "size 3x3, expected 3x2"},
        // The first bad pixel in reading order is named, not the smallest index.
        RejectedImage{"IndexBelowTheRamp",
                      [](const auto& path) {
                          write_palette_png(path, 3, 2, {0, 200, 192, 1, 0, 0});
                      },
                      "pixel (2, 0) has index 192; non-zero indices must lie in 193..255"},
        RejectedImage{"LowIndexOnASecondRow",
                      [](const auto& path) {
                          write_palette_png(path, 3, 2, {0, 193, 254, 255, 0, 7});
                      },
                      "pixel (2, 1) has index 7; non-zero indices must lie in 193..255"},
        RejectedImage{"TrueColour", [](const auto& path) { write_rgb_png(path, 3, 2); },
                      "not an 8-bit palette PNG (colour type 2, bit depth 8)"},
        RejectedImage{"PackedPalette",
                      [](const auto& path) {
                          write_palette_png(path, 3, 2, {0, 1, 2, 3, 4, 5}, 4);
                      },
                      "not an 8-bit palette PNG (colour type 3, bit depth 4)"},
        RejectedImage{"NotAPng", write_text, "not a PNG file"},
        RejectedImage{"Truncated", write_truncated_png, "damaged PNG: Read Error"},
        RejectedImage{"Missing", [](const auto&) {}, "cannot be opened"}),
    [](const testing::TestParamInfo<RejectedImage>& param_info) { return param_info.param.label; });

}  // namespace
