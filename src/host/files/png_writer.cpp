#include "host/files/png_writer.h"

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "host/files/atomic_file.h"

namespace host::files {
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

// What one PNG holds: rows of `bytes_per_pixel` bytes a pixel, with a
// palette (and pixel shape) for indexed images.
struct PngImage {
    int width;
    int height;
    int colour_type;
    std::size_t bytes_per_pixel;
    const std::uint8_t* pixels;
    const std::array<png_color, 256>* palette;
    int aspect_x;
    int aspect_y;
};

// Everything between setjmp and a possible longjmp back is plain C data,
// so the jump skips no destructor.
bool encode_png(std::FILE* stream, const PngImage& image, PngFailure& failure)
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
                 image.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.palette != nullptr) {
        png_set_PLTE(png, info, image.palette->data(), static_cast<int>(image.palette->size()));
    }
    // pHYs counts pixels per unit, the inverse of a pixel's size: a pixel
    // 5 wide and 6 tall packs 6 to a unit across and 5 down.
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.aspect_y), static_cast<png_uint_32>(image.aspect_x),
                 PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    if (image.colour_type == PNG_COLOR_TYPE_RGB) {
        // The pixels come with a fourth byte that the file leaves out, and
        // one filter for every row: libpng's trial of all five per row costs
        // more than the whole compression of a picture of flat panels.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
    }
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * image.bytes_per_pixel;
    for (int row = 0; row < image.height; ++row) {
        png_write_row(png, image.pixels + static_cast<std::size_t>(row) * row_bytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void write_png(const std::filesystem::path& path, const PngImage& image, Existing existing = Existing::replace)
{
    AtomicFile file(path);
    PngFailure failure;
    errno = 0;
    if (!encode_png(file.stream(), image, failure)) {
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
    std::array<png_color, 256> palette{};
    for (std::size_t index = 0; index < palette.size(); ++index) {
        palette[index] = {frame.palette[index].red, frame.palette[index].green, frame.palette[index].blue};
    }
    write_png(path,
              {frame.width, frame.height, PNG_COLOR_TYPE_PALETTE, 1, frame.pixels.data(), &palette,
               frame.pixel_aspect_x, frame.pixel_aspect_y},
              existing);
}

void write_rgb_png(const std::filesystem::path& path, const RgbImage& image, Existing existing)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw FileError("cannot write " + path.string() + ": the image has no pixels");
    }
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    for (std::size_t pixel = 0; pixel < image.pixels.size(); ++pixel) {
        const std::uint32_t colour = image.pixels[pixel];
        rgba[pixel * 4] = static_cast<std::uint8_t>(colour >> 16);
        rgba[pixel * 4 + 1] = static_cast<std::uint8_t>(colour >> 8);
        rgba[pixel * 4 + 2] = static_cast<std::uint8_t>(colour);
    }
    write_png(path, {image.width, image.height, PNG_COLOR_TYPE_RGB, 4, rgba.data(), nullptr, 1, 1}, existing);
}

void write_rgba_png(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw FileError("cannot write " + path.string() + ": the image has no pixels");
    }
    write_png(path, {width, height, PNG_COLOR_TYPE_RGB, 4, rgba.data(), nullptr, 1, 1});
}

}  // namespace host::files
