#pragma once
// What the program did to the adapter during one frame, from the retrace
// that began it to the retrace that ends it: the port accesses of each
// register block and the stores into each page over time, the start address
// writes, the DAC entries written and where the program waited. Kept by an
// ActivityRecorder set as the machine's observer; it never touches the
// machine.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "adapter_observer.h"
#include "clock.h"
#include "page_geometry.h"

namespace pc {

class Adapter;

enum class PortBlock { misc_output, sequencer, graphics, crtc, attribute, dac, input_status, other };
inline constexpr int PORT_BLOCKS = 8;
const char* port_block_name(PortBlock block);
PortBlock port_block_of(std::uint16_t port, bool colour_addressing);

struct StartAddressWrite {
    Picoseconds when = 0;
    std::uint8_t index = 0;   // CRTC 0x0C (high) or 0x0D (low)
    std::uint8_t value = 0;
    std::uint16_t start = 0;  // the start address register after the write
};

struct Wait {
    Picoseconds from = 0;
    Picoseconds until = 0;
};

struct FrameActivity {
    // The timeline's resolution: the frame in this many equal slices, about
    // 14 us each at 70 Hz, fine enough to tell the retrace's work apart.
    static constexpr int BINS = 1000;
    // Store lanes: one per page, then one for stores outside every page.
    static constexpr int STORE_LANES = PageGeometry::MAX_PAGES + 1;
    // More start writes or waits than this in one frame are counted, not kept.
    static constexpr std::size_t MAX_EVENTS = 512;

    // False when recording began inside the frame: then the counts cover
    // only its end.
    bool whole_frame = false;
    Picoseconds began = 0;      // the retrace that began the frame
    Picoseconds bin_length = 1; // emulated time of one slice
    std::array<std::array<std::uint32_t, BINS>, PORT_BLOCKS> port_accesses{};
    std::array<std::array<std::uint32_t, BINS>, STORE_LANES> stored_bytes{};
    std::array<std::uint64_t, STORE_LANES> stored_bytes_total{};
    std::bitset<256> dac_written;
    std::vector<StartAddressWrite> start_writes;
    std::vector<Wait> waits;
    std::uint64_t events_dropped = 0;

    std::uint64_t port_access_total(PortBlock block) const;
    // The page that received the most stored bytes (the lowest of equals), if
    // any store reached a page.
    std::optional<int> painted_page() const;
    int bin_of(Picoseconds when) const;
};

class ActivityRecorder final : public AdapterObserver {
public:
    // Starts recording now, inside whatever frame is running.
    ActivityRecorder(const Adapter& adapter, Picoseconds now);

    // The frame so far; at a frame's hand-over, the whole frame.
    const FrameActivity& activity() const { return activity_; }

    void port_written(std::uint16_t port, std::uint8_t value, Picoseconds when) override;
    void port_read(std::uint16_t port, Picoseconds when) override;
    void stored(std::uint16_t segment, std::uint16_t offset, int bytes, Picoseconds when) override;
    void waited(Picoseconds from, Picoseconds until) override;
    void retrace_began(Picoseconds when) override;

private:
    void start_frame(Picoseconds began, bool whole);
    void count_access(PortBlock block, Picoseconds when);

    const Adapter& adapter_;
    FrameActivity activity_;
    PageGeometry geometry_;
    std::uint8_t dac_write_index_ = 0;
    bool worked_since_wait_ = true;
};

}  // namespace pc
