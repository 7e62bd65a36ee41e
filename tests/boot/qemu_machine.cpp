/*
 * Runs a floppy image in a QEMU child process and lets a test drive and watch it. Control goes
 * over a QMP socket, where each command is one line of JSON and waits for its own reply. Larger
 * results come back through files in the machine's folder: screen dumps, memory dumps, the serial
 * output and the trace of port writes. The constructor must connect and negotiate before other
 * commands work, and recording must be switched on before port writes can be read back.
 */
#include "qemu_machine.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace boot_check {
namespace {

constexpr const char* QEMU = "qemu-system-i386";
// 64 ns an instruction: a frame's work fits well in a 14.3 ms frame, and
// emulated time runs ahead of the host's, so the show is over sooner.
constexpr const char* INSTRUCTION_CLOCK = "shift=6,sleep=off";
constexpr auto CONNECT_LIMIT = std::chrono::seconds(10);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);
// Colour text memory: 80 x 25 cells of two bytes, the character and then its attribute, 4000 bytes
// in all.
constexpr std::uint32_t TEXT_MEMORY = 0xB8000;
constexpr std::uint32_t TEXT_BYTES = 80 * 25 * 2;
constexpr std::uint32_t BIOS_VIDEO_MODE = 0x449;
constexpr std::uint32_t BIOS_CURSOR_PAGE_0 = 0x450;   // column, then row
// QEMU's trace event for each byte written to a VGA port (its lines are read
// with the event's name written out), and the file its log goes to.
constexpr const char* PORT_WRITE_EVENT = "vga_std_write_io";
constexpr const char* PORT_WRITE_LOG = "adapter-writes.log";

// Binary, as memory dumps pass through here too. A file that cannot be opened gives an empty
// string, so error messages built from the log still get thrown.
std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> qemu_unavailable()
{
    if (!dos_check::find_on_path(QEMU)) {
        return std::string(QEMU) + " is not installed (Debian package qemu-system-x86)";
    }
    return std::nullopt;
}

