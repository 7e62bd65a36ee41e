#pragma once
// The VGA registers the intro programs, named once. Colour addressing: the
// CRTC and Input Status 1 sit at 0x3Dx.
#include <stdint.h>

#include "platform/adapter_io.h"

inline constexpr uint16_t MISC_OUTPUT_WRITE = 0x3C2;

inline constexpr uint16_t SEQUENCER_INDEX = 0x3C4;
inline constexpr uint16_t SEQUENCER_DATA = 0x3C5;
inline constexpr uint8_t SEQ_RESET = 0x00;
inline constexpr uint8_t SEQ_MAP_MASK = 0x02;
inline constexpr uint8_t SEQ_MEMORY_MODE = 0x04;

inline constexpr uint16_t DAC_READ_INDEX = 0x3C7;
inline constexpr uint16_t DAC_WRITE_INDEX = 0x3C8;
inline constexpr uint16_t DAC_DATA = 0x3C9;

inline constexpr uint16_t GRAPHICS_INDEX = 0x3CE;
inline constexpr uint8_t GC_READ_MAP_SELECT = 0x04;

inline constexpr uint16_t CRTC_INDEX = 0x3D4;
inline constexpr uint16_t CRTC_DATA = 0x3D5;
inline constexpr uint8_t CRTC_START_ADDRESS_HIGH = 0x0C;
inline constexpr uint8_t CRTC_START_ADDRESS_LOW = 0x0D;
inline constexpr uint8_t CRTC_VERTICAL_RETRACE_END = 0x11;
inline constexpr uint8_t CRTC_OFFSET = 0x13;
// Bit 7 of Vertical Retrace End write-protects CRTC indices 0..7.
inline constexpr uint8_t CRTC_PROTECT_BIT = 0x80;

inline constexpr uint16_t INPUT_STATUS_1 = 0x3DA;
inline constexpr uint8_t STATUS_VERTICAL_RETRACE = 0x08;

// An index/value pair as one 16-bit word: the index in the low byte, the value
// in the high byte, so a single write to the index port sets the register.
constexpr uint16_t register_word(uint8_t index, uint8_t value)
{
    return static_cast<uint16_t>(index | value << 8);
}

inline void write_register(uint16_t index_port, uint8_t index, uint8_t value)
{
    port_out16(index_port, register_word(index, value));
}
