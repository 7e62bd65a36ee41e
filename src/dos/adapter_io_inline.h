#pragma once
// The DOS build's definitions of platform/adapter_io.h, which includes this
// file: port instructions, and stores into real-mode memory through FS, which
// the compiler never uses itself.
#include <stdint.h>

inline void port_out8(uint16_t port, uint8_t value)
{
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port));
}

inline void port_out16(uint16_t port, uint16_t value)
{
    asm volatile("outw %w0, %w1" : : "a"(value), "Nd"(port));
}

inline uint8_t port_in8(uint16_t port)
{
    uint8_t value;
    asm volatile("inb %w1, %b0" : "=a"(value) : "Nd"(port));
    return value;
}

// The offset goes in DI, one of the registers that 16-bit addressing takes
// as a base, so that it needs no widening to 32 bits first.
inline void video_store8(uint16_t segment, uint16_t offset, uint8_t value)
{
    asm volatile("movw %w0, %%fs\n\t"
                 "movb %b1, %%fs:(%w2)"
                 :
                 : "r"(segment), "q"(value), "D"(offset)
                 : "memory");
}

inline void video_store16(uint16_t segment, uint16_t offset, uint16_t value)
{
    asm volatile("movw %w0, %%fs\n\t"
                 "movw %w1, %%fs:(%w2)"
                 :
                 : "r"(segment), "r"(value), "D"(offset)
                 : "memory");
}
