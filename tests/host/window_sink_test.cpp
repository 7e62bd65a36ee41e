#include "window_sink.h"

#include <csignal>
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "pc/clock.h"
#include "pc/machine.h"
#include "termination_signals.h"
#include "window_display.h"

namespace host {
namespace {

// The window on SDL's dummy video driver, a machine and the sink between them.
class WindowSinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    static void press(SDL_Scancode scancode, Uint16 modifiers, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static pc::Frame graphics_frame()
    {
        pc::Frame frame;
        frame.number = 1;
        frame.width = 320;
        frame.height = 200;
        frame.pixels.assign(320 * 200, 7);
        return frame;
    }

    // A powered-off machine throws out of its next wait.
    static bool powered_off(pc::Machine& machine)
    {
        try {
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
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    press(SDL_SCANCODE_LALT, KMOD_LALT);
    press(SDL_SCANCODE_SPACE, KMOD_NONE);
    sink.frame_scanned_out(graphics_frame());
    ASSERT_EQ(machine.keys().size(), 1);
    EXPECT_EQ(machine.keys().peek(), (pc::BiosKey{0x39, ' '}));
    EXPECT_EQ(sink.stop_reason(), StopReason::none);
    EXPECT_FALSE(powered_off(machine));
}

TEST_F(WindowSinkTest, PauseHoldsTheShowAndKeepsItsKeysFromTheMachine)
{
    WindowDisplay display;
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
    // Paused, resumed, paused again and resumed with the other key: the keys
    // typed while paused go nowhere, the one after reaches the machine.
    press(SDL_SCANCODE_PAUSE, KMOD_NONE);
    press(SDL_SCANCODE_A, KMOD_NONE);
    press(SDL_SCANCODE_F9, KMOD_LCTRL);
    press(SDL_SCANCODE_F9, KMOD_LCTRL);
    press(SDL_SCANCODE_B, KMOD_NONE);
    press(SDL_SCANCODE_PAUSE, KMOD_NONE);
    press(SDL_SCANCODE_SPACE, KMOD_NONE);
    const pc::Picoseconds before = clock.now();
    sink.frame_scanned_out(graphics_frame());
    EXPECT_FALSE(sink.paused());
    EXPECT_EQ(clock.now(), before);
    ASSERT_EQ(machine.keys().size(), 1);
    EXPECT_EQ(machine.keys().peek(), (pc::BiosKey{0x39, ' '}));
    // Paused, the frame does not return until something ends the pause.
    press(SDL_SCANCODE_PAUSE, KMOD_NONE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    sink.frame_scanned_out(graphics_frame());
    EXPECT_TRUE(sink.paused());
    EXPECT_EQ(sink.stop_reason(), StopReason::window_closed);
}

TEST_F(WindowSinkTest, AFloodOfRepeatsFillsTheBufferAndNoMore)
{
    WindowDisplay display;
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    WindowSink sink(machine, display);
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
    EXPECT_TRUE(powered_off(machine));
}

TEST_F(WindowSinkTest, ATerminationSignalPowersOffAtTheNextFrame)
{
    // In a child process: the handlers and the noted signal are process-wide.
    EXPECT_EXIT(
        {
            install_termination_handlers();
            WindowDisplay display;
            pc::VirtualClock clock;
            pc::Machine machine(clock);
            WindowSink sink(machine, display);
            std::raise(SIGTERM);
            sink.frame_scanned_out(graphics_frame());
            const bool stopped = sink.stop_reason() == StopReason::signal && powered_off(machine);
            std::exit(stopped ? exit_status_for_signal(termination_signal()) : 1);
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
}  // namespace host
