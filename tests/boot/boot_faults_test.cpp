// Boot images made to have a fault, each booted once in QEMU: each fault is
// one line on the screen (and the serial port), then the PC waits for a key.
// Among them the loader's own probe, a program with relocations and segments
// of its own, which checks how it was loaded and then asks for a DOS service
// the disk lacks.
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

#include <gtest/gtest.h>

#include "qemu_suite.h"

namespace boot_check {
namespace {

using namespace std::chrono_literals;

constexpr auto FAULT_LIMIT = 60s;
constexpr auto MTOOLS_LIMIT = 10s;
// Short of the last sector's end, so that its clusters are all there and
// only the size says it is cut off.
constexpr std::size_t BYTES_CUT_OFF = 100;
constexpr std::size_t MIN_PARAGRAPHS_OFFSET = 0x0A;   // in the MZ header

struct FaultCase {
    std::string name;
    // Changes the copy of cobalt.img at the path it is given.
    std::function<void(const std::filesystem::path& image, const std::filesystem::path& folder)> make;
    std::string expected_line;
    std::string expected_serial;   // besides the line
};

struct FaultRun {
    std::string name;
    std::string expected_line;
    std::string expected_serial;
    TextScreen screen;
    std::string serial;
};

void mtools(const std::vector<std::string>& command, const std::filesystem::path& folder)
{
    dos_check::run_command(command, {{}, folder / "mtools.log", -1}, MTOOLS_LIMIT);
}

void replace_program(const std::filesystem::path& image, const std::filesystem::path& program,
                     const std::filesystem::path& folder)
{
    mtools({"mcopy", "-o", "-i", image.string(), program.string(), "::COBALT.EXE"}, folder);
}

std::vector<char> program_bytes()
{
    std::ifstream in(COBALT_EXE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    return {bytes.begin(), bytes.end()};
}

void write_bytes(const std::filesystem::path& file, const std::vector<char>& bytes)
{
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<FaultCase> fault_cases()
{
    const std::uintmax_t program_size = std::filesystem::file_size(COBALT_EXE);
    // The loader reads the file to 64 KiB; the header then asks for 1 MiB
    // less one paragraph past the load image.
    const std::uintmax_t needed_bytes = 65536 + (program_size + 15) / 16 * 16 + 0xFFFF * 16;
    const std::uintmax_t needed_kib = (needed_bytes + 1023) / 1024;
    return {
        {"missing",
         [](const auto& image, const auto& folder) {
             mtools({"mdel", "-i", image.string(), "::COBALT.EXE"}, folder);
         },
         "Cobalt: COBALT.EXE is not on this disk.", ""},
        {"truncated",
         [](const auto& image, const auto& folder) {
             std::vector<char> bytes = program_bytes();
             bytes.resize(bytes.size() - BYTES_CUT_OFF);
             write_bytes(folder / "COBALT.EXE", bytes);
             replace_program(image, folder / "COBALT.EXE", folder);
         },
         "Cobalt: COBALT.EXE is truncated: " + std::to_string(program_size - BYTES_CUT_OFF) + " bytes of the " +
             std::to_string(program_size) + " its header gives.",
         ""},
        {"not-mz",
         [](const auto& image, const auto& folder) {
             std::vector<char> bytes = program_bytes();
             bytes[0] = 'X';
             bytes[1] = 'X';
             write_bytes(folder / "COBALT.EXE", bytes);
             replace_program(image, folder / "COBALT.EXE", folder);
         },
         "Cobalt: COBALT.EXE is not an MZ executable.", ""},
        {"text-file",
         [](const auto& image, const auto& folder) {
             std::ofstream(folder / "COBALT.EXE") << "echo This is a batch file, not a program.\r\n";
             replace_program(image, folder / "COBALT.EXE", folder);
         },
         "Cobalt: COBALT.EXE is not an MZ executable.", ""},
        {"too-little-memory",
         [](const auto& image, const auto& folder) {
             std::vector<char> bytes = program_bytes();
             bytes[MIN_PARAGRAPHS_OFFSET] = '\xFF';
             bytes[MIN_PARAGRAPHS_OFFSET + 1] = '\xFF';
             write_bytes(folder / "COBALT.EXE", bytes);
             replace_program(image, folder / "COBALT.EXE", folder);
         },
         "Cobalt: COBALT.EXE needs " + std::to_string(needed_kib) + " KiB of memory; this PC has 639 KiB.", ""},
        {"unsupported-service",
         [](const auto& image, const auto& folder) { replace_program(image, PROBE_EXE, folder); },
         "Cobalt: COBALT.EXE asked for DOS service 30h, which the boot disk lacks.",
         "probe: loaded as DOS loads a program\r\n"},
    };
}

FaultRun boot_with_fault(const FaultCase& fault)
{
    const std::filesystem::path folder = RUNS_FOLDER / ("fault-" + fault.name);
    const std::filesystem::path image_folder = folder.string() + "-image";
    std::filesystem::remove_all(image_folder);
    std::filesystem::create_directories(image_folder);
    const std::filesystem::path image = image_folder / "cobalt.img";
    std::filesystem::copy_file(BOOT_IMAGE, image);
    std::filesystem::permissions(image, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    fault.make(image, image_folder);

    QemuMachine qemu(image, folder);
    if (!qemu.wait_for_serial("Cobalt: a key restarts the PC.", FAULT_LIMIT)) {
        throw std::runtime_error(fault.name + ": the loader never stopped; serial: " + qemu.serial_output());
    }
    FaultRun run{fault.name, fault.expected_line, fault.expected_serial, qemu.text_screen(), qemu.serial_output()};
    qemu.screen("screen");
    return run;
}

std::vector<FaultRun> run_faults()
{
    std::vector<std::future<FaultRun>> started;
    for (const FaultCase& fault : fault_cases()) {
        started.push_back(std::async(std::launch::async, boot_with_fault, fault));
    }
    std::vector<FaultRun> runs;
    for (auto& run : started) {
        runs.push_back(run.get());
    }
    return runs;
}

class BootFaults : public QemuSuite<std::vector<FaultRun>, run_faults> {};

TEST_F(BootFaults, EachFaultIsOneLineOnTheScreen)
{
    for (const FaultRun& fault : run()) {
        SCOPED_TRACE(fault.name);
        int last_line = -1;
        int matching = 0;
        for (int row = 0; row < 25; ++row) {
            if (!fault.screen.line(row).empty()) {
                last_line = row;
            }
            matching += fault.screen.line(row) == fault.expected_line ? 1 : 0;
        }
        ASSERT_GE(last_line, 0) << "the screen is blank";
        EXPECT_EQ(fault.screen.line(last_line), fault.expected_line);
        EXPECT_EQ(matching, 1);
        EXPECT_NE(fault.serial.find(fault.expected_serial + fault.expected_line + "\r\n"), std::string::npos)
            << fault.serial;
        EXPECT_EQ(fault.serial.find("Cobalt: starting"), fault.expected_serial.empty() ? std::string::npos : 0u)
            << fault.serial;
    }
}

}  // namespace
}  // namespace boot_check
