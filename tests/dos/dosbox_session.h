#pragma once
// One run of DOSBox on a display of its own (Xvfb), driven the way a person
// would: screenshots with Ctrl+F5 and keys through xdotool.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"

namespace dos_check {

// Why the check cannot run on this machine (DOSBox, Xvfb or FFmpeg missing),
// if so.
std::optional<std::string> dosbox_unavailable();

// DOSBox 0.74 aborts when Ctrl+F5 reaches it while its picture has no size
// yet (libpng refuses the empty image): a fault of the emulator, not of the
// program, which a run may meet on a loaded machine and may try again.
class DosboxScreenshotCrash : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* EMPTY_SCREENSHOT_ERROR = "libpng error: Invalid IHDR data";

class DosboxSession {
public:
    // Copies `programs` into a fresh `folder`, mounts it as C: and runs
    // `commands` there, then DOSBox exits. Throws std::runtime_error.
    DosboxSession(const std::filesystem::path& folder,
                  const std::vector<std::filesystem::path>& programs,
                  const std::vector<std::string>& commands);
    ~DosboxSession();
    DosboxSession(const DosboxSession&) = delete;
    DosboxSession& operator=(const DosboxSession&) = delete;

    const std::filesystem::path& drive() const { return drive_; }
    // DOSBox's own screenshot of the next frame it shows: the new PNG's path.
    std::filesystem::path capture_screen();
    // Starts DOSBox's video recording (Ctrl+Alt+F5) of every frame it shows
    // from now until the display mode changes or DOSBox exits: the new
    // file's path, once DOSBox has created it.
    std::filesystem::path start_video_recording();
    // An xdotool key name ("space").
    void press_key(const std::string& key);
    // Waits until a program in DOSBox has written `size` bytes to `name` on C:.
    void wait_for_file(const std::string& name, std::uintmax_t size);
    // Waits for the commands to finish and DOSBox to exit.
    void wait_for_exit();

private:
    std::string xdotool(const std::vector<std::string>& arguments);
    void let_ctrl_alt_f5_through();
    void fail_if_ended(const std::string& waiting_for);

    std::filesystem::path folder_;
    std::filesystem::path drive_;
    std::filesystem::path captures_;
    std::string display_;
    std::string window_;
    std::unique_ptr<ChildProcess> display_server_;
    std::unique_ptr<ChildProcess> dosbox_;
    int xdotool_runs_ = 0;
};

}  // namespace dos_check
