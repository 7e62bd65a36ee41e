// write_icons: the program's icon as PNG files for the desktop's icon theme,
// run at build time.
//   write_icons FOLDER SIZE...
// writes FOLDER/SIZExSIZE/apps/cobalt.png for each SIZE (16 and up).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/files/atomic_file.h"
#include "host/files/png_writer.h"
#include "host/icon/icon.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: write_icons FOLDER SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (int argument = 2; argument < argc; ++argument) {
        const std::string_view text = argv[argument];
        int size = 0;
        const auto [end, parse_error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (parse_error != std::errc{} || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "write_icons: \"%s\" is not an icon size (16 to 1024)\n", argv[argument]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path apps = folder / (side + "x" + side) / "apps";
        try {
            std::filesystem::create_directories(apps);
            host::write_rgb_png(apps / "cobalt.png", host::draw_icon(size));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "write_icons: %s\n", error.what());
            return 1;
        }
    }
    return 0;
}
