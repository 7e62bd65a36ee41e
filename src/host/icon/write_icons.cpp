// write_icons: the program's icon, cut from the show's logo frame at build
// time (icon_drawing.h).
//   write_icons FOLDER SOURCE SIZE...
// writes FOLDER/SIZExSIZE/apps/cobalt.png for each SIZE (16 and up), for the
// desktop's icon theme, and SOURCE, the C++ of icon_pictures.h.
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/files/png_writer.h"
#include "host/icon/icon_drawing.h"
#include "host/icon/icon_pictures.h"

namespace {

std::string picture_definition(const char* name, const host::files::RgbImage& icon)
{
    std::string text = "const std::array<std::uint32_t, " + std::to_string(icon.pixels.size()) + "> " + name + " = {";
    for (std::size_t pixel = 0; pixel < icon.pixels.size(); ++pixel) {
        std::array<char, 16> value{};
        std::snprintf(value.data(), value.size(), "0x%06" PRIX32 ",", icon.pixels[pixel]);
        text += pixel % 8 == 0 ? "\n    " : " ";
        text += value.data();
    }
    return text + "\n};\n";
}

void write_pictures_source(const std::filesystem::path& path, const host::files::RgbImage& logo_frame)
{
    host::files::AtomicFile file(path);
    file.write("// Written by write_icons at build time.\n#include \"host/icon/icon_pictures.h\"\n\nnamespace host::icon {\n\n");
    file.write(picture_definition("WINDOW_ICON", host::icon::draw_icon(logo_frame, host::icon::WINDOW_ICON_SIZE)));
    file.write(picture_definition("PAGE_ICON", host::icon::draw_icon(logo_frame, host::icon::PAGE_ICON_SIZE)));
    file.write("\n}  // namespace host::icon\n");
    file.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: write_icons FOLDER SOURCE SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<int> sizes;
    for (int argument = 3; argument < argc; ++argument) {
        const std::string_view text = argv[argument];
        int size = 0;
        const auto [end, parse_error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (parse_error != std::errc{} || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "write_icons: \"%s\" is not an icon size (16 to 1024)\n", argv[argument]);
            return 2;
        }
        sizes.push_back(size);
    }
    try {
        const host::files::RgbImage logo_frame = host::icon::scan_out_show_frame(host::icon::LOGO_FRAME);
        for (const int size : sizes) {
            const std::string side = std::to_string(size);
            const std::filesystem::path apps = folder / (side + "x" + side) / "apps";
            std::filesystem::create_directories(apps);
            host::files::write_rgb_png(apps / "cobalt.png", host::icon::draw_icon(logo_frame, size));
        }
        write_pictures_source(argv[2], logo_frame);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_icons: %s\n", error.what());
        return 1;
    }
    return 0;
}
