#include "dosbox_session.h"

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "dosbox_config.h"

namespace dos_check {
namespace {

// Generous for a loaded machine: DOSBox then runs its emulated time slower,
// and every wait of the check is on emulated events.
constexpr auto WAIT_LIMIT = std::chrono::seconds(90);
constexpr auto TOOL_LIMIT = std::chrono::seconds(30);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(50);
// DOSBox drops keys that arrive while it is still starting up; Ctrl+F5 goes
// again when no screenshot has come this long after it.
constexpr auto SCREENSHOT_PATIENCE = std::chrono::seconds(5);

std::set<std::filesystem::path> files_in(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.insert(entry.path());
    }
    return files;
}

// A PNG is complete once its last chunk, IEND, is in the file.
bool png_complete(const std::filesystem::path& file)
{
    constexpr std::array<char, 8> IEND_TRAILER = {'I', 'E', 'N', 'D', '\xAE', 'B', '`', '\x82'};
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() < static_cast<std::streamoff>(IEND_TRAILER.size())) {
        return false;
    }
    in.seekg(-static_cast<std::streamoff>(IEND_TRAILER.size()), std::ios::end);
    std::array<char, 8> tail{};
    in.read(tail.data(), tail.size());
    return tail == IEND_TRAILER;
}

// Xvfb chooses a free display itself and names it on the descriptor given.
std::string start_display_server(std::unique_ptr<ChildProcess>& server,
                                 const std::filesystem::path& log)
{
    std::array<int, 2> pipe_ends{};
    if (pipe(pipe_ends.data()) != 0) {
        throw std::runtime_error("cannot create a pipe for Xvfb");
    }
    ChildOptions options;
    options.output = log;
    options.pass_as_fd_3 = pipe_ends[1];
    try {
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24",
                                     "-nolisten", "tcp", "-noreset"},
            options);
    } catch (...) {
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        throw;
    }
    close(pipe_ends[1]);
    std::string number;
    char c;
    while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipe_ends[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start; see " + log.string());
    }
    return ":" + number;
}

}  // namespace

std::optional<std::string> dosbox_unavailable()
{
    for (const char* program : {"dosbox", "Xvfb", "xkbcomp", "xdotool", "ffmpeg", "ffprobe"}) {
        if (!find_on_path(program)) {
            return std::string(program) + " is not installed (Debian packages dosbox, xvfb, "
                                          "x11-xkb-utils, xdotool and ffmpeg)";
        }
    }
    return std::nullopt;
}

DosboxSession::DosboxSession(const std::filesystem::path& folder,
                             const std::vector<std::filesystem::path>& programs,
                             const std::vector<std::string>& commands)
    : folder_(folder), drive_(folder / "drive"), captures_(folder / "captures")
{
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(drive_);
    std::filesystem::create_directories(captures_);
    for (const std::filesystem::path& program : programs) {
        std::filesystem::copy_file(program, drive_ / program.filename());
    }
    const std::filesystem::path config = folder_ / "dosbox.conf";
    std::ofstream(config) << dosbox_config_text({drive_, captures_, commands});

    display_ = start_display_server(display_server_, folder_ / "xvfb.log");
    let_ctrl_alt_f5_through();
    ChildOptions options;
    options.output = folder_ / "dosbox.log";
    // HOME keeps DOSBox away from the user's own configuration folder.
    options.environment = {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy",
                           "HOME=" + folder_.string()};
    dosbox_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dosbox", "-conf", DOSBOX_BASE_CONFIG.string(), "-conf",
                                 config.string(), "-noconsole"}, options);

    const std::string found = xdotool({"search", "--sync", "--name", "DOSBox"});
    window_ = found.substr(0, found.find('\n'));
    // Keys go where the pointer is: there is no window manager to give focus.
    xdotool({"mousemove", "--window", window_, "10", "10"});
}

DosboxSession::~DosboxSession()
{
    dosbox_.reset();
    display_server_.reset();
}

