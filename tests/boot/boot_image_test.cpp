// cobalt.img as the build leaves it: a 1.44 MB FAT12 floppy that boots, on
// which mtools finds COBALT.EXE with the build's bytes and the README.
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "child_process.h"
#include "qemu_suite.h"
#include "required_tools.h"
#include "scratch_folder.h"

namespace boot_check {
namespace {

using namespace std::chrono_literals;

std::string file_text(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BootImage : public testing::Test {
protected:
    void SetUp() override
    {
        if (!dos_check::find_on_path("mdir") || !dos_check::find_on_path("mcopy")) {
            if (missing_tools_may_skip()) {
                GTEST_SKIP() << "mtools is not installed (Debian package mtools)";
            }
            FAIL() << "mtools is not installed; the test command installs it";
        }
    }

    std::string mtools(const std::vector<std::string>& command)
    {
        return dos_check::run_command(command, {{}, scratch / "mtools.log", -1}, 10s);
    }

    ScratchFolder scratch;
};

TEST_F(BootImage, IsABootableFat12FloppyOfOnePointFourFourMegabytes)
{
    const std::string image = file_text(BOOT_IMAGE);
    ASSERT_EQ(image.size(), 1'474'560u);
    EXPECT_EQ(image.substr(510, 2), "\x55\xAA") << "no boot signature";
    EXPECT_EQ(image.substr(54, 8), "FAT12   ");
    EXPECT_EQ(static_cast<unsigned char>(image[21]), 0xF0) << "not the media byte of a 1.44 MB floppy";
}

TEST_F(BootImage, MdirListsCobaltExeWithTheBuildsBytes)
{
    const std::string listing = mtools({"mdir", "-i", BOOT_IMAGE.string(), "::"});
    const std::string size = std::to_string(std::filesystem::file_size(COBALT_EXE));
    EXPECT_TRUE(std::regex_search(listing, std::regex("COBALT +EXE +" + size + " "))) << listing;
    EXPECT_TRUE(std::regex_search(listing, std::regex("README +TXT "))) << listing;
    EXPECT_TRUE(std::regex_search(listing, std::regex(" 2 files "))) << listing;

    mtools({"mcopy", "-i", BOOT_IMAGE.string(), "::COBALT.EXE", (scratch / "COBALT.EXE").string()});
    EXPECT_TRUE(file_text(scratch / "COBALT.EXE") == file_text(COBALT_EXE))
        << "COBALT.EXE on the image is not the build's";
    mtools({"mcopy", "-i", BOOT_IMAGE.string(), "::README.TXT", (scratch / "README.TXT").string()});
    EXPECT_EQ(file_text(scratch / "README.TXT").substr(0, 18), "COBALT BOOT DISK\r\n")
        << "README.TXT is not DOS text";
}

}  // namespace
}  // namespace boot_check