// The cell at row 1, column 2 starts at byte (80 + 2) * 2 = 164; the attribute after it is
// skipped. Trailing spaces are cut, and a blank row gives an empty string because npos + 1 is 0. A
// row off the screen throws from at().
std::string TextScreen::line(int row) const
{
    std::string text;
    for (int column = 0; column < 80; ++column) {
        text += static_cast<char>(cells.at(static_cast<std::size_t>((row * 80 + column) * 2)));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

QemuMachine::QemuMachine(const std::filesystem::path& image, const std::filesystem::path& folder)
    : folder_(folder)
{
    // The folder's old contents are deleted, so it must hold nothing worth keeping. Logs of an
    // earlier run can then not be taken for this one's.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path socket_path = folder_ / "qmp.socket";
    // The guest starts without waiting for the socket to be connected. Its floppy is read-only, so
    // a run cannot change the image, and with -no-reboot a guest reset ends QEMU instead of
    // booting again. The RTC follows emulated time from midnight, not the host's clock.
    qemu_.emplace(
        std::vector<std::string>{
            QEMU, "-display", "none", "-vga", "std,retrace=precise", "-net", "none",
            "-drive", "file=" + image.string() + ",format=raw,if=floppy,readonly=on", "-boot", "a",
            "-serial", "file:" + (folder_ / "serial.txt").string(),
            "-qmp", "unix:" + socket_path.string() + ",server=on,wait=off",
            "-icount", INSTRUCTION_CLOCK, "-rtc", "clock=vm,base=2000-01-01T00:00:00", "-no-reboot",
            "-trace", std::string("enable=") + PORT_WRITE_EVENT, "-D", (folder_ / PORT_WRITE_LOG).string()},
        dos_check::ChildOptions{{}, folder_ / "qemu.log", -1});

    const auto deadline = Clock::now() + CONNECT_LIMIT;
    while (true) {
        // QEMU creates its socket some time after it starts, so early connects fail and are
        // repeated. Each try takes a new socket, as one whose connect failed cannot portably be
        // used again.
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() adds no terminator; the zeroed address and the byte held back supply it.
        socket_path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            break;
        }
        close(socket_);
        socket_ = -1;
        if (!qemu_->running() || Clock::now() > deadline) {
            throw std::runtime_error("QEMU did not start: " + read_file(folder_ / "qemu.log"));
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    read_reply_line();   // the greeting
    // QMP accepts no other command until this one has been answered.
    command("qmp_capabilities");
    // Traced from the start, as QEMU logs its trace only when asked to on
    // its command line; quiet until a test records.
    command("trace-event-set-state", {{"name", PORT_WRITE_EVENT}, {"enable", false}});
}

QemuMachine::~QemuMachine()
{
    if (socket_ >= 0) {
        close(socket_);
    }
}

// One read may bring part of a line or several lines. Whatever follows the first newline stays in
// pending_ for the next call, so no reply is lost.
std::string QemuMachine::read_reply_line()
{
    while (true) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[65536];
        const ssize_t got = read(socket_, buffer, sizeof buffer);
        if (got <= 0) {
            throw std::runtime_error("QEMU closed its monitor: " + read_file(folder_ / "qemu.log"));
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

nlohmann::json QemuMachine::command(const std::string& name, const nlohmann::json& arguments)
{
    const std::string request = nlohmann::json{{"execute", name}, {"arguments", arguments}}.dump() + "\n";
    // Without SIGPIPE: a QEMU that has gone is an error to report, not the
    // end of the test program.
    if (send(socket_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        throw std::runtime_error("cannot send " + name + " to QEMU, which has ended: " +
                                 read_file(folder_ / "qemu.log"));
    }
    // QEMU also sends events on this socket, at any time. They hold neither "return" nor "error"
    // and are passed over until the command's reply arrives.
    while (true) {
        const nlohmann::json reply = nlohmann::json::parse(read_reply_line());
        if (reply.contains("return")) {
            return reply["return"];
        }
        if (reply.contains("error")) {
            throw std::runtime_error("QEMU refused " + name + ": " + reply["error"].dump());
        }
    }
}

Picture QemuMachine::screen(const std::string& name)
{
    const std::filesystem::path file = folder_ / (name + ".png");
    command("screendump", {{"filename", file.string()}, {"format", "png"}});
    return dos_check::read_png_picture(file);
}

// QEMU writes the bytes to a file that each call reuses, so they are copied out before the next
// call replaces them.
std::vector<std::uint8_t> QemuMachine::physical_memory(std::uint32_t address, std::uint32_t bytes)
{
    const std::filesystem::path file = folder_ / "memory.bin";
    command("pmemsave", {{"val", address}, {"size", bytes}, {"filename", file.string()}});
    const std::string content = read_file(file);
    return {content.begin(), content.end()};
}

// Cells, mode and cursor come from three separate commands. A running guest can change the screen
// between them; pause first if they must agree.
TextScreen QemuMachine::text_screen()
{
    TextScreen screen;
    screen.cells = physical_memory(TEXT_MEMORY, TEXT_BYTES);
    const std::vector<std::uint8_t> mode = physical_memory(BIOS_VIDEO_MODE, 1);
    const std::vector<std::uint8_t> cursor = physical_memory(BIOS_CURSOR_PAGE_0, 2);
    screen.video_mode = mode.at(0);
    screen.cursor_column = cursor.at(0);
    screen.cursor_row = cursor.at(1);
    return screen;
}

void QemuMachine::press_key(const std::string& qcode)
{
    command("send-key", {{"keys", nlohmann::json::array({{{"type", "qcode"}, {"data", qcode}}})}});
}

void QemuMachine::pause()
{
    command("stop");
}

void QemuMachine::resume()
{
    command("cont");
}

// Seconds since the guest's midnight: 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3723. The date is
// ignored, so the count falls back to 0 at the next midnight.
int QemuMachine::clock_seconds()
{
    const nlohmann::json time = command("qom-get", {{"path", "/machine"}, {"property", "rtc-time"}});
    return (time["tm_hour"].get<int>() * 60 + time["tm_min"].get<int>()) * 60 + time["tm_sec"].get<int>();
}

void QemuMachine::record_adapter_writes()
{
    const std::filesystem::path log = folder_ / PORT_WRITE_LOG;
    // The log's size is taken before tracing is enabled, so the first write recorded lies past the
    // mark. Calling this again moves the mark, and adapter_writes() then leaves out what came
    // before.
    writes_from_ = std::filesystem::exists(log) ? std::filesystem::file_size(log) : 0;
    command("trace-event-set-state", {{"name", PORT_WRITE_EVENT}, {"enable", true}});
}

std::vector<PortWrite> QemuMachine::adapter_writes() const
{
    std::ifstream in(folder_ / PORT_WRITE_LOG);
    in.seekg(static_cast<std::streamoff>(writes_from_));
    std::vector<PortWrite> writes;
    std::string line;
    while (std::getline(in, line)) {
        unsigned port = 0;
        unsigned value = 0;
        // A line such as "vga_std_write_io addr 0x3c8, val 0x5" gives port 0x3C8 and value 5.
        // Lines of any other form do not yield both numbers and are skipped.
        if (std::sscanf(line.c_str(), "vga_std_write_io addr 0x%x, val 0x%x", &port, &value) == 2) {
            writes.push_back({static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value)});
        }
    }
    return writes;
}

std::string QemuMachine::serial_output() const
{
    return read_file(folder_ / "serial.txt");
}

bool QemuMachine::wait_for_serial(const std::string& text, std::chrono::milliseconds limit) const
{
    const auto deadline = Clock::now() + limit;
    // Up to the end of its line, as the file can be read between the line's bytes.
    const auto line_holds_text = [&] {
        const std::string output = serial_output();
        const std::size_t found = output.find(text);
        return found != std::string::npos && output.find('\n', found) != std::string::npos;
    };
    // The text is looked for before the deadline is checked, so even a limit of zero finds output
    // that is already there. Each round reads the whole file again, including text from before the
    // call.
    while (!line_holds_text()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return true;
}

// Takes a duration from now, where the child process wants a point in time.
bool QemuMachine::wait_for_exit(std::chrono::milliseconds limit)
{
    return qemu_->wait_until(Clock::now() + limit);
}

}  // namespace boot_check
