#include "pc/host_bindings.h"

#include <stdexcept>

#include "pc/machine.h"
#include "platform/adapter_io.h"
#include "platform/bios_video.h"
#include "platform/console_services.h"

namespace pc {

namespace {

Machine* bound_machine = nullptr;

Machine& machine()
{
    if (bound_machine == nullptr) {
        throw std::logic_error("the intro ran with no emulated PC bound");
    }
    return *bound_machine;
}

}  // namespace

void bind_machine(Machine* machine)
{
    bound_machine = machine;
}

}  // namespace pc

void port_out8(uint16_t port, uint8_t value)
{
    pc::machine().port_write8(port, value);
}

void port_out16(uint16_t port, uint16_t value)
{
    pc::machine().port_write16(port, value);
}

uint8_t port_in8(uint16_t port)
{
    return pc::machine().port_read8(port);
}

void video_store8(uint16_t segment, uint16_t offset, uint8_t value)
{
    pc::machine().memory_store8(segment, offset, value);
}

void video_store16(uint16_t segment, uint16_t offset, uint16_t value)
{
    pc::machine().memory_store16(segment, offset, value);
}

void bios_set_video_mode(uint8_t mode)
{
    pc::machine().bios_set_video_mode(mode);
}

void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column)
{
    pc::machine().bios_set_cursor_position(page, row, column);
}

void delay_milliseconds(uint16_t milliseconds)
{
    pc::machine().delay_milliseconds(milliseconds);
}

int key_available()
{
    return pc::machine().key_available() ? 1 : 0;
}

uint8_t read_key()
{
    return pc::machine().read_key();
}

int copy_text_block(int left, int top, int right, int bottom, const uint8_t* cells)
{
    return pc::machine().copy_text_block(left, top, right, bottom, cells);
}
