// Errors of the X server that the window forgives, and those it does not.
// Runs under an X server (with_xvfb.sh).
#include "host/sdl/x11_session.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xlib.h>

namespace host {
namespace {

// A window id no client has made: the server's own range starts at 0.
constexpr Window NO_SUCH_WINDOW = 0x1fffffa;

class X11SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") {
            GTEST_SKIP() << "SDL does not drive X11 here";
        }
        report_lost_x11_connection();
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

TEST_F(X11SessionTest, AWakeUpSentToAWindowAlreadyGoneIsNoError)
{
    XEvent nudge{};
    nudge.xclient.type = ClientMessage;
    nudge.xclient.window = NO_SUCH_WINDOW;
    nudge.xclient.format = 32;
    XSendEvent(display, NO_SUCH_WINDOW, False, NoEventMask, &nudge);
    XSync(display, False);
    SUCCEED();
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
}  // namespace host
