#pragma once
// The DOS build's definitions of platform/far_image.h, which includes this
// file. Each image lives in paragraphs of its own in the executable's far
// area, ahead of the near segment that holds code, data and stack. A FarImage
// keeps the link address of its bytes; the segment to read them through is
// worked out from that address and the paragraph at which DOS loaded the image.
#include <stdint.h>

#define FAR_DATA __attribute__((section(".far_data"), aligned(16)))

extern "C" {
// Set by the start-up code before main.
extern uint16_t load_image_segment;
// The linker's marker of the first far byte: the start of the load image.
extern const uint8_t far_area_start[];
}

inline uint8_t FarImage::operator[](uint16_t offset) const
{
    const uint32_t image_offset = reinterpret_cast<uintptr_t>(bytes) -
                                  reinterpret_cast<uintptr_t>(far_area_start);
    const uint16_t segment = static_cast<uint16_t>(load_image_segment + (image_offset >> 4));
    uint8_t value;
    // GS is free: the compiler addresses everything else through DS, ES and SS.
    asm("movw %w1, %%gs\n\t"
        "movb %%gs:(%k2), %0"
        : "=q"(value)
        : "r"(segment), "r"(static_cast<uint32_t>(offset)));
    return value;
}
