#include "host/icon/icon_drawing.h"

#include <stdexcept>
#include <utility>

#include "host/run/intro_run.h"
#include "host/scaling/packed_colours.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace host::icon {
namespace {

class FrameKeeper final : public pc::FrameSink {
public:
    FrameKeeper(pc::Machine& machine, std::uint64_t number) : machine_(machine), number_(number) {}
    bool wants_pixels(std::uint64_t number) override { return number == number_; }
    void frame_scanned_out(const pc::Frame& frame) override
    {
        if (frame.number == number_) {
            kept_ = frame;
            machine_.request_power_off();
        }
    }
    const pc::Frame& kept() const { return kept_; }

private:
    pc::Machine& machine_;
    std::uint64_t number_;
    pc::Frame kept_;
};

}  // namespace

files::RgbImage scan_out_show_frame(std::uint64_t number)
{
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    FrameKeeper keeper(machine, number);
    machine.set_frame_sink(&keeper);
    run::run_intro(machine);
    const pc::Frame& frame = keeper.kept();
    if (frame.number != number) {
        throw std::runtime_error("the show ended before frame " + std::to_string(number));
    }
    const std::array<std::uint32_t, 256> colours = scaling::packed_colours(frame);
    files::RgbImage image{frame.width, frame.height, std::vector<std::uint32_t>(frame.pixels.size())};
    for (std::size_t pixel = 0; pixel < frame.pixels.size(); ++pixel) {
        image.pixels[pixel] = colours[frame.pixels[pixel]];
    }
    return image;
}

}  // namespace host::icon
