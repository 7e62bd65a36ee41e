// The band matching on pictures made from the emulated show's own frames:
// each way a QEMU dump can show the show is found, with its frame, and a
// picture no VGA would show through this loop is not.
#include <gtest/gtest.h>

#include "emulated_show.h"

namespace boot_check {
namespace {

// Far enough for a stretch of the animation: plasma, a caption being wiped,
// FRAME in the middle of a caption's column, which only it shows.
constexpr std::uint64_t KEY_FRAME = 700;
constexpr std::uint64_t FRAME = 534;
constexpr std::size_t PLASMA_START = 65 * 320;
constexpr std::size_t PLASMA_END = 140 * 320;

// Frame `newer` with its plasma painted up to `pixels` into it, the rest from `older`.
Picture torn(const EmulatedShow& show, std::uint64_t newer, std::uint64_t older, std::size_t pixels)
{
    Picture picture = show.frame_picture(older);
    const Picture top = show.frame_picture(newer);
    std::copy(top.pixels.begin(), top.pixels.begin() + static_cast<std::ptrdiff_t>(PLASMA_START + pixels),
              picture.pixels.begin());
    return picture;
}

class EmulatedShowMatch : public testing::Test {
protected:
    static void SetUpTestSuite() { show_ = new EmulatedShow(KEY_FRAME); }
    static void TearDownTestSuite() { delete show_; }
    static const EmulatedShow& show() { return *show_; }

private:
    inline static EmulatedShow* show_ = nullptr;
};

TEST_F(EmulatedShowMatch, FindsEachWayADumpShowsAFrame)
{
    const DumpMatch whole = show().match(show().frame_picture(FRAME));
    ASSERT_TRUE(whole.frame);
    EXPECT_EQ(*whole.frame, FRAME);
    EXPECT_EQ(whole.caption_frames, std::vector<std::uint64_t>{FRAME});
    EXPECT_TRUE(whole.logo_equal);

    // Painted half-way over the frame the page held two frames before.
    const DumpMatch painting = show().match(torn(show(), FRAME, FRAME - 2, (PLASMA_END - PLASMA_START) / 2 + 4));
    ASSERT_TRUE(painting.frame);
    EXPECT_TRUE(painting.plasma_torn);
    EXPECT_EQ(*painting.frame, FRAME);

    for (const std::ptrdiff_t turn : {512, -512}) {
        Picture half_written = show().frame_picture(FRAME);
        std::rotate(half_written.pixels.begin(),
                    turn > 0 ? half_written.pixels.end() - turn : half_written.pixels.begin() - turn,
                    half_written.pixels.end());
        const DumpMatch match = show().match(half_written);
        ASSERT_TRUE(match.frame) << "turned by " << turn;
        EXPECT_TRUE(match.start_half_written);
        EXPECT_EQ(*match.frame, FRAME);
    }
}

TEST_F(EmulatedShowMatch, RefusesWhatTheLoopNeverShows)
{
    Picture wrong_pixel = show().frame_picture(FRAME);
    wrong_pixel.pixels[100 * 320 + 160].blue ^= 1;
    EXPECT_FALSE(show().match(wrong_pixel).frame) << "a plasma pixel off by one";

    Picture wrong_logo = show().frame_picture(FRAME);
    wrong_logo.pixels[30 * 320 + 100] = Rgb6{63, 0, 0};
    EXPECT_FALSE(show().match(wrong_logo).logo_equal);

    // Painted over the frame just before: the page on display painted again.
    const DumpMatch same_page = show().match(torn(show(), FRAME, FRAME - 1, (PLASMA_END - PLASMA_START) / 2 + 4));
    EXPECT_FALSE(same_page.frame);

    // A plasma far from its caption, either way: the bands of different frames.
    for (const std::uint64_t plasma_frame : {FRAME - 20, FRAME + 20}) {
        Picture mixed = show().frame_picture(FRAME);
        const Picture other = show().frame_picture(plasma_frame);
        std::copy(other.pixels.begin() + static_cast<std::ptrdiff_t>(PLASMA_START),
                  other.pixels.begin() + static_cast<std::ptrdiff_t>(PLASMA_END),
                  mixed.pixels.begin() + static_cast<std::ptrdiff_t>(PLASMA_START));
        EXPECT_FALSE(show().match(mixed).frame) << "the plasma of frame " << plasma_frame;
    }
}

}  // namespace
}  // namespace boot_check
