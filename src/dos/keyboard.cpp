// The key services through int 16h, the keyboard BIOS, which keeps the
// buffer that the key test peeks into and the key read takes from.
#include "platform/console_services.h"

namespace {
constexpr uint16_t READ_KEY = 0x0000;
constexpr uint16_t TEST_KEY = 0x0100;
}  // namespace

int key_available()
{
    uint16_t function = TEST_KEY;
    uint8_t no_key;
    // The BIOS answers in the zero flag and leaves the entry in the buffer.
    asm volatile("int $0x16\n\t"
                 "setz %1"
                 : "+a"(function), "=qm"(no_key)
                 :
                 : "cc", "memory");
    return no_key ? 0 : 1;
}

uint8_t read_key()
{
    uint16_t function = READ_KEY;
    asm volatile("int $0x16" : "+a"(function) : : "cc", "memory");
    return static_cast<uint8_t>(function & 0xFF);
}
