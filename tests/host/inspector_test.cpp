// The inspector against what the adapter scanned out: the show runs once,
// and the frames it scanned out are the reference for the views of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/inspect/inspection_json.h"
#include "host/inspect/inspector_view.h"
#include "host/inspect/page_pictures.h"
#include "host/run/intro_run.h"
#include "pc/frame_activity.h"
#include "pc/inspection.h"
#include "pc/machine.h"

namespace host::inspect {
namespace {

constexpr std::uint64_t KEY_FRAME = 400;
// Frames of the animation: the loop has swapped pages for a second by then.
constexpr std::uint64_t FIRST_ANIMATION_FRAME = 370;
constexpr std::uint64_t ANIMATION_FRAMES = 3;
constexpr int PAGE_BYTES = 16000;
constexpr int BAND_TOP = 65;
constexpr int BAND_BOTTOM = 139;

struct Seen {
    pc::Frame frame;
    pc::Inspection inspection;
};

// Types the key at its frame and keeps the chosen frames with the view of each.
class InspectingSink final : public pc::FrameSink {
public:
    InspectingSink(pc::Machine& machine, pc::ActivityRecorder& recorder) : machine_(machine), recorder_(recorder) {}

    bool keep_every_frame = false;
    std::map<std::uint64_t, Seen> seen;

    bool wants_pixels(std::uint64_t number) override { return keeps(number); }
    void frame_scanned_out(const pc::Frame& frame) override
    {
        if (frame.number == KEY_FRAME) {
            machine_.keys().type({0x39, ' '});
        }
        if (keeps(frame.number)) {
            seen.insert_or_assign(frame.number, Seen{frame, pc::inspect(machine_, recorder_.activity())});
        }
    }

private:
    bool keeps(std::uint64_t number) const
    {
        return keep_every_frame || (number >= FIRST_ANIMATION_FRAME && number < FIRST_ANIMATION_FRAME + ANIMATION_FRAMES);
    }

    pc::Machine& machine_;
    pc::ActivityRecorder& recorder_;
};

// One run of the whole show, the last frames of the end screen included.
class ShowInspection : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pc::VirtualClock clock;
        pc::Machine machine(clock);
        pc::ActivityRecorder recorder(machine.adapter(), clock.now());
        InspectingSink sink(machine, recorder);
        machine.set_frame_sink(&sink);
        machine.set_adapter_observer(&recorder);
        ASSERT_EQ(run::run_intro(machine), run::IntroEnd::finished);
        sink.keep_every_frame = true;
        machine.run_until(machine.adapter().next_retrace() + pc::PS_PER_MS);
        machine.set_adapter_observer(nullptr);
        machine.set_frame_sink(nullptr);
        seen_ = new std::map<std::uint64_t, Seen>(std::move(sink.seen));
    }
    static void TearDownTestSuite() { delete seen_; }

    static const Seen& animation_frame(std::uint64_t index) { return seen_->at(FIRST_ANIMATION_FRAME + index); }
    static const Seen& end_screen() { return seen_->rbegin()->second; }

    static std::map<std::uint64_t, Seen>* seen_;
};

std::map<std::uint64_t, Seen>* ShowInspection::seen_ = nullptr;

pc::Rgb8 view_pixel(const RgbaCanvas& view, int x, int y)
{
    const Rgba pixel = view.pixel(x, y);
    return {pixel.red, pixel.green, pixel.blue};
}

std::uint8_t widen(int component)
{
    return static_cast<std::uint8_t>(component << 2 | component >> 4);
}

TEST_F(ShowInspection, AnimationFramesShowOnePageAndPaintTheOther)
{
    for (std::uint64_t frame_index = 0; frame_index < ANIMATION_FRAMES; ++frame_index) {
        const auto& [frame, inspection] = animation_frame(frame_index);
        SCOPED_TRACE("frame " + std::to_string(frame.number));
        ASSERT_FALSE(inspection.geometry.text_mode);
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 200);

        const nlohmann::json json = nlohmann::json::parse(inspection_json(inspection));
        EXPECT_EQ(json["display_start"], frame.display_start);
        EXPECT_EQ(inspection.shown_page, frame.display_start / PAGE_BYTES);
        // The loop names the page it paints as the next start.
        EXPECT_EQ(json["draw_page"], inspection.start_written);
        EXPECT_NE(inspection.painted_page, inspection.shown_page);
        ASSERT_EQ(json["dac"].size(), 256u);
        for (int entry = 0; entry < 256; ++entry) {
            const auto& rgb = json["dac"][static_cast<std::size_t>(entry)];
            EXPECT_EQ((pc::Rgb8{widen(rgb[0]), widen(rgb[1]), widen(rgb[2])}), frame.palette[static_cast<std::size_t>(entry)])
                << "DAC entry " << entry;
        }

        // The page on display, as the view draws it, is the frame.
        const RgbaCanvas view = render_inspector(inspection);
        const std::optional<ViewBox> box = page_box(inspection, *inspection.shown_page);
        ASSERT_TRUE(box);
        ASSERT_EQ(box->width, 320);
        ASSERT_EQ(box->height, 200);
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const std::uint8_t index = frame.pixels[static_cast<std::size_t>(y * 320 + x)];
                wrong += view_pixel(view, box->x + x, box->y + y) != frame.palette[index];
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the shown page that differ from the frame";

        // The page being painted differs from it in the plasma band only.
        const IndexedPicture shown = decode_page(inspection, *inspection.shown_page);
        const IndexedPicture painted = decode_page(inspection, *inspection.painted_page);
        int band_differences = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const auto at = static_cast<std::size_t>(y * 320 + x);
                if (shown.pixels[at] != painted.pixels[at]) {
                    ASSERT_TRUE(y >= BAND_TOP && y <= BAND_BOTTOM) << "differs outside the band at " << x << "," << y;
                    ++band_differences;
                }
            }
        }
        EXPECT_GT(band_differences, 0);
    }
}

