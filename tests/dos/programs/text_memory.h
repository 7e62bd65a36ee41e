#pragma once
// Reading page 0 of the colour text screen at B800, which the intro's
// platform only ever writes.
#include <stdint.h>

inline constexpr uint16_t TEXT_SEGMENT = 0xB800;

inline uint8_t load_text_byte(uint16_t offset)
{
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\t"
                 "movb %%fs:(%k2), %0"
                 : "=q"(value)
                 : "r"(TEXT_SEGMENT), "r"(static_cast<uint32_t>(offset))
                 : "memory");
    return value;
}
