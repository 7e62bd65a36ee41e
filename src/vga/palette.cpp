#include "vga/palette.h"

#include "platform/console_services.h"
#include "vga/vga_registers.h"

namespace {

constexpr uint16_t PALETTE_ENTRIES = 256;
constexpr uint8_t MAX_COMPONENT = 63;
constexpr int FADE_STEPS = 64;     // enough to bring any 6-bit component to 0
constexpr uint16_t FADE_STEP_MS = 30;

void read_dac_entry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    port_out8(DAC_READ_INDEX, index);
    red = port_in8(DAC_DATA);
    green = port_in8(DAC_DATA);
    blue = port_in8(DAC_DATA);
}

uint8_t step_down(uint8_t component) { return component > 0 ? static_cast<uint8_t>(component - 1) : 0; }
uint8_t step_up(uint8_t component)
{
    return component < MAX_COMPONENT ? static_cast<uint8_t>(component + 1) : component;
}

}  // namespace

void set_dac_entry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue)
{
    port_out8(DAC_WRITE_INDEX, index);
    port_out8(DAC_DATA, red);
    port_out8(DAC_DATA, green);
    port_out8(DAC_DATA, blue);
}

void load_intro_palette()
{
    // Four mirrored ramps of 64 entries, of which the image ramp below then
    // replaces the last; entry 127 gets blue 0 twice.
    for (uint8_t i = 0; i < 64; ++i) {
        const uint8_t blue = static_cast<uint8_t>(i / 2);
        set_dac_entry(i, 0, 0, blue);
        set_dac_entry(static_cast<uint8_t>(127 - i), 0, 0, blue);
        set_dac_entry(static_cast<uint8_t>(127 + i), 0, 0, blue);
        set_dac_entry(static_cast<uint8_t>(254 - i), 0, 0, blue);
    }
    for (uint8_t i = 0; i < 63; ++i) {
        set_dac_entry(static_cast<uint8_t>(193 + i), 0, 0, i);
    }
}

void fade_to_black()
{
    uint8_t red[PALETTE_ENTRIES];
    uint8_t green[PALETTE_ENTRIES];
    uint8_t blue[PALETTE_ENTRIES];
    for (uint16_t entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        read_dac_entry(static_cast<uint8_t>(entry), red[entry], green[entry], blue[entry]);
    }
    for (int step = 0; step < FADE_STEPS; ++step) {
        for (uint16_t entry = 0; entry < PALETTE_ENTRIES; ++entry) {
            red[entry] = step_down(red[entry]);
            green[entry] = step_down(green[entry]);
            blue[entry] = step_down(blue[entry]);
            set_dac_entry(static_cast<uint8_t>(entry), red[entry], green[entry], blue[entry]);
        }
        delay_milliseconds(FADE_STEP_MS);
    }
    for (uint16_t entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        set_dac_entry(static_cast<uint8_t>(entry), 0, 0, 0);
    }
}

void flash_to_white()
{
    for (int pass = 0; pass < FADE_STEPS; ++pass) {
        for (uint16_t entry = 0; entry < PALETTE_ENTRIES - 1; ++entry) {
            uint8_t red;
            uint8_t green;
            uint8_t blue;
            read_dac_entry(static_cast<uint8_t>(entry), red, green, blue);
            set_dac_entry(static_cast<uint8_t>(entry), step_up(red), step_up(green), step_up(blue));
        }
    }
}
