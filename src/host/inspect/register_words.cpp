#include "host/inspect/register_words.h"

#include "host/inspect/view_style.h"

namespace host::inspect {
namespace {

using view_style::format;

const char* on_off(bool on)
{
    return on ? "on" : "off";
}

std::string planes_named(unsigned mask)
{
    std::string planes;
    for (int plane = 0; plane < 4; ++plane) {
        if ((mask >> plane) & 1) {
            planes += planes.empty() ? "" : ",";
            planes += static_cast<char>('0' + plane);
        }
    }
    return planes.empty() ? "none" : planes;
}

const char* clock_name(int select)
{
    switch (select) {
    case 0: return "25.175 MHz";
    case 1: return "28.322 MHz";
    default: return "external";
    }
}

// The lines a monitor counts from the two sync polarities.
const char* polarity_lines(const pc::MiscOutput& misc)
{
    if (misc.horizontal_sync_negative() && misc.vertical_sync_negative()) {
        return "480 lines";
    }
    if (misc.horizontal_sync_negative()) {
        return "400 lines";
    }
    if (misc.vertical_sync_negative()) {
        return "350 lines";
    }
    return "no standard size";
}

const char* memory_map_name(pc::GraphicsController::MemoryMap map)
{
    switch (map) {
    case pc::GraphicsController::MemoryMap::a0000_128k: return "A0000h 128K";
    case pc::GraphicsController::MemoryMap::a0000_64k: return "A0000h 64K";
    case pc::GraphicsController::MemoryMap::b0000_32k: return "B0000h 32K";
    case pc::GraphicsController::MemoryMap::b8000_32k: return "B8000h 32K";
    }
    return "?";
}

const char* addressing_name(int shift)
{
    switch (shift) {
    case 0: return "byte";
    case 1: return "word";
    default: return "doubleword";
    }
}

}  // namespace

std::vector<std::string> describe_registers(const pc::Inspection& inspection)
{
    const pc::Adapter& adapter = inspection.adapter;
    const unsigned misc = adapter.misc_output().value();
    const pc::Sequencer& sequencer = adapter.sequencer();
    const pc::GraphicsController& graphics = adapter.graphics();
    const pc::Crtc& crtc = adapter.crtc();
    const pc::AttributeController& attribute = adapter.attribute();
    const pc::DisplayTiming& timing = adapter.timing();
    const double refresh = static_cast<double>(pc::PS_PER_MS) * 1000.0 / static_cast<double>(timing.frame_period());
    const unsigned mode = graphics.reg(pc::GraphicsController::MODE);
    const unsigned memory_mode = sequencer.reg(pc::Sequencer::MEMORY_MODE);

    std::vector<std::string> lines;
    lines.push_back(format("MISCELLANEOUS OUTPUT %02Xh", misc));
    const pc::MiscOutput& misc_output = adapter.misc_output();
    lines.push_back(format("  %s addressing (CRTC at %s), %s dot clock", misc_output.colour_addressing() ? "colour" : "mono",
                           misc_output.colour_addressing() ? "3D4h" : "3B4h", clock_name(misc_output.clock_select())));
    lines.push_back(format("  sync %c/%c: %s", misc_output.horizontal_sync_negative() ? '-' : '+',
                           misc_output.vertical_sync_negative() ? '-' : '+', polarity_lines(misc_output)));
    lines.push_back(format("SEQUENCER"));
    lines.push_back(format("  02 Map Mask %02Xh: stores reach plane%s %s", sequencer.reg(pc::Sequencer::MAP_MASK),
                           sequencer.map_mask() == 1 || sequencer.map_mask() == 2 || sequencer.map_mask() == 4 ||
                                   sequencer.map_mask() == 8
                               ? ""
                               : "s",
                           planes_named(sequencer.map_mask()).c_str()));
    lines.push_back(format("  04 Memory Mode %02Xh: chain-4 %s, odd/even %s", memory_mode,
                           on_off(sequencer.chain_four()), on_off(sequencer.odd_even_writes())));
    lines.push_back(format("  01 Clocking %02Xh: %d dots a character", sequencer.reg(pc::Sequencer::CLOCKING_MODE),
                           sequencer.dots_per_character()));
    lines.push_back(format("GRAPHICS CONTROLLER"));
    lines.push_back(format("  05 Mode %02Xh: write mode %d, read mode %d%s%s", mode, graphics.write_mode(),
                           graphics.colour_compare_reads() ? 1 : 0, graphics.odd_even_reads() ? ", odd/even" : "",
                           graphics.shift_256() ? ", 256-colour shift" : ""));
    lines.push_back(format("  04 Read Map Select %02Xh: loads read plane %d",
                           graphics.reg(pc::GraphicsController::READ_MAP_SELECT), graphics.read_map()));
    lines.push_back(format("  06 Miscellaneous %02Xh: %s, window %s",
                           graphics.reg(pc::GraphicsController::MISCELLANEOUS),
                           graphics.graphics_addressing() ? "graphics" : "text",
                           memory_map_name(graphics.memory_map())));
    lines.push_back(format("CRT CONTROLLER"));
    lines.push_back(format("  0C/0D Start Address written %04Xh (%u), latched %04Xh (%u)", inspection.start_written,
                           inspection.start_written, inspection.display_start, inspection.display_start));
    lines.push_back(format("  13 Offset %02Xh: %d bytes a line in each plane", crtc.reg(pc::Crtc::OFFSET),
                           static_cast<int>(inspection.geometry.line_offsets >> inspection.geometry.address_shift)));
    lines.push_back(format("  09 Max Scan Line %02Xh: %d line%s a row, double scan %s",
                           crtc.reg(pc::Crtc::MAXIMUM_SCAN_LINE), crtc.scan_lines_per_row(),
                           crtc.scan_lines_per_row() == 1 ? "" : "s", on_off(crtc.double_scan())));
    lines.push_back(format("  17 Mode Control %02Xh, 14 Underline %02Xh: %s addressing",
                           crtc.reg(pc::Crtc::MODE_CONTROL), crtc.reg(pc::Crtc::UNDERLINE_LOCATION),
                           addressing_name(crtc.address_shift())));
    lines.push_back(format("  totals: %d x %d characters of %d dots, %d x %d lines shown", crtc.horizontal_total(),
                           crtc.vertical_total(), timing.dots_per_character, crtc.horizontal_display(),
                           crtc.vertical_display()));
    lines.push_back(format("  retrace lines %d-%d: %.3f Hz, %.1f us a frame", timing.retrace_start, timing.retrace_end,
                           refresh, static_cast<double>(timing.frame_period()) / static_cast<double>(pc::PS_PER_US)));
    lines.push_back(format("ATTRIBUTE CONTROLLER"));
    lines.push_back(format("  10 Mode Control %02Xh: %s, %s colour, blink %s",
                           attribute.reg(pc::AttributeController::MODE_CONTROL),
                           attribute.graphics_mode() ? "graphics" : "text",
                           attribute.eight_bit_colour() ? "8-bit" : "4-bit", on_off(attribute.blink_enabled())));
    lines.push_back(format("DAC  pel mask %02Xh, %zu entr%s written this frame", adapter.dac().mask(),
                           inspection.activity.dac_written.count(),
                           inspection.activity.dac_written.count() == 1 ? "y" : "ies"));
    return lines;
}

}  // namespace host::inspect
