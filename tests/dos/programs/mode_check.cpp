// MODES.EXE: sets each of the eight unchained modes in turn, draws the mode
// pattern, counts vertical retraces against the interval timer and saves the
// count in MODEn.BIN. It then waits for a key, so that the picture can be
// captured before the next mode.
#include "dos/dos_file.h"
#include "dos/interval_timer.h"
#include "mode_pattern.h"
#include "mode_report_format.h"
#include "platform/bios_video.h"
#include "platform/console_services.h"
#include "vga/mode_setup.h"
#include "vga/vga_registers.h"

namespace {

// About a second in every mode: the timer's resolution of under a microsecond
// then gives the refresh to far better than a thousandth.
constexpr uint16_t RETRACES_TO_COUNT = 70;
constexpr uint8_t TEXT_MODE_80X25 = 0x03;
constexpr uint16_t MODE_SETTLE_MS = 100;

bool in_retrace()
{
    return (port_in8(INPUT_STATUS_1) & STATUS_VERTICAL_RETRACE) != 0;
}

// Counts from one retrace start to the RETRACES_TO_COUNT-th after it. The
// timer is read on every poll, far more often than its 16 bits wrap (27 ms).
ModeReport measure_refresh()
{
    ModeReport report{};
    while (in_retrace()) {
    }
    while (!in_retrace()) {
    }
    uint16_t previous = read_timer_counter();
    uint32_t counts = 0;
    bool was_in_retrace = true;
    uint16_t retraces = 0;
    while (retraces < RETRACES_TO_COUNT) {
        const bool retrace = in_retrace();
        const uint16_t now = read_timer_counter();
        counts += static_cast<uint16_t>(previous - now);
        previous = now;
        if (retrace && !was_in_retrace) {
            ++retraces;
        }
        was_in_retrace = retrace;
    }
    report.retraces = retraces;
    report.timer_counts = counts;
    report.counts_per_millisecond = timer_counts_per_millisecond();
    return report;
}

}  // namespace

int main()
{
    int failures = 0;
    for (uint16_t mode = 0; mode < MODE_REPORT_MODES; ++mode) {
        const uint16_t status = static_cast<uint16_t>(set_unchained_mode(mode));
        draw_mode_pattern(mode_table[mode].min_width, mode_table[mode].min_height);
        // DOSBox takes a new timing over 50 ms after the registers change;
        // the pattern alone may take less time than that to draw.
        delay_milliseconds(MODE_SETTLE_MS);
        ModeReport report = measure_refresh();
        report.status = status;
        char name[10];
        mode_report_file_name(mode, name);
        if (!write_dos_file(name, &report, sizeof report)) {
            ++failures;
        }
        read_key();
    }
    bios_set_video_mode(TEXT_MODE_80X25);
    return failures == 0 ? 0 : 1;
}
