#pragma once
// The intro's view of the VGA adapter: I/O ports and the video memory windows.
// On the desktop each call reaches the emulated PC (src/pc/host_bindings.cpp,
// linked in through cobalt_platform_pc). The DOS build defines them inline
// below as port instructions and real-memory stores, so that each is an
// instruction or two in place instead of a call: the plasma's 3,000 stores a
// frame (6,000 bytes, two a store) must fit a slow machine's frame.
#include <stdint.h>

void port_out8(uint16_t port, uint8_t value);
// One 16-bit write: the low byte goes to `port`, the high byte to `port + 1`,
// which sets an index/data register pair in one access.
void port_out16(uint16_t port, uint16_t value);
uint8_t port_in8(uint16_t port);

// Stores into real-mode memory at segment:offset (segment 0xA000 or 0xB800).
void video_store8(uint16_t segment, uint16_t offset, uint8_t value);
void video_store16(uint16_t segment, uint16_t offset, uint16_t value);

#if defined(COBALT_PLATFORM_DOS)
#include "dos/adapter_io_inline.h"
#endif
