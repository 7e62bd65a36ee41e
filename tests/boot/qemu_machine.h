#pragma once
// A PC in QEMU booted from a floppy image: its standard VGA with the retrace
// timed from the CRTC's totals, no display, QEMU's monitor protocol (QMP) on
// a socket for screen dumps, memory, keys and the clock, and the first serial
// port in a file. The processor counts instructions (-icount), so emulated
// time follows the program, not the load on the host. QEMU can trace the
// writes to the VGA's ports into a file, from when the test asks.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "dac_greys.h"
#include "picture.h"

namespace boot_check {

using dos_check::Clock;
using dos_check::Picture;

// Why QEMU cannot run here, if it cannot.
std::optional<std::string> qemu_unavailable();

// The 80 x 25 text screen as the BIOS keeps it: page 0 of text memory, the
// cursor of page 0 and the video mode from the BIOS data area.
struct TextScreen {
    std::vector<std::uint8_t> cells;   // character and attribute, row by row
    int cursor_row = 0;
    int cursor_column = 0;
    int video_mode = 0;

    // Row `row`'s characters, trailing blanks dropped.
    std::string line(int row) const;
};

class QemuMachine {
public:
    // Boots `image`; `folder` (emptied) holds the serial output, the dumps
    // and QEMU's own messages.
    QemuMachine(const std::filesystem::path& image, const std::filesystem::path& folder);
    ~QemuMachine();
    QemuMachine(const QemuMachine&) = delete;
    QemuMachine& operator=(const QemuMachine&) = delete;

    // Runs a QMP command and returns its "return"; throws on an error.
    nlohmann::json command(const std::string& name, const nlohmann::json& arguments = nlohmann::json::object());

    // The screen as QEMU draws it now, saved as `name`.png in the folder.
    Picture screen(const std::string& name);
    TextScreen text_screen();
    void press_key(const std::string& qcode);
    void pause();
    void resume();
    // The emulated clock (the real-time clock on QEMU's virtual clock) in
    // whole seconds.
    int clock_seconds();
    // Starts tracing the program's writes to the VGA's ports.
    void record_adapter_writes();
    // The writes traced since record_adapter_writes(), up to now.
    std::vector<PortWrite> adapter_writes() const;

    // What the machine has written to its serial port so far.
    std::string serial_output() const;
    // Waits until the serial output holds `text` and the rest of its line;
    // false after `limit`.
    bool wait_for_serial(const std::string& text, std::chrono::milliseconds limit) const;
    // Waits until QEMU ends (the machine reset under -no-reboot); false after `limit`.
    bool wait_for_exit(std::chrono::milliseconds limit);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::vector<std::uint8_t> physical_memory(std::uint32_t address, std::uint32_t bytes);
    std::string read_reply_line();

    std::filesystem::path folder_;
    std::optional<dos_check::ChildProcess> qemu_;
    int socket_ = -1;
    std::string pending_;
    std::uintmax_t writes_from_ = 0;   // where the trace file stood when recording began
};

}  // namespace boot_check
