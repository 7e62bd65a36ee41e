#include "dos/dos_file.h"

namespace {

constexpr uint16_t CREATE_FILE = 0x3C00;
constexpr uint16_t CLOSE_FILE = 0x3E00;
constexpr uint16_t WRITE_FILE = 0x4000;

// Calls int 21h; false when DOS reports an error in the carry flag.
bool dos_call(uint16_t& ax, uint16_t bx, uint16_t cx, const void* dx)
{
    uint8_t failed;
    asm volatile("int $0x21\n\t"
                 "setc %1"
                 : "+a"(ax), "=qm"(failed), "+b"(bx), "+c"(cx)
                 : "d"(dx)
                 : "cc", "memory");
    return failed == 0;
}

}  // namespace

bool write_dos_file(const char* name, const void* bytes, uint16_t size)
{
    uint16_t result = CREATE_FILE;
    if (!dos_call(result, 0, 0, name)) {
        return false;
    }
    const uint16_t handle = result;
    result = WRITE_FILE;
    const bool written = dos_call(result, handle, size, bytes) && result == size;
    result = CLOSE_FILE;
    const bool closed = dos_call(result, handle, 0, nullptr);
    return written && closed;
}
