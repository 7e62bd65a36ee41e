/*
 * Runs the sink against SDL's real event queue: a test pushes events, hands over one frame with
 * frame_scanned_out, during which the sink takes them, and then reads the machine's key buffer and
 * the sink's state. Each test makes display, clock, machine and sink in that order, since the sink
 * is built on the machine and the display. Whether the machine was switched off is asked last,
 * through its next wait.
 */
#include "host/sdl/window_sink.h"

#include <csignal>
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/run/termination_signals.h"
#include "host/sdl/window_display.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// The window on SDL's dummy video driver, a machine and the sink between them.
class WindowSinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The hint has to come before SDL_Init, which is where the driver is chosen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    // Runs after the test's body, so the display, a local there, is already gone when SDL closes.
    void TearDown() override { SDL_Quit(); }

    static void press(SDL_Scancode scancode, Uint16 modifiers, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        // SDL copies the event into its queue, so the local one may go. A result of 0 means an
        // event filter dropped it, which counts as a failure here as an error does.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static pc::Frame graphics_frame()
    {
        pc::Frame frame;
        frame.number = 1;
        frame.width = 320;
        frame.height = 200;
        // One value for each pixel, 320 * 200 = 64000, to agree with the width and height above.
        frame.pixels.assign(320 * 200, 7);
        return frame;
    }

    // A powered-off machine throws out of its next wait.
    static bool powered_off(pc::Machine& machine)
    {
        try {
            // Asking is not free of effects: a machine still running has waited one millisecond
            // when this returns false.
            machine.delay_milliseconds(1);
        } catch (const pc::PowerOff&) {
            return true;
        }
        return false;
    }
};

TEST_F(WindowSinkTest, KeysReachTheBiosBufferButAltEnterDoesNot)
{
    WindowDisplay display;
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
    // The two presses that must not type go in ahead of the space, so a leaked one would show in
    // both the count and the first key.
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    press(SDL_SCANCODE_LALT, KMOD_LALT);
    press(SDL_SCANCODE_SPACE, KMOD_NONE);
    sink.frame_scanned_out(graphics_frame());
    ASSERT_EQ(machine.keys().size(), 1);
    EXPECT_EQ(machine.keys().peek(), (pc::BiosKey{0x39, ' '}));
    EXPECT_EQ(sink.stop_reason(), StopReason::none);
    EXPECT_FALSE(powered_off(machine));
}

// Each pressed twice, so that nothing is left paused or open.
TEST_F(WindowSinkTest, HostHotkeysNeverReachTheBiosBuffer)
{
    WindowDisplay display;
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
    const SDL_Keysym hotkeys[] = {
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, 0}, {SDL_SCANCODE_F9, SDLK_F9, KMOD_LCTRL, 0},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL, 0},    {SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL, 0},
    };
    // All eight presses are taken during one frame, so the sink meets the second Pause with the
    // first already in force and has to go on reading events.
    for (const SDL_Keysym& key : hotkeys) {
        press(key.scancode, key.mod);
        press(key.scancode, key.mod);
    }
    sink.frame_scanned_out(graphics_frame());
    EXPECT_EQ(machine.keys().size(), 0);
    EXPECT_FALSE(sink.paused());
    EXPECT_FALSE(sink.inspector_open());

    // F12 alone is the emulated keyboard's.
    press(SDL_SCANCODE_F12, KMOD_NONE);
    // Same key, different modifier: one F12 lands in the buffer and the other opens the inspector.
    press(SDL_SCANCODE_F12, KMOD_LCTRL);
    sink.frame_scanned_out(graphics_frame());
    EXPECT_EQ(machine.keys().size(), 1);
    EXPECT_TRUE(sink.inspector_open());
    EXPECT_EQ(sink.stop_reason(), StopReason::none);
}

TEST_F(WindowSinkTest, AFloodOfRepeatsFillsTheBufferAndNoMore)
{
    WindowDisplay display;
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
    // The first event is a true press and the other 999 are repeats. Nothing reads the buffer
    // meanwhile, so it fills to CAPACITY and the surplus has to be dropped without stopping the
    // show.
    for (int event = 0; event < 1000; ++event) {
        press(SDL_SCANCODE_A, KMOD_NONE, event == 0 ? 0 : 1);
    }
    sink.frame_scanned_out(graphics_frame());
    EXPECT_EQ(machine.keys().size(), pc::KeyBuffer::CAPACITY);
    EXPECT_EQ(sink.stop_reason(), StopReason::none);
}

TEST_F(WindowSinkTest, TheCloseButtonPowersOff)
{
    WindowDisplay display;
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    sink.frame_scanned_out(graphics_frame());
    EXPECT_EQ(sink.stop_reason(), StopReason::window_closed);
    // The call above returned normally; the power-off shows only when the machine next waits.
    EXPECT_TRUE(powered_off(machine));
}

// std::raise returns after the handler has run, so the signal is already noted when the frame
// arrives. The child ends with 1 if the sink gave another reason or the machine still runs, and
// otherwise with 128 plus the signal's number, 143 where SIGTERM is 15.
TEST_F(WindowSinkTest, ATerminationSignalPowersOffAtTheNextFrame)
{
    // In a child process: the handlers and the noted signal are process-wide.
    EXPECT_EXIT(
        {
            run::install_termination_handlers();
            WindowDisplay display;
            pc::VirtualClock clock;
            pc::Machine machine(clock);
            WindowSink sink(machine, display);
            std::raise(SIGTERM);
            sink.frame_scanned_out(graphics_frame());
            const bool stopped = sink.stop_reason() == StopReason::signal && powered_off(machine);
            std::exit(stopped ? run::exit_status_for_signal(run::termination_signal()) : 1);
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
}  // namespace host::sdl
