// The cells converter: 80x24 character/attribute pairs in, the same bytes out,
// and refusals that name the file and the first bad cell.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cells_conversion.h"
#include "file_bytes.h"
#include "generated_source.h"
#include "scratch_folder.h"
#include "tool_error.h"

namespace {

// The attributes the converter must accept. The bad cases below use 0x4F, 0x00, 0x87 and 0x0F,
// none of which is listed.
const std::vector<unsigned char> END_SCREEN_ATTRIBUTES = {0x01, 0x05, 0x07, 0x08, 0x09, 0x0D, 0x10,
                                                          0x18, 0x19, 0x50, 0x55, 0x59, 0x5D};

// Every attribute of the table, under changing characters.
std::vector<unsigned char> good_screen() {
    std::vector<unsigned char> cells;
    // The 48 characters and 13 attributes have no common factor, so a pairing recurs only after
    // 624 cells. Cell 50 gets character 0xB2 and attribute 0x59.
    for (std::size_t cell = 0; cell < 80 * 24; ++cell) {
        cells.push_back(static_cast<unsigned char>(0xB0 + cell % 48));
        cells.push_back(END_SCREEN_ATTRIBUTES[cell % END_SCREEN_ATTRIBUTES.size()]);
    }
    return cells;
}

std::vector<unsigned char> with_attribute(std::size_t line, std::size_t column,
                                          unsigned char attribute) {
    std::vector<unsigned char> cells = good_screen();
    cells[(line * 80 + column) * 2 + 1] = attribute;
    return cells;
}

// Only names the paths; each test writes the input itself.
tools::CellsConversion conversion_in(const ScratchFolder& scratch) {
    return {scratch / "end_screen.bin", scratch / "end_screen_cells.cpp",
            "end_screen_cells"};
}

TEST(CellsConversion, KeepsEveryByte) {
    ScratchFolder scratch;
    const auto conversion = conversion_in(scratch);
    write_bytes(conversion.input, good_screen());

    tools::convert_cells(conversion);

    const std::string source = read_text(conversion.output);
    const std::vector<unsigned char> expected = good_screen();
    EXPECT_EQ(initialiser_bytes(source),
              std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_NE(source.find("const uint8_t end_screen_cells[3840] = {"), std::string::npos);
    // Equal first and last positions mean that there is no second include.
    EXPECT_EQ(source.find("#include"), source.rfind("#include"));
}

struct RejectedCells {
    const char* label;
    std::vector<unsigned char> cells;
    // What must follow the input's path and ": " in the message.
    const char* problem;
};

// Test names show the label rather than the bytes of the case.
void PrintTo(const RejectedCells& rejected, std::ostream* out) { *out << rejected.label; }

class CellsConversionRejects : public testing::TestWithParam<RejectedCells> {};

// Each case must throw a ToolError with exactly the expected text, and the folder must then hold
// nothing but the input.
TEST_P(CellsConversionRejects, NamingTheFaultAndLeavingNoOutput) {
    ScratchFolder scratch;
    const auto conversion = conversion_in(scratch);
    write_bytes(conversion.input, GetParam().cells);

    try {
        tools::convert_cells(conversion);
        // Reached only when the conversion did not throw; FAIL records the failure and returns.
        FAIL() << "accepted";
    } catch (const tools::ToolError& error) {
        // The message has no program name in front; that appears only in the command's output.
        EXPECT_EQ(std::string(error.what()), conversion.input.string() + ": " + GetParam().problem);
    }
    // The full listing would also reveal a partial or temporary file, not just the output.
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"end_screen.bin"});
}

// Cuts the screen short or pads it with 0x07; 4000 bytes is one 160-byte line more than the 24
// expected.
std::vector<unsigned char> resized(std::size_t size) {
    std::vector<unsigned char> cells = good_screen();
    cells.resize(size, 0x07);
    return cells;
}

std::vector<unsigned char> two_bad_cells() {
    std::vector<unsigned char> cells = with_attribute(3, 17, 0x4F);
    cells[(20 * 80 + 2) * 2 + 1] = 0x00;
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    BadScreens, CellsConversionRejects,
    testing::Values(
        RejectedCells{"OneByteShort", resized(3839),
                      "3839 bytes, expected 3840 (80x24 cells of character and attribute)"},
        RejectedCells{"A25thLine", resized(4000),
                      "4000 bytes, expected 3840 (80x24 cells of character and attribute)"},
        RejectedCells{
            "Empty", {}, "0 bytes, expected 3840 (80x24 cells of character and attribute)"},
        RejectedCells{"FirstOfTwoBadCells", two_bad_cells(),
                      "cell at line 3, column 17 (from 0) has attribute 0x4F, not one of the "
                      "end screen's colours"},
        RejectedCells{"Blinking", with_attribute(0, 0, 0x87),
                      "cell at line 0, column 0 (from 0) has attribute 0x87, not one of the "
                      "end screen's colours"},
        RejectedCells{"LastCell", with_attribute(23, 79, 0x0F),
                      "cell at line 23, column 79 (from 0) has attribute 0x0F, not one of the "
                      "end screen's colours"}),
    [](const testing::TestParamInfo<RejectedCells>& param_info) { return param_info.param.label; });

TEST(CellsConversion, ReportsAnOutputThatCannotBeWritten) {
    ScratchFolder scratch;
    auto conversion = conversion_in(scratch);
    write_bytes(conversion.input, good_screen());
    // The folder exists but this subfolder does not, and the input is good, so the only thing left
    // to fail is opening the output.
    conversion.output = scratch / "missing-directory" / "end_screen_cells.cpp";

    try {
        tools::convert_cells(conversion);
        FAIL() << "wrote into a missing directory";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + conversion.output.string() + ": No such file or directory");
    }
}

}  // namespace
