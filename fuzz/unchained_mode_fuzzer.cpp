// set_unchained_mode_ex over its whole argument space, judged against the
// rules of the mode table written out here a second time: a request is
// taken exactly when the mode exists, the page count is 1 to the mode's
// maximum, the width (rounded down to a multiple of 8) and the height lie
// within the mode's limits and all pages fit into one 64 KiB plane. A
// refused request leaves the adapter exactly as it was; a taken one leaves
// the mode's visible size, the line offset of the width, all planes enabled
// and every byte of video memory zero.
//
// Input: mode, width and height (16 bits each, little-endian) and pages
// (8 bits), then bytes of register traffic that set up the adapter before
// the call, so that "untouched" is tried against many states.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "adapter_state.h"
#include "fuzz_check.h"
#include "machine.h"
#include "pc/host_bindings.h"
#include "scan_out.h"
#include "vga/mode_setup.h"

namespace {

struct ModeLimits {
    int max_pages, min_width, min_height, max_width, max_height;
    std::uint8_t misc_output;
};

constexpr std::array<ModeLimits, 8> MODE_LIMITS = {{
    {4, 320, 200, 1302, 816, 0x63},
    {2, 320, 400, 648, 816, 0x63},
    {3, 360, 200, 1302, 728, 0x67},
    {1, 360, 400, 648, 816, 0x67},
    {3, 320, 240, 1088, 818, 0xE3},
    {1, 320, 480, 540, 818, 0xE3},
    {3, 360, 240, 1092, 728, 0xE7},
    {1, 360, 480, 544, 728, 0xE7},
}};

constexpr std::uint32_t PLANE_BYTES = 0x10000;

bool request_allowed(std::uint16_t mode, std::uint16_t width, std::uint16_t height, std::uint8_t pages)
{
    if (mode >= MODE_LIMITS.size()) {
        return false;
    }
    const ModeLimits& limits = MODE_LIMITS[mode];
    const int rounded_width = width & ~7;
    return pages >= 1 && pages <= limits.max_pages && rounded_width >= limits.min_width &&
           rounded_width <= limits.max_width && height >= limits.min_height && height <= limits.max_height &&
           static_cast<std::uint64_t>(rounded_width / 4) * pages * height <= PLANE_BYTES;
}

// Register and memory traffic from the rest of the input: an earlier mode
// set through the intro's own call, then writes to the adapter's ports.
void set_up_adapter(pc::Machine& machine, FuzzedDataProvider& input)
{
    if (input.ConsumeBool()) {
        set_unchained_mode(input.ConsumeIntegralInRange<std::uint16_t>(0, 7));
    }
    while (input.remaining_bytes() >= 3) {
        const auto port = static_cast<std::uint16_t>(0x3C0 + input.ConsumeIntegralInRange(0, 0x1F));
        const auto value = input.ConsumeIntegral<std::uint8_t>();
        if (input.ConsumeBool()) {
            machine.port_write8(port, value);
        } else {
            machine.memory_store8(0xA000, input.ConsumeIntegral<std::uint16_t>(), value);
        }
    }
}

void check_mode_set(pc::Machine& machine, const ModeLimits& limits, std::uint16_t width)
{
    const pc::Adapter& adapter = machine.adapter();
    FUZZ_CHECK(adapter.misc_output().value() == limits.misc_output);
    FUZZ_CHECK(!adapter.sequencer().chain_four());
    FUZZ_CHECK(adapter.sequencer().map_mask() == 0x0F);
    FUZZ_CHECK(adapter.crtc().write_protected());
    FUZZ_CHECK(adapter.crtc().reg(pc::Crtc::OFFSET) == (width & ~7) / 8);
    const pc::VisibleArea area = pc::visible_area(adapter);
    FUZZ_CHECK(!area.text_mode && area.width == limits.min_width && area.height == limits.min_height);
    FUZZ_CHECK(all_planes_zero(adapter));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t REQUEST_BYTES = 7;
    if (size < REQUEST_BYTES) {
        return 0;
    }
    const auto word_at = [data](std::size_t at) { return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8); };
    const std::uint16_t mode = word_at(0);
    const std::uint16_t width = word_at(2);
    const std::uint16_t height = word_at(4);
    const std::uint8_t pages = data[6];

    pc::VirtualClock clock;
    pc::Machine machine(clock);
    pc::bind_machine(&machine);
    FuzzedDataProvider setup(data + REQUEST_BYTES, size - REQUEST_BYTES);
    set_up_adapter(machine, setup);

    const AdapterState before = capture_adapter_state(machine);
    const std::int16_t result = set_unchained_mode_ex(mode, width, height, pages);
    const bool allowed = request_allowed(mode, width, height, pages);
    FUZZ_CHECK(result == (allowed ? MODE_SET : MODE_REFUSED));
    if (allowed) {
        check_mode_set(machine, MODE_LIMITS[mode], width);
    } else {
        FUZZ_CHECK(capture_adapter_state(machine) == before);
    }
    pc::bind_machine(nullptr);
    return 0;
}
