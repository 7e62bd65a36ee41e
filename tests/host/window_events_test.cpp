/*
 * Hands hand-built SDL events one at a time to handle_event and compares the calls it makes on a
 * recording WindowControls with an expected list. The events skip SDL's queue, so the test opens
 * no window and does not start SDL. One virtual clock, machine and inspector serve every case,
 * while the recorder is made anew for each.
 */
#include "host/sdl/window_events.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/sdl/inspector_follow.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// What the window was asked to do, in order, one word a call.
class RecordedControls final : public WindowControls {
public:
    std::vector<std::string> calls;

    void close_show() override { calls.emplace_back("close"); }
    void refresh_show() override { calls.emplace_back("refresh"); }
    void pointer_moved() override { calls.emplace_back("pointer"); }
    void command(HostCommand command) override
    {
        // The enumerator's value is the index, so these words must stand in HostCommand's order,
        // and a new command needs its word here too.
        static const char* const NAMES[] = {"full screen", "screenshot", "pause", "step", "inspector"};
        calls.emplace_back(NAMES[static_cast<int>(command)]);
    }
    void type(const pc::BiosKey& key, bool first_press) override
    {
        // Only the character is kept, not the scan code: A pressed gives "type a", A held gives
        // "type a repeat".
        calls.push_back(std::string("type ") + static_cast<char>(key.character) + (first_press ? "" : " repeat"));
    }
};

// The event is zeroed first, so the key symbol and window id stay 0 and a case rests on scan code,
// modifiers and repeat flag alone.
SDL_Event key_down(SDL_Scancode scancode, Uint16 modifiers, bool repeat)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event window_event(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// The inspector closed, every event is the show's window's. A host key held
// down acts once but for the frame step, which goes on at the repeat rate;
// the emulated PC's keys repeat as a PC's typematic does.
TEST(WindowEvents, HeldHostKeysActOnceButTheFrameStepAndThePcsKeysRepeat)
{
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<std::string> expected;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // An empty list means the event must cause no call at all. Left and right modifiers are mixed
    // on purpose of coverage: both Alts and both Ctrls have to count.
    const Case cases[] = {
        {"Pause", key_down(SDL_SCANCODE_PAUSE, KMOD_NONE, false), {"pause"}},
        {"Pause held", key_down(SDL_SCANCODE_PAUSE, KMOD_NONE, true), {}},
        {"Alt+Enter", key_down(SDL_SCANCODE_RETURN, KMOD_RALT, false), {"full screen"}},
        {"Alt+Enter held", key_down(SDL_SCANCODE_RETURN, KMOD_LALT, true), {}},
        {"Ctrl+F5 held", key_down(SDL_SCANCODE_F5, KMOD_LCTRL, true), {}},
        {"Ctrl+F12 held", key_down(SDL_SCANCODE_F12, KMOD_LCTRL, true), {}},
        {"Ctrl+F10", key_down(SDL_SCANCODE_F10, KMOD_LCTRL, false), {"step"}},
        {"Ctrl+F10 held", key_down(SDL_SCANCODE_F10, KMOD_RCTRL, true), {"step"}},
        {"A", key_down(SDL_SCANCODE_A, KMOD_NONE, false), {"type a"}},
        {"A held", key_down(SDL_SCANCODE_A, KMOD_NONE, true), {"type a repeat"}},
        {"Alt alone", key_down(SDL_SCANCODE_LALT, KMOD_LALT, false), {}},
        {"quit", quit, {"close"}},
        {"window closed", window_event(SDL_WINDOWEVENT_CLOSE), {"close"}},
        {"window uncovered", window_event(SDL_WINDOWEVENT_EXPOSED), {"refresh"}},
        {"window restored", window_event(SDL_WINDOWEVENT_RESTORED), {"refresh"}},
        {"pointer left", window_event(SDL_WINDOWEVENT_LEAVE), {}},
        {"pointer moved", motion, {"pointer"}},
    };
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    InspectorFollow inspector(machine);
    for (const Case& c : cases) {
        // The whole list is compared, so a surplus call fails a case just as a missing one does.
        RecordedControls controls;
        handle_event(c.event, controls, inspector);
        EXPECT_EQ(controls.calls, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace host::sdl
