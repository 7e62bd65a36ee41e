#include "host/run/start_screen.h"

#include <cstdint>
#include <string_view>

#include "host/run/text_screen.h"
#include "pc/machine.h"

namespace host::run {
namespace {

constexpr std::string_view PROMPT_LINE = "C:\\>cobalt";
constexpr std::uint8_t LIGHT_GREY_ON_BLACK = 0x07;

}  // namespace

void show_start_screen(pc::Machine& machine)
{
    std::uint16_t offset = 0;
    for (const char character : PROMPT_LINE) {
        machine.memory_store8(pc::TEXT_SEGMENT, offset++, static_cast<std::uint8_t>(character));
        machine.memory_store8(pc::TEXT_SEGMENT, offset++, LIGHT_GREY_ON_BLACK);
    }
    machine.bios_set_cursor_position(0, 1, 0);
}

}  // namespace host::run
