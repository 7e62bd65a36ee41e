// The whole show on the virtual clock, from the start screen to the end
// screen, judged by the frames the adapter scanned out.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "art/artwork.h"
#include "effects/caption_wipe.h"
#include "effects/plasma.h"
#include "intro_fixture.h"
#include "plasma_reference.h"
#include "sequence/intro.h"

namespace intro_testing {
namespace {

constexpr pc::Rgb8 WHITE{255, 255, 255};
constexpr pc::Rgb8 BLACK{0, 0, 0};

int frame_index_in_loop() { return caption_phase * 320 + caption_column; }

class ShowTest : public IntroTest {
protected:
    // Frames scanned out during the animation, by loop iteration: the i-th
    // retrace the loop waits for scans out a frame while caption_column == i.
    std::map<int, pc::Frame> animation_frames;
    std::vector<pc::Frame> all_frames;   // metadata and palette only

    void play(std::function<void(const pc::Frame&, int)> on_frame, std::function<bool(int)> keep)
    {
        recorder.keep_pixels = [](std::uint64_t) { return true; };
        recorder.on_frame = [&, on_frame, keep](const pc::Frame& frame) {
            const int i = frame_index_in_loop();
            if (i > 0 && keep(i) && !frame.text_mode) {
                animation_frames[i] = frame;
            }
            pc::Frame meta = frame;
            meta.pixels.clear();
            if (!frame.text_mode && all_frames_pixels_wanted(frame)) {
                meta.pixels = frame.pixels;
            }
            all_frames.push_back(std::move(meta));
            on_frame(frame, i);
        };
        play_intro();
        // The program has ended; the display goes on showing the end screen.
        machine.run_until(clock.now() + 3 * 15 * pc::PS_PER_MS);
        recorder.shots.clear();
    }
    // Keeps the pixels of the lit frames before the animation has painted
    // anything: the loop's first frame comes before its first band.
    bool all_frames_pixels_wanted(const pc::Frame& frame) const
    {
        return frame.palette[254] != BLACK && frame_index_in_loop() <= 1;
    }

    void expect_end_screen()
    {
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                const auto offset = static_cast<std::uint16_t>((row * 80 + column) * 2);
                const std::uint8_t character = machine.memory_load8(0xB800, offset);
                const std::uint8_t attribute = machine.memory_load8(0xB800, static_cast<std::uint16_t>(offset + 1));
                if (row < 23) {
                    ASSERT_EQ(character, end_screen_cells[offset]) << row << "," << column;
                    ASSERT_EQ(attribute, end_screen_cells[offset + 1]) << row << "," << column;
                } else {
                    ASSERT_EQ(character, ' ') << row << "," << column;
                    ASSERT_EQ(attribute, 0x07) << row << "," << column;
                }
            }
        }
        EXPECT_EQ(machine.bios_mode(), 0x03);
        EXPECT_EQ(machine.cursor_row(), 23);
        EXPECT_EQ(machine.cursor_column(), 0);
    }

    static std::uint8_t at(const pc::Frame& frame, int x, int y)
    {
        return frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
    }
};

