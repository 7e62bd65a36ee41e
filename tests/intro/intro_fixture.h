#pragma once
// The intro's routines running on an emulated PC with a virtual clock, and
// shorthands for reading back what they did to the adapter.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "effects/caption_wipe.h"
#include "machine.h"
#include "pc/host_bindings.h"
#include "vga/display.h"
#include "vga/mode_setup.h"

namespace intro_testing {

// Keeps every frame's metadata and palette, and the pixels of those frames
// that `keep_pixels` asks for; can type a key as a given frame is scanned out.
class ShowRecorder : public pc::FrameSink {
public:
    struct Shot {
        pc::Frame frame;   // pixels only when kept
    };
    std::function<bool(std::uint64_t)> keep_pixels = [](std::uint64_t) { return false; };
    std::function<void(const pc::Frame&)> on_frame = [](const pc::Frame&) {};
    std::vector<Shot> shots;

    bool wants_pixels(std::uint64_t number) override { return keep_pixels(number); }
    void frame_scanned_out(const pc::Frame& frame) override
    {
        shots.push_back({frame});
        if (!keep_pixels(frame.number)) {
            shots.back().frame.pixels.clear();
        }
        on_frame(frame);
    }
};

inline constexpr pc::BiosKey SPACE_KEY{0x39, ' '};

class IntroTest : public ::testing::Test {
protected:
    IntroTest()
    {
        machine.set_frame_sink(&recorder);
        pc::bind_machine(&machine);
        start_caption_wipe();
    }
    ~IntroTest() override { pc::bind_machine(nullptr); }

    void enter_mode_0() { ASSERT_EQ(set_unchained_mode(0), MODE_SET); }

    std::uint8_t plane_byte(int plane, std::uint32_t offset) const
    {
        return machine.adapter().memory().plane_byte(plane, static_cast<std::uint16_t>(offset));
    }
    // Pixel (x, y) of page p in the 320x200 unchained mode.
    std::uint8_t pixel(int page, int x, int y) const
    {
        return plane_byte(x & 3, static_cast<std::uint32_t>(page * PAGE_BYTES + y * LINE_BYTES + x / 4));
    }
    std::uint8_t map_mask() const { return machine.adapter().sequencer().map_mask(); }
    std::uint8_t crtc(int index) const { return machine.adapter().crtc().reg(index); }
    pc::DacEntry dac(int index) const { return machine.adapter().dac().entry(index); }

    pc::VirtualClock clock;
    pc::Machine machine{clock};
    ShowRecorder recorder;
};

}  // namespace intro_testing