std::string DosboxSession::xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildOptions options;
    options.environment = {"DISPLAY=" + display_};
    options.output = folder_ / ("xdotool-" + std::to_string(++xdotool_runs_) + ".log");
    return run_command(command, options, TOOL_LIMIT);
}

// The X server's keymap makes Ctrl+Alt+F5 a switch to console 5, which the
// server acts on itself, so DOSBox never sees its video recording key: that
// level of the key gets its plain F5 back.
void DosboxSession::let_ctrl_alt_f5_through()
{
    const std::filesystem::path keymap_file = folder_ / "keymap.xkb";
    ChildOptions options;
    options.output = folder_ / "xkbcomp.log";
    run_command({"xkbcomp", "-xkb", display_, keymap_file.string()}, options, TOOL_LIMIT);
    std::stringstream text;
    text << std::ifstream(keymap_file).rdbuf();
    std::string keymap = text.str();
    const std::string console_switch = "XF86Switch_VT_5";
    const std::size_t key = keymap.find("key <FK05>");
    const std::size_t level = keymap.find(console_switch, key == std::string::npos ? 0 : key);
    if (key == std::string::npos || level == std::string::npos) {
        return;
    }
    keymap.replace(level, console_switch.size(), "F5");
    std::ofstream(keymap_file) << keymap;
    run_command({"xkbcomp", "-w", "0", keymap_file.string(), display_}, options, TOOL_LIMIT);
}

void DosboxSession::fail_if_ended(const std::string& waiting_for)
{
    if (dosbox_->running()) {
        return;
    }
    const std::filesystem::path log = folder_ / "dosbox.log";
    const std::string message =
        "DOSBox ended while waiting for " + waiting_for + "; see " + log.string();
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find(EMPTY_SCREENSHOT_ERROR) != std::string::npos) {
        throw DosboxScreenshotCrash(message + " (a screenshot of an empty picture)");
    }
    throw std::runtime_error(message);
}

std::filesystem::path DosboxSession::capture_screen()
{
    const std::set<std::filesystem::path> before = files_in(captures_);
    const auto deadline = Clock::now() + WAIT_LIMIT;
    auto next_request = Clock::now();
    while (Clock::now() < deadline) {
        if (Clock::now() >= next_request) {
            xdotool({"key", "ctrl+F5"});
            next_request = Clock::now() + SCREENSHOT_PATIENCE;
        }
        for (const std::filesystem::path& file : files_in(captures_)) {
            if (!before.contains(file) && png_complete(file)) {
                return file;
            }
        }
        fail_if_ended("a screenshot");
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    throw std::runtime_error("DOSBox wrote no screenshot after Ctrl+F5");
}

std::filesystem::path DosboxSession::start_video_recording()
{
    const std::set<std::filesystem::path> before = files_in(captures_);
    // Sent once: a second press would end the recording.
    xdotool({"key", "ctrl+alt+F5"});
    const auto deadline = Clock::now() + WAIT_LIMIT;
    while (Clock::now() < deadline) {
        for (const std::filesystem::path& file : files_in(captures_)) {
            if (!before.contains(file) && file.extension() == ".avi") {
                return file;
            }
        }
        fail_if_ended("a video recording");
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    throw std::runtime_error("DOSBox started no video recording after Ctrl+Alt+F5");
}

void DosboxSession::press_key(const std::string& key)
{
    xdotool({"key", key});
}

void DosboxSession::wait_for_file(const std::string& name, std::uintmax_t size)
{
    const std::filesystem::path file = drive_ / name;
    const auto deadline = Clock::now() + WAIT_LIMIT;
    while (Clock::now() < deadline) {
        std::error_code error;
        if (std::filesystem::file_size(file, error) == size && !error) {
            return;
        }
        fail_if_ended(name);
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    throw std::runtime_error("no " + name + " from DOSBox");
}

void DosboxSession::wait_for_exit()
{
    if (!dosbox_->wait_until(Clock::now() + WAIT_LIMIT)) {
        throw std::runtime_error("DOSBox did not exit after its commands");
    }
}

}  // namespace dos_check