TEST_F(ShowTest, PlaysFromLogoThroughAnimationFlashAndFadeToTheEndScreen)
{
    const int key_at_iteration = 330;
    bool typed = false;
    play([&](const pc::Frame&, int i) {
             if (i == key_at_iteration && !typed) {
                 machine.keys().type(SPACE_KEY);
                 typed = true;
             }
         },
         [](int i) { return (i >= 1 && i <= 12) || (i >= 318 && i <= 324); });
    pc::bind_machine(&machine);
    expect_end_screen();
    EXPECT_TRUE(machine.keys().empty());

    // The logo stands at the top from the first frame the intro palette
    // colours; the band is still black (the captions have begun below it).
    const auto first_lit = std::find_if(all_frames.begin(), all_frames.end(), [](const pc::Frame& f) {
        return !f.text_mode && f.palette[254] != BLACK;
    });
    ASSERT_NE(first_lit, all_frames.end());
    ASSERT_FALSE(first_lit->pixels.empty());
    for (int y = 0; y < 142; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t expected = y < 60 ? logo_image[static_cast<std::uint16_t>(y * 320 + x)] : 0;
            ASSERT_EQ(at(*first_lit, x, y), expected) << x << "," << y;
        }
    }

    // Frame i of the loop shows the page painted two iterations before, and
    // the i caption columns stored so far.
    for (const auto& [i, frame] : animation_frames) {
        if (i < 3) {
            continue;
        }
        EXPECT_EQ(frame.display_start, i % 2 == 1 ? 16000 : 0) << i;
        // Painted in iteration n = i - 2, with the phases 50 - n and 90 + n.
        const auto phase_a = static_cast<std::uint8_t>(50 - (i - 2));
        const auto phase_b = static_cast<std::uint8_t>(90 + (i - 2));
        for (int y = PLASMA_FIRST_ROW; y <= PLASMA_LAST_ROW; ++y) {
            for (int x = 0; x < 320; ++x) {
                ASSERT_EQ(at(frame, x, y), plasma_colour(y, x / 4, phase_a, phase_b))
                    << "frame " << i << " at " << x << "," << y;
            }
        }
        for (int x = 0; x < 320; ++x) {
            // Phase 0 draws caption_a; phase 1 erases it from the left again.
            const bool drawn = i <= 320 ? x < i : x >= i - 320;
            for (int y = 142; y < 200; ++y) {
                const std::uint8_t expected = drawn ? caption_a[static_cast<std::uint16_t>(x * 61 + y - 142)] : 0;
                ASSERT_EQ(at(frame, x, y), expected) << "frame " << i << " at " << x << "," << y;
            }
        }
    }

    // After the last animation frame: a flash up to white (which the fade
    // takes over at once, so no frame catches the last step), a fade down to
    // black, then text mode.
    const auto last_animation = std::find_if(all_frames.rbegin(), all_frames.rend(), [](const pc::Frame& f) {
        return !f.text_mode && f.palette[0] == BLACK && f.palette[254] != BLACK;
    });
    ASSERT_NE(last_animation, all_frames.rend());
    auto frame = last_animation.base();
    int flash_frames = 0;
    for (; frame + 1 != all_frames.end() && (frame + 1)->palette[0].red >= frame->palette[0].red; ++frame) {
        ASSERT_FALSE(frame->text_mode);
        ASSERT_EQ(frame->palette[0].red, frame->palette[0].blue);   // grey: entry 0 had no blue
        ++flash_frames;
    }
    EXPECT_GE(frame->palette[0].red, 247);
    EXPECT_GE(flash_frames, 5);
    EXPECT_LE(flash_frames, 12);
    for (auto previous = frame++; frame != all_frames.end() && !frame->text_mode; previous = frame++) {
        ASSERT_LE(frame->palette[0].red, previous->palette[0].red);
    }
    ASSERT_NE(frame, all_frames.end());
    EXPECT_EQ((frame - 1)->palette[0], BLACK);
    EXPECT_TRUE(frame->text_mode);
    RecordProperty("flash_frames", flash_frames);
}

// The page plays the show again in the same program, whose captions are
// static state: the second show starts the cycle where the first did.
TEST_F(ShowTest, ASecondShowStartsTheCaptionCycleAgain)
{
    bool typed = false;
    play([&](const pc::Frame&, int i) {
             if (i == 330 && !typed) {
                 machine.keys().type(SPACE_KEY);
                 typed = true;
             }
         },
         [](int) { return false; });
    ASSERT_GT(frame_index_in_loop(), 0) << "the first show ran no frame of its loop";
    machine.keys().type(SPACE_KEY);   // waiting as the second show's loop starts
    play([](const pc::Frame&, int) {}, [](int) { return false; });
    EXPECT_EQ(caption_phase, 0);
    EXPECT_EQ(caption_column, 0);
    EXPECT_EQ(caption_src, 0);
}

TEST_F(ShowTest, AKeyBeforeTheAnimationSkipsItAndOnlyOneKeyIsConsumed)
{
    play([&](const pc::Frame& frame, int) {
             if (frame.number == 5) {
                 for (int k = 0; k < 3; ++k) {
                     machine.keys().type(SPACE_KEY);
                 }
             }
         },
         [](int) { return false; });
    pc::bind_machine(&machine);
    expect_end_screen();
    EXPECT_EQ(machine.keys().size(), 2);
    EXPECT_EQ(caption_column, 0);
    for (const pc::Frame& f : all_frames) {
        if (!f.pixels.empty()) {
            for (int y = 60; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    ASSERT_EQ(at(f, x, y), 0) << "frame " << f.number << " at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace intro_testing