// The registers as the unchained 320x200 mode programs them.
TEST_F(ShowInspection, TheJsonNamesEachRegisterByItsIndex)
{
    const nlohmann::json json = nlohmann::json::parse(inspection_json(animation_frame(0).inspection));
    EXPECT_EQ(json["misc_output"], 0x63);
    EXPECT_EQ(json["sequencer"]["0x02"], 0x0F);  // Map Mask: all planes between the routines
    EXPECT_EQ(json["sequencer"]["0x04"], 0x06);  // chain-4 off
    EXPECT_EQ(json["graphics"]["0x05"], 0x40);
    EXPECT_EQ(json["crtc"]["0x09"], 0x41);
    EXPECT_EQ(json["crtc"]["0x13"], 0x28);  // 40 words a line
    EXPECT_EQ(json["crtc"]["0x14"], 0x00);
    EXPECT_EQ(json["crtc"]["0x17"], 0xE3);
    EXPECT_EQ(json["attribute"]["0x10"], 0x41);
    EXPECT_EQ(json["crtc"].size(), 25u);
    EXPECT_EQ(json["attribute"].size(), 21u);
}

TEST_F(ShowInspection, ThePagePaintedInOneFrameIsShownInTheNext)
{
    for (std::uint64_t index = 0; index + 1 < ANIMATION_FRAMES; ++index) {
        EXPECT_EQ(animation_frame(index).inspection.painted_page, animation_frame(index + 1).inspection.shown_page);
        EXPECT_EQ(animation_frame(index).inspection.start_written, animation_frame(index + 1).frame.display_start);
    }
}

TEST_F(ShowInspection, PlanesReinterleaveToTheirPage)
{
    const pc::Inspection& inspection = animation_frame(0).inspection;
    for (const int page : {0, 1, 3}) {
        const IndexedPicture whole = decode_page(inspection, page);
        for (int plane = 0; plane < 4; ++plane) {
            const IndexedPicture bytes = decode_plane(inspection, page, plane);
            ASSERT_EQ(bytes.width, 80);
            ASSERT_EQ(bytes.height, 200);
            for (int y = 0; y < 200; ++y) {
                for (int column = 0; column < 80; ++column) {
                    ASSERT_EQ(bytes.pixels[static_cast<std::size_t>(y * 80 + column)],
                              whole.pixels[static_cast<std::size_t>(y * 320 + column * 4 + plane)])
                        << "page " << page << " plane " << plane << " at " << column << "," << y;
                }
            }
        }
    }
}

// Where `text`, drawn in the view's font in one colour on whatever was
// there, appears in the view: its inked dots all one colour, none of the
// others that colour. Nothing if it appears nowhere.
std::optional<std::pair<int, int>> find_text(const RgbaCanvas& view, const std::string& text)
{
    const int width = static_cast<int>(text.size()) * RgbaCanvas::GLYPH_WIDTH;
    const int height = RgbaCanvas::GLYPH_HEIGHT;
    RgbaCanvas glyphs(width, height, Rgba{0, 0, 0, 0});
    glyphs.text(0, 0, text, Rgba{255, 255, 255});
    std::vector<std::pair<int, int>> ink;
    std::vector<std::pair<int, int>> paper;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            (glyphs.pixel(x, y).alpha != 0 ? ink : paper).emplace_back(x, y);
        }
    }
    for (int top = 0; top + height <= view.height(); ++top) {
        for (int left = 0; left + width <= view.width(); ++left) {
            const Rgba colour = view.pixel(left + ink[0].first, top + ink[0].second);
            bool found = true;
            for (std::size_t dot = 1; found && dot < ink.size(); ++dot) {
                found = view.pixel(left + ink[dot].first, top + ink[dot].second) == colour;
            }
            for (std::size_t dot = 0; found && dot < paper.size(); ++dot) {
                found = view.pixel(left + paper[dot].first, top + paper[dot].second) != colour;
            }
            if (found) {
                return std::pair{left, top};
            }
        }
    }
    return std::nullopt;
}

