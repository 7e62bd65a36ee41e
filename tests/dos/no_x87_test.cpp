// COBALT.EXE runs on a 386 without a maths coprocessor: no instruction of the
// x87's (escape opcodes D8-DF) or wait for it (9B) lies in its code outside
// the coprocessor's own, the probe and the x87 path, which the linker script
// puts between the symbols x87_code_start and x87_code_end. The code range
// and those symbols come from the linker's map; objdump decodes the code as
// 16-bit code, following the operand and address size prefixes.
#include <algorithm>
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

    bool holds(std::uint64_t offset) const
    {
        return offset >= file_offset && offset < file_offset + bytes;
    }
};

struct ProgramCode {
    CodeRange code;       // all of .text
    CodeRange x87_code;   // from x87_code_start to x87_code_end
};

// The output section line ".text <address> <size> load address <lma>": the
// file is the image laid out from load address 0, so the load address is the
// offset in the file. .text starts at address 0, so a symbol's address in it
// is its distance from the load address.
std::optional<ProgramCode> program_code(const std::filesystem::path& map)
{
    std::ifstream in(map);
    const std::regex text_section(
        R"(^\.text\s+0x[0-9a-fA-F]+\s+0x([0-9a-fA-F]+)\s+load address\s+0x([0-9a-fA-F]+))");
    const std::regex symbol(R"(^\s+0x([0-9a-fA-F]+)\s+(x87_code_start|x87_code_end) = \.)");
    std::optional<CodeRange> code;
    std::optional<std::uint64_t> x87_start;
    std::optional<std::uint64_t> x87_end;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_search(line, match, text_section)) {
            code = CodeRange{std::stoull(match[2], nullptr, 16), std::stoull(match[1], nullptr, 16)};
        } else if (std::regex_search(line, match, symbol)) {
            (match[2] == "x87_code_start" ? x87_start : x87_end) = std::stoull(match[1], nullptr, 16);
        }
    }
    if (!code || !x87_start || !x87_end || *x87_end < *x87_start) {
        return std::nullopt;
    }
    return ProgramCode{*code, {code->file_offset + *x87_start, *x87_end - *x87_start}};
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

std::uint64_t instruction_offset(const std::string& line)
{
    return std::stoull(line, nullptr, 16);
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

struct Findings {
    std::vector<std::string> outside;   // x87 instructions outside the coprocessor's code
    std::vector<std::string> inside;    // and within it
};

Findings x87_findings(const std::filesystem::path& program, const ProgramCode& code)
{
    Findings findings;
    for (const std::string& line : x87_instructions(program, code.code)) {
        (code.x87_code.holds(instruction_offset(line)) ? findings.inside : findings.outside)
            .push_back(line);
    }
    return findings;
}

bool mentions(const std::vector<std::string>& lines, const std::string& mnemonic)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("\t" + mnemonic) != std::string::npos;
    });
}

TEST(DosExecutable, HoldsX87InstructionsOnlyInTheCoprocessorsCode)
{
    const struct {
        std::filesystem::path program;
        std::filesystem::path map;
    } programs[] = {{COBALT_EXE, COBALT_MAP}, {COBALT_INTEGER_EXE, COBALT_INTEGER_MAP}};
    for (const auto& [program, map] : programs) {
        const auto code = program_code(map);
        ASSERT_TRUE(code.has_value()) << "no .text section or x87 code symbols in " << map;
        ASSERT_GT(code->code.bytes, 0U);

        const Findings found = x87_findings(program, *code);
        std::string shown;
        for (std::size_t i = 0; i < found.outside.size() && i < OFFENDERS_SHOWN; ++i) {
            shown += "\n" + found.outside[i];
        }
        EXPECT_TRUE(found.outside.empty())
            << found.outside.size() << " x87 instructions in " << program.filename().string()
            << "'s code outside the coprocessor's, which is " << code->x87_code.bytes
            << " bytes from file offset " << code->x87_code.file_offset << ":" << shown;
        EXPECT_TRUE(mentions(found.inside, "fsin") && mentions(found.inside, "fcos"))
            << "the x87 path is not in " << program.filename().string() << "'s coprocessor code";
    }
}

// The probe, in the program as shipped, is the coprocessor code's too.
TEST(DosExecutable, ProbesForTheCoprocessorInItsOwnCode)
{
    const auto code = program_code(COBALT_MAP);
    ASSERT_TRUE(code.has_value()) << "no .text section or x87 code symbols in " << COBALT_MAP;
    const Findings found = x87_findings(COBALT_EXE, *code);
    EXPECT_TRUE(mentions(found.inside, "fninit") && mentions(found.inside, "fnstsw"));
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
