// COBALT.EXE runs on a 386 without a maths coprocessor: no instruction in its
// code is one of the x87's (escape opcodes D8-DF) or a wait for it (9B). The
// code range comes from the linker's map; objdump decodes it as 16-bit code,
// following the operand and address size prefixes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "dos_programs.h"

namespace dos_check {
namespace {

constexpr auto OBJDUMP_LIMIT = std::chrono::seconds(60);
constexpr std::size_t OFFENDERS_SHOWN = 8;

struct CodeRange {
    std::uint64_t file_offset = 0;
    std::uint64_t bytes = 0;
};

// The output section line ".text <address> <size> load address <lma>": the
// file is the image laid out from load address 0, so the load address is the
// offset in the file.
std::optional<CodeRange> code_range(const std::filesystem::path& map)
{
    std::ifstream in(map);
    const std::regex text_section(
        R"(^\.text\s+0x[0-9a-fA-F]+\s+0x([0-9a-fA-F]+)\s+load address\s+0x([0-9a-fA-F]+))");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_search(line, match, text_section)) {
            return CodeRange{std::stoull(match[2], nullptr, 16), std::stoull(match[1], nullptr, 16)};
        }
    }
    return std::nullopt;
}

bool is_prefix(unsigned byte)
{
    switch (byte) {
    case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65:   // segment overrides
    case 0x66: case 0x67:                                                // operand, address size
    case 0xF0: case 0xF2: case 0xF3:                                     // lock, repeats
        return true;
    default:
        return false;
    }
}

// An objdump line "  offset:<TAB>bytes<TAB>mnemonic operands": true when the
// instruction's opcode, after its prefixes, belongs to the coprocessor.
bool is_x87_instruction(const std::string& line)
{
    const auto first_tab = line.find('\t');
    if (first_tab == std::string::npos || line.find(':') > first_tab) {
        return false;
    }
    const auto second_tab = line.find('\t', first_tab + 1);
    std::istringstream bytes(line.substr(first_tab + 1, second_tab - first_tab - 1));
    std::string byte_text;
    while (bytes >> byte_text) {
        const auto byte = static_cast<unsigned>(std::stoul(byte_text, nullptr, 16));
        if (!is_prefix(byte)) {
            return (byte >= 0xD8 && byte <= 0xDF) || byte == 0x9B;
        }
    }
    return false;
}

// Every x87 instruction in the code of a DOS program, as objdump prints it.
std::vector<std::string> x87_instructions(const std::filesystem::path& program,
                                          const CodeRange& code)
{
    const std::filesystem::path listing =
        RUNS_FOLDER / (program.stem().string() + "-code.txt");
    std::filesystem::create_directories(RUNS_FOLDER);
    ChildOptions options;
    options.output = listing;
    const std::string text = run_command(
        {COBALT_OBJDUMP, "-D", "-b", "binary", "-m", "i8086", "--insn-width=16",
         "--start-address=" + std::to_string(code.file_offset),
         "--stop-address=" + std::to_string(code.file_offset + code.bytes), program.string()},
        options, OBJDUMP_LIMIT);
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (is_x87_instruction(line)) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(DosExecutable, ContainsNoX87Instruction)
{
    const auto code = code_range(COBALT_MAP);
    ASSERT_TRUE(code.has_value()) << "no .text section in " << COBALT_MAP;
    ASSERT_GT(code->bytes, 0U);

    const std::vector<std::string> found = x87_instructions(COBALT_EXE, *code);
    std::string shown;
    for (std::size_t i = 0; i < found.size() && i < OFFENDERS_SHOWN; ++i) {
        shown += "\n" + found[i];
    }
    EXPECT_TRUE(found.empty()) << found.size() << " x87 instructions in COBALT.EXE's code, "
                               << code->bytes << " bytes from file offset " << code->file_offset
                               << ":" << shown;
}

// The decoding above, on lines objdump prints for 16-bit code: a prefix
// before an escape opcode does not hide it, and an escape byte that is only
// an operand (the ModR/M byte D8 of "mov %ax,%ds") is not one.
TEST(DosExecutable, X87DecodingLooksPastPrefixesOnly)
{
    struct Case {
        const char* line;
        bool x87;
    };
    const Case cases[] = {
        {"   12ed2:\tdb e3                \tfninit", true},
        {"   12ef8:\td8 f1                \tfdiv   %st(1),%st", true},
        {"     4a0:\t66 dd 44 08          \tfldl   0x8(%si)", true},
        {"     4a6:\t26 67 df 2a          \tfildll %es:(%edx)", true},
        {"     4b0:\t9b                   \tfwait", true},
        {"   12ea2:\t8e d8                \tmov    %ax,%ds", false},
        {"      1c:\t66 31 db             \txor    %ebx,%ebx", false},
        {"      22:\t66 e8 fc ff ff ff    \tcalll  0x24", false},
        {"00012ea0 <.data+0x12e80>:", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_x87_instruction(c.line), c.x87) << c.line;
    }
}

}  // namespace
}  // namespace dos_check
