#pragma once
// Constant artwork: each image is an array of bytes marked FAR_DATA, read one
// byte at a time through a FarImage. On the desktop the arrays are plain data
// in the process's address space (src/pc/host_far_image.cpp reads them). The
// DOS build's images together are larger than one 64 KiB segment, so each lives
// in paragraphs of its own and is read through a segment register; its
// FAR_DATA and reader are defined inline below.
#include <stdint.h>

struct FarImage {
    // The link address of the first byte.
    const uint8_t* bytes;

    uint8_t operator[](uint16_t offset) const;
};

#if defined(COBALT_PLATFORM_DOS)
#include "dos/far_image_inline.h"
#else
#define FAR_DATA
#endif
