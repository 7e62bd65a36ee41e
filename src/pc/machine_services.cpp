// The BIOS video calls and the console and timing services of the runtime,
// as the machine provides them to the program.
#include "machine.h"

#include "text_geometry.h"
#include "video_bios.h"

namespace pc {

namespace {

constexpr int GRAPHICS_TEXT_COLUMNS = 40;  // the BIOS's character grid in mode 13h

}  // namespace

void Machine::bios_set_video_mode(std::uint8_t mode)
{
    if (!program_video_mode(adapter_, mode, clock_.now())) {
        return;
    }
    any_other_access();
    bios_mode_ = mode;
    cursors_.fill(CursorPosition{});
}

// The hardware cursor follows page 0, the page on display.
void Machine::bios_set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column)
{
    const int columns = bios_mode_ == GRAPHICS_MODE_13H ? GRAPHICS_TEXT_COLUMNS : TEXT_COLUMNS;
    cursors_[page % BIOS_PAGES] = CursorPosition{row, column};
    if (page != 0) {
        return;
    }
    const auto location = static_cast<std::uint16_t>(row * columns + column);
    const auto crtc_index = static_cast<std::uint16_t>(port::COLOUR_BASE + port::CRTC_INDEX_OFFSET);
    const auto crtc_data = static_cast<std::uint16_t>(port::COLOUR_BASE + port::CRTC_DATA_OFFSET);
    const Picoseconds now = clock_.now();
    adapter_.write_port(crtc_index, Crtc::CURSOR_LOCATION_HIGH, now);
    adapter_.write_port(crtc_data, static_cast<std::uint8_t>(location >> 8), now);
    adapter_.write_port(crtc_index, Crtc::CURSOR_LOCATION_LOW, now);
    adapter_.write_port(crtc_data, static_cast<std::uint8_t>(location), now);
}

std::uint8_t Machine::cursor_row() const
{
    return cursors_[0].row;
}

std::uint8_t Machine::cursor_column() const
{
    return cursors_[0].column;
}

void Machine::delay_milliseconds(std::uint16_t milliseconds)
{
    if (milliseconds == 0) {
        return;
    }
    wait_until(clock_.now() + milliseconds * PS_PER_MS);
}

// Keys arrive from the front end while frames are handed to it, so a test
// that finds none waits for the next retrace instead of returning at once
// into a program that would spin on it.
// The test never blocks: a program that tests once a frame sees every frame.
// Only a test that follows a fruitless test with nothing in between, a
// program spinning on the keyboard, lets time run on to the next retrace
// (when the front end delivers keys) instead of spinning the host.
bool Machine::key_available()
{
    throw_if_powered_off();
    const bool spinning = last_access_was_key_test_;
    any_other_access();
    if (keys_.empty() && spinning) {
        wait_until(adapter_.next_retrace());
    }
    last_access_was_key_test_ = keys_.empty();
    return !keys_.empty();
}

// One whole entry goes: a function or cursor key's scan code leaves with its
// zero character, so nothing is left in the buffer for the shell.
std::uint8_t Machine::read_key()
{
    for (;;) {
        throw_if_powered_off();
        if (const std::optional<BiosKey> key = keys_.take()) {
            return key->character;
        }
        wait_until(adapter_.next_retrace());
    }
}

int Machine::copy_text_block(int left, int top, int right, int bottom, const std::uint8_t* cells)
{
    if (cells == nullptr || left < 1 || left > right || right > TEXT_COLUMNS || top < 1 ||
        top > bottom || bottom > TEXT_ROWS) {
        return 0;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const auto offset = static_cast<std::uint16_t>(((row - 1) * TEXT_COLUMNS + column - 1) * 2);
            memory_store8(TEXT_SEGMENT, offset, *cells++);
            memory_store8(TEXT_SEGMENT, static_cast<std::uint16_t>(offset + 1), *cells++);
        }
    }
    return 1;
}

}  // namespace pc