// An animation frame as the loop runs it: it waits for the retrace to end,
// writes the start address (high byte, then low), paints the other page
// and waits for the next retrace. The timeline shows the two waits apart,
// and the times written under it are microseconds since the retrace: the
// writes come just after the retrace's two lines of 31.78 us (800 dots at
// 25.175 MHz), and the frame lasts 800 x 449 dots, 14268 us.
TEST_F(ShowInspection, TheTimelineShowsTheFramesWaitsAndTimesInMicroseconds)
{
    const pc::Inspection& inspection = animation_frame(1).inspection;
    const pc::FrameActivity& activity = inspection.activity;
    ASSERT_EQ(activity.waits.size(), 2u);
    ASSERT_EQ(activity.start_writes.size(), 2u);
    EXPECT_LT(activity.waits[0].until, activity.start_writes[0].when);
    EXPECT_LT(activity.start_writes[1].when, activity.waits[1].from);
    EXPECT_EQ(activity.waits[1].until, inspection.time);

    const nlohmann::json json = nlohmann::json::parse(inspection_json(inspection));
    std::vector<std::pair<double, double>> waits_us;
    for (const auto& event : json["timeline"]["events"]) {
        if (event["event"] == "wait") {
            waits_us.emplace_back(event["time_us"].get<double>(), event["until_us"].get<double>());
        }
    }
    ASSERT_EQ(waits_us.size(), 2u) << "the JSON's waits";
    const double began_us = json["timeline"]["begin_us"].get<double>();
    EXPECT_NEAR(waits_us[0].second - began_us, 2 * 31.78, 1.0) << "the first wait ends with the retrace";
    EXPECT_NEAR(waits_us[1].second - began_us, 14268.1, 0.5) << "the second wait ends the frame";

    const RgbaCanvas view = render_inspector(inspection);
    // The waits' bars, in the waits' grey: two apart along the lane (a line
    // of a pixel or two, the end of the enlarged part, may cross a bar).
    constexpr Rgba WAIT_GREY{150, 150, 160};
    constexpr int CROSSING_LINE = 2;
    int most_bars = 0;
    for (int y = 0; y < view.height(); ++y) {
        int bars = 0;
        int last_grey = -1;
        for (int x = 0; x < view.width(); ++x) {
            if (view.pixel(x, y) == WAIT_GREY) {
                bars += last_grey < 0 || x - last_grey > CROSSING_LINE + 1 ? 1 : 0;
                last_grey = x;
            }
        }
        most_bars = std::max(most_bars, bars);
    }
    EXPECT_EQ(most_bars, 2) << "wait bars side by side on the timeline";

    const auto written_at_us = [&](std::size_t write) {
        // To the nearest microsecond, a million picoseconds.
        return static_cast<int>(std::lround(static_cast<double>(activity.start_writes[write].when - activity.began) / 1e6));
    };
    const int high_at = written_at_us(0);
    const int low_at = written_at_us(1);
    EXPECT_GE(high_at, 64);
    EXPECT_LT(low_at, 100);
    char starts[96];
    std::snprintf(starts, sizeof starts, "at 0 us, 0Ch=%02Xh at %d, 0Dh=%02Xh at %d", activity.start_writes[0].value,
                  high_at, activity.start_writes[1].value, low_at);
    EXPECT_TRUE(find_text(view, starts)) << "under the timeline: ..." << starts;
    EXPECT_TRUE(find_text(view, "RETRACE TO RETRACE: 14268 us")) << "the heading";
}

// The text page is the frame itself, 9th column and cursor included, and
// the view draws its cells' first 8 dots.
TEST_F(ShowInspection, TheEndScreenShowsItsTextPage)
{
    const auto& [frame, inspection] = end_screen();
    ASSERT_TRUE(inspection.geometry.text_mode);
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 400);
    EXPECT_EQ(inspection.shown_page, 0);
    const IndexedPicture page = decode_page(inspection, 0);
    ASSERT_EQ(page.width, 720);
    ASSERT_EQ(page.height, 400);
    EXPECT_EQ(page.pixels, frame.pixels);

    const RgbaCanvas view = render_inspector(inspection);
    const std::optional<ViewBox> box = page_box(inspection, 0);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->width, 640);
    ASSERT_EQ(box->height, 400);
    int wrong = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint8_t index = frame.pixels[static_cast<std::size_t>(y * 720 + x / 8 * 9 + x % 8)];
            wrong += view_pixel(view, box->x + x, box->y + y) != frame.palette[index];
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace host::inspect
