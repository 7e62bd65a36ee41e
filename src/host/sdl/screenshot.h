#pragma once
// Screenshots from the window: the frame on screen twice, as the adapter
// scanned it out (an indexed PNG whose pHYs gives the pixel shape) and as
// the window shows it (RGB, already 4:3, for viewers that ignore pHYs).
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "host/files/png_writer.h"
#include "pc/frame.h"

namespace host::sdl {

// The desktop's pictures folder: XDG_PICTURES_DIR, else the one named in
// the user-dirs.dirs file of XDG_CONFIG_HOME (or ~/.config); the current
// folder where neither names one. `environment` reads a variable (null when
// unset).
std::filesystem::path pictures_folder(const std::function<const char*(const char*)>& environment);

struct ScreenshotFiles {
    std::filesystem::path adapter;  // cobalt-YYYYMMDD-HHMMSS.png
    std::filesystem::path shown;    // cobalt-YYYYMMDD-HHMMSS-4x3.png
};

// Writes both files into `folder` (created if missing), named for `taken`
// (local time) with -2, -3, ... after the time where a name is taken: no
// file is ever overwritten. Throws FileError.
ScreenshotFiles save_screenshot(const std::filesystem::path& folder, std::time_t taken, const pc::Frame& frame,
                                const files::RgbImage& shown);

class FrameDisplay;

// The screenshot key: saves the frame the window shows into the pictures
// folder and says on standard error where, or why not; a screenshot that
// fails leaves the show going on.
void take_screenshot(const FrameDisplay& display);

}  // namespace host::sdl
