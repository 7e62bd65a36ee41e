#include "png_writer.h"

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

#include "atomic_file.h"

namespace host {
namespace {

struct PngFailure {
    std::array<char, 200> message{};
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::strncpy(failure->message.data(), message, failure->message.size() - 1);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// The image to encode: one byte a pixel with a palette, or three (RGB).
struct PngImage {
    int width = 0;
    int height = 0;
    const pc::Frame* indexed = nullptr;
    const std::uint32_t* rgb = nullptr;  // 0x00RRGGBB, row-major
};

void fill_rgb_row(const PngImage& image, int row, std::vector<png_byte>& bytes)
{
    const std::uint32_t* source = image.rgb + static_cast<std::ptrdiff_t>(row) * image.width;
    for (int x = 0; x < image.width; ++x) {
        const std::uint32_t pixel = source[x];
        bytes[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(pixel >> 16);
        bytes[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(pixel >> 8);
        bytes[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(pixel);
    }
}

// Everything between setjmp and a possible longjmp back is plain C data or
// made before it, so the jump skips no destructor.
bool encode_png(std::FILE* stream, const PngImage& image, std::vector<png_byte>& row_bytes, PngFailure& failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    if (png == nullptr) {
        std::strncpy(failure.message.data(), "out of memory", failure.message.size() - 1);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        if (failure.message[0] == '\0') {
            std::strncpy(failure.message.data(), "out of memory", failure.message.size() - 1);
        }
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.indexed != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (const pc::Frame* frame = image.indexed) {
        std::array<png_color, 256> palette{};
        for (std::size_t index = 0; index < palette.size(); ++index) {
            palette[index] = {frame->palette[index].red, frame->palette[index].green, frame->palette[index].blue};
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // pHYs counts pixels per unit, the inverse of a pixel's size: a pixel
        // 5 wide and 6 tall packs 6 to a unit across and 5 down.
        png_set_pHYs(png, info, static_cast<png_uint_32>(frame->pixel_aspect_y),
                     static_cast<png_uint_32>(frame->pixel_aspect_x), PNG_RESOLUTION_UNKNOWN);
    }
    png_write_info(png, info);
    for (int row = 0; row < image.height; ++row) {
        if (const pc::Frame* frame = image.indexed) {
            png_write_row(png, frame->pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(frame->width));
        } else {
            fill_rgb_row(image, row, row_bytes);
            png_write_row(png, row_bytes.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void write_png(const std::filesystem::path& path, const PngImage& image, Existing existing)
{
    std::vector<png_byte> row_bytes(static_cast<std::size_t>(image.width) * 3);
    AtomicFile file(path);
    PngFailure failure;
    errno = 0;
    if (!encode_png(file.stream(), image, row_bytes, failure)) {
        if (errno != 0) {
            throw file_error(path, errno);
        }
        throw FileError("cannot write " + path.string() + ": " + failure.message.data());
    }
    file.commit(existing);
}

}  // namespace

void write_indexed_png(const std::filesystem::path& path, const pc::Frame& frame, Existing existing)
{
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        throw FileError("cannot write " + path.string() + ": the frame has no pixels");
    }
    write_png(path, PngImage{frame.width, frame.height, &frame, nullptr}, existing);
}

void write_rgb_png(const std::filesystem::path& path, const RgbImage& image, Existing existing)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw FileError("cannot write " + path.string() + ": the image has no pixels");
    }
    write_png(path, PngImage{image.width, image.height, nullptr, image.pixels.data()}, existing);
}

}  // namespace host
