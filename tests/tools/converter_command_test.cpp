// The converters as the build runs them: exit status and what reaches stderr.
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "png_fixture.h"
#include "scratch_folder.h"

namespace {

// The exit status, or -1 if the command could not be started or did not exit normally, with stdout
// and stderr together.
struct CommandResult {
    int status;
    std::string output;
};

CommandResult run(const std::string& command) {
    // A pipe opened for reading carries stdout only, so the shell joins stderr to it.
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::string output;
    char buffer[256];
    // Reads to the end before closing, so the command can finish writing. A line longer than 255
    // characters arrives in pieces that are joined again here.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    // The exit code means something only after a normal exit; a command ended by a signal has
    // none.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Keeps the shell from splitting or expanding the path, which must not contain a single quote
// itself.
std::string quoted(const std::filesystem::path& path)
{
    std::string result = "'";
    result += path.string();
    result += '\'';
    return result;
}

// The size goes in unquoted, because it holds several options that the shell has to separate.
std::string image_command(const ScratchFolder& scratch, const std::string& size) {
    return std::string(IMAGE_TO_CPP) + " --input " + quoted(scratch / "in.png") + " --output " +
           quoted(scratch / "out.cpp") + " " + size + " --order column-major --name caption";
}

TEST(ConverterCommand, ImageSucceedsQuietly) {
    ScratchFolder scratch;
    write_palette_png(scratch / "in.png", 2, 1, {0, 210});

    const CommandResult result = run(image_command(scratch, "--width 2 --height 1"));

    EXPECT_EQ(result.status, 0);
    // Both streams are captured, so this rules out progress messages as well as warnings.
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(std::filesystem::exists(scratch / "out.cpp"));
}

TEST(ConverterCommand, ImageFailureIsOneLineAndNoFile) {
    ScratchFolder scratch;
    write_palette_png(scratch / "in.png", 2, 1, {0, 210});

    // The picture is 2x1, so asking for height 2 makes the size check fail.
    const CommandResult result = run(image_command(scratch, "--width 2 --height 2"));

    EXPECT_EQ(result.status, 1);
    // Comparing the whole output, final newline included, proves that the message is a single
    // line.
    EXPECT_EQ(result.output,
              "image_to_cpp: " + (scratch / "in.png").string() + ": size 2x1, expected 2x2\n");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"in.png"});
}

TEST(ConverterCommand, CellsFailureIsOneLineAndNoFile) {
    ScratchFolder scratch;
    // 100 bytes is far from the 3840 needed, so the length is what gets reported.
    write_bytes(scratch / "screen.bin", std::vector<unsigned char>(100, 0x07));

    const CommandResult result =
        run(std::string(CELLS_TO_CPP) + " --input " + quoted(scratch / "screen.bin") +
            " --output " + quoted(scratch / "out.cpp") + " --name end_screen_cells");

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "cells_to_cpp: " + (scratch / "screen.bin").string() +
                                 ": 100 bytes, expected 3840 (80x24 cells of character and "
                                 "attribute)\n");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"screen.bin"});
}

// The commands have, in turn, an unknown order, a width that is not a number and no --name. Only a
// non-zero status and some message are required, not a particular wording.
TEST(ConverterCommand, BadOptionsAreRefused) {
    ScratchFolder scratch;
    const std::vector<std::string> commands = {
        std::string(IMAGE_TO_CPP) +
            " --input x.png --output y.cpp --width 2 --height 1 "
            "--order diagonal --name caption",
        std::string(IMAGE_TO_CPP) +
            " --input x.png --output y.cpp --width two --height 1 "
            "--order row-major --name caption",
        std::string(CELLS_TO_CPP) + " --input x.bin --output y.cpp"};
    for (const std::string& command : commands) {
        const CommandResult result = run(command);
        EXPECT_NE(result.status, 0) << command;
        EXPECT_NE(result.output, "") << command;
    }
}

}  // namespace
