#include "vga/mode_setup.h"

#include "platform/bios_video.h"
#include "vga/display.h"
#include "vga/vga_registers.h"

namespace {

constexpr uint16_t crtc(uint8_t index, uint8_t value) { return register_word(index, value); }

const CrtcList crtc_horiz_320 = {{crtc(0x00, 0x5F), crtc(0x01, 0x4F), crtc(0x02, 0x50),
                                  crtc(0x03, 0x82), crtc(0x04, 0x54), crtc(0x05, 0x80), 0}};
const CrtcList crtc_horiz_360 = {{crtc(0x00, 0x6B), crtc(0x01, 0x59), crtc(0x02, 0x5A),
                                  crtc(0x03, 0x8E), crtc(0x04, 0x5E), crtc(0x05, 0x8A), 0}};
// The vertical lists set 0x11 with its protect bit after 0x06 and 0x07, so
// indices 0..7 are locked again once they are through.
const CrtcList crtc_vert_400 = {{crtc(0x06, 0xBF), crtc(0x07, 0x1F), crtc(0x10, 0x9C),
                                 crtc(0x11, 0x8E), crtc(0x12, 0x8F), crtc(0x15, 0x96),
                                 crtc(0x16, 0xB9), 0}};
const CrtcList crtc_vert_480 = {{crtc(0x06, 0x0D), crtc(0x07, 0x3E), crtc(0x10, 0xEA),
                                 crtc(0x11, 0x8C), crtc(0x12, 0xDF), crtc(0x15, 0xE7),
                                 crtc(0x16, 0x06), 0}};
// Both scan lists turn doubleword addressing off (0x14) and select byte mode
// (0x17); they differ in how many scan lines show one row (0x09).
const CrtcList crtc_double_scan = {{crtc(0x09, 0x41), crtc(0x14, 0x00), crtc(0x17, 0xE3), 0}};
const CrtcList crtc_single_scan = {{crtc(0x09, 0x40), crtc(0x14, 0x00), crtc(0x17, 0xE3), 0}};

constexpr uint8_t BIOS_MODE_320X200X256 = 0x13;
constexpr uint8_t MEMORY_MODE_UNCHAINED = 0x06;  // chain-4 and odd/even off
constexpr uint8_t RESET_SYNCHRONOUS = 0x01;
constexpr uint8_t RESET_RUNNING = 0x03;
constexpr uint8_t ALL_PLANES = 0x0F;
constexpr uint32_t PLANE_BYTES = 65536;

}  // namespace

// The size limits are the table's own figures, not derived from the timing:
// a width is rounded down to a multiple of 8 before it meets them.
const ModeRecord mode_table[MODE_COUNT] = {
    {0x63, 4, 320, 200, 1302, 816, {&crtc_horiz_320, &crtc_vert_400, &crtc_double_scan, nullptr}},
    {0x63, 2, 320, 400, 648, 816, {&crtc_horiz_320, &crtc_vert_400, &crtc_single_scan, nullptr}},
    {0x67, 3, 360, 200, 1302, 728, {&crtc_horiz_360, &crtc_vert_400, &crtc_double_scan, nullptr}},
    {0x67, 1, 360, 400, 648, 816, {&crtc_horiz_360, &crtc_vert_400, &crtc_single_scan, nullptr}},
    {0xE3, 3, 320, 240, 1088, 818, {&crtc_horiz_320, &crtc_vert_480, &crtc_double_scan, nullptr}},
    {0xE3, 1, 320, 480, 540, 818, {&crtc_horiz_320, &crtc_vert_480, &crtc_single_scan, nullptr}},
    {0xE7, 3, 360, 240, 1092, 728, {&crtc_horiz_360, &crtc_vert_480, &crtc_double_scan, nullptr}},
    {0xE7, 1, 360, 480, 544, 728, {&crtc_horiz_360, &crtc_vert_480, &crtc_single_scan, nullptr}},
};

int16_t set_unchained_mode_ex(uint16_t mode, uint16_t width, uint16_t height, uint8_t pages)
{
    if (mode >= MODE_COUNT) {
        return MODE_REFUSED;
    }
    const ModeRecord& record = mode_table[mode];
    if (pages > record.max_pages || pages == 0) {
        return MODE_REFUSED;
    }
    width = static_cast<uint16_t>(width & ~7u);
    if (width < record.min_width || width > record.max_width) {
        return MODE_REFUSED;
    }
    if (height < record.min_height || height > record.max_height) {
        return MODE_REFUSED;
    }
    // All pages must fit into the 64 KiB of one plane.
    const uint32_t plane_bytes_needed = static_cast<uint32_t>(width / 4) * pages * height;
    if (plane_bytes_needed > PLANE_BYTES) {
        return MODE_REFUSED;
    }

    bios_set_video_mode(BIOS_MODE_320X200X256);
    write_register(SEQUENCER_INDEX, SEQ_MEMORY_MODE, MEMORY_MODE_UNCHAINED);
    // The clock may only change while the sequencer is held in reset.
    write_register(SEQUENCER_INDEX, SEQ_RESET, RESET_SYNCHRONOUS);
    port_out8(MISC_OUTPUT_WRITE, record.misc_output);
    write_register(SEQUENCER_INDEX, SEQ_RESET, RESET_RUNNING);

    port_out8(CRTC_INDEX, CRTC_VERTICAL_RETRACE_END);
    const uint8_t retrace_end = port_in8(CRTC_DATA);
    port_out8(CRTC_DATA, static_cast<uint8_t>(retrace_end & ~CRTC_PROTECT_BIT));

    for (const CrtcList* const* list = record.crtc_lists; *list != nullptr; ++list) {
        for (const uint16_t* word = (*list)->words; *word != 0; ++word) {
            port_out16(CRTC_INDEX, *word);
        }
    }
    // The offset counts in units of two bytes: a line takes width / 4 bytes of each plane.
    write_register(CRTC_INDEX, CRTC_OFFSET, static_cast<uint8_t>(width / 8));

    write_register(SEQUENCER_INDEX, SEQ_MAP_MASK, ALL_PLANES);
    for (uint32_t offset = 0; offset < PLANE_BYTES; offset += 2) {
        video_store16(VIDEO_SEGMENT, static_cast<uint16_t>(offset), 0);
    }
    return MODE_SET;
}

int16_t set_unchained_mode(uint16_t mode)
{
    if (mode >= MODE_COUNT) {
        return MODE_REFUSED;
    }
    const ModeRecord& record = mode_table[mode];
    return set_unchained_mode_ex(mode, record.min_width, record.min_height, record.max_pages);
}
