// Artwork on the desktop: the images are plain arrays.
#include "platform/far_image.h"

uint8_t FarImage::operator[](uint16_t offset) const
{
    return bytes[offset];
}
