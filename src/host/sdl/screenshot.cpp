#include "host/sdl/screenshot.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "host/sdl/frame_display.h"

namespace host::sdl {
namespace {

// A line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures", the value
// either absolute or under $HOME.
std::optional<std::filesystem::path> pictures_entry(std::string_view line, const char* home)
{
    constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
    if (!line.starts_with(KEY) || line.size() < KEY.size() + 1 || line.back() != '"') {
        return std::nullopt;
    }
    std::string_view value = line.substr(KEY.size(), line.size() - KEY.size() - 1);
    constexpr std::string_view HOME = "$HOME";
    if (value.starts_with(HOME)) {
        if (home == nullptr) {
            return std::nullopt;
        }
        value.remove_prefix(HOME.size());
        return std::filesystem::path(std::string(home) + std::string(value));
    }
    if (!value.starts_with('/')) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::string time_stamp(std::time_t taken)
{
    std::tm local{};
    localtime_r(&taken, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

}  // namespace

std::filesystem::path pictures_folder(const std::function<const char*(const char*)>& environment)
{
    if (const char* folder = environment("XDG_PICTURES_DIR"); folder != nullptr && folder[0] == '/') {
        return folder;
    }
    const char* const home = environment("HOME");
    std::filesystem::path config;
    if (const char* config_home = environment("XDG_CONFIG_HOME"); config_home != nullptr && config_home[0] == '/') {
        config = config_home;
    } else if (home != nullptr && home[0] == '/') {
        config = std::filesystem::path(home) / ".config";
    }
    if (!config.empty()) {
        std::ifstream dirs(config / "user-dirs.dirs");
        std::string line;
        while (std::getline(dirs, line)) {
            if (const auto folder = pictures_entry(line, home)) {
                return *folder;
            }
        }
    }
    return std::filesystem::path(".");
}

ScreenshotFiles save_screenshot(const std::filesystem::path& folder, std::time_t taken, const pc::Frame& frame,
                                const files::RgbImage& shown)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw files::FileError("cannot create the folder " + folder.string() + ": " + error.message());
    }
    const std::string stamp = "cobalt-" + time_stamp(taken);
    for (int attempt = 1;; ++attempt) {
        const std::string base = attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
        const ScreenshotFiles saved{folder / (base + ".png"), folder / (base + "-4x3.png")};
        if (std::filesystem::exists(saved.adapter, error) || std::filesystem::exists(saved.shown, error)) {
            continue;
        }
        files::write_indexed_png(saved.adapter, frame, files::Existing::keep);
        files::write_rgb_png(saved.shown, shown, files::Existing::keep);
        return saved;
    }
}

void take_screenshot(const FrameDisplay& display)
{
    const pc::Frame& frame = display.last_frame();
    if (frame.pixels.empty()) {
        std::fputs("cobalt: no screenshot: nothing has been shown yet\n", stderr);
        return;
    }
    try {
        const std::filesystem::path folder = pictures_folder([](const char* name) { return std::getenv(name); });
        const ScreenshotFiles saved = save_screenshot(folder, std::time(nullptr), frame, display.shown_image());
        std::fprintf(stderr, "cobalt: screenshot saved as %s and %s\n", saved.adapter.c_str(), saved.shown.c_str());
    } catch (const files::FileError& error) {
        std::fprintf(stderr, "cobalt: no screenshot: %s\n", error.what());
    }
}

}  // namespace host::sdl
