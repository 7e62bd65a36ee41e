// Errors of the X server that the window forgives, and those it does not.
// Runs under an X server (with_xvfb.sh).
#include "host/sdl/x11_session.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xlib.h>

namespace host::sdl {
namespace {

// A window id no client has made: the server's own range starts at 0.
constexpr Window NO_SUCH_WINDOW = 0x1fffffa;

class X11SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(init_video(), 0) << SDL_GetError();
        if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") {
            GTEST_SKIP() << "SDL does not drive X11 here";
        }
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override
    {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Display* display = nullptr;
};

// A client message of no meaning, as SDL sends to wake its own wait.
void send_wake_up(Display* display, Window window)
{
    XEvent nudge{};
    nudge.xclient.type = ClientMessage;
    nudge.xclient.window = window;
    nudge.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &nudge);
}

TEST_F(X11SessionTest, AWakeUpSentToAWindowAlreadyGoneIsNoError)
{
    send_wake_up(display, NO_SUCH_WINDOW);
    XSync(display, False);
    SUCCEED();
}

// The show's last key wakes SDL's wait, and the window goes at once: a busy
// server can take the window's end before the wake-up, whose error waits
// unread on SDL's second connection until SDL_Quit closes it. This test's
// own connection stands in for that one, which is out of reach.
TEST_F(X11SessionTest, AWakeUpAnsweredOnlyAfterSdlQuitsIsNoError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            send_wake_up(display, NO_SUCH_WINDOW);
            XFlush(display);
            SDL_Quit();
            XCloseDisplay(display);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(X11SessionTest, AnyOtherErrorStillEndsTheProgramAsXlibDoes)
{
    // A forked child would share this process's connection to the server,
    // and its end would look like the server's; the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            XMapWindow(display, NO_SUCH_WINDOW);
            XSync(display, False);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
}  // namespace host::sdl
