/*
 * Checks the window's command line from argument list to parsed options or one-line usage error,
 * then the cutting of a window size to the screen and the guess at a mistyped option. The parser
 * tests go through parse, which builds an argv, and the bad-value cases through usage_error, which
 * turns the thrown error into text to search. An empty result from parse means the run ends there,
 * as after help or version.
 */
#include "host/sdl/window_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

std::optional<WindowOptions> parse(const std::vector<std::string>& arguments)
{
    // The first entry is the program's name, which a parser skips. The other pointers borrow from
    // the caller's strings, which outlive the call, and no null pointer closes the array, so the
    // count passed on is its only bound.
    std::vector<const char*> argv = {"cobalt"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return parse_window_options(static_cast<int>(argv.size()), argv.data());
}

// Only a UsageError is turned into text; another exception goes through and fails the test. For
// accepted arguments the text returned matches none of the expected messages, so a bad value let
// through fails its case.
std::string usage_error(const std::vector<std::string>& arguments)
{
    try {
        parse(arguments);
    } catch (const command_line::UsageError& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(WindowOptions, DefaultsAndEveryOption)
{
    const auto none = parse({});
    // An assertion that ends the test, since the lines below dereference the result.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->full_screen);
    EXPECT_FALSE(none->size);
    EXPECT_EQ(none->scaling, scaling::Scaling::sharp);
    EXPECT_EQ(none->renderer, RendererRequest::automatic);
    EXPECT_FALSE(none->verbose);

    // Both spellings are mixed here, the value as the next argument and the value after "=", and
    // both have to give the same kind of result.
    const auto all =
        parse({"--fullscreen", "--size", "1280x960", "--scaling=integer", "--renderer", "gpu", "--verbose"});
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->full_screen);
    // The parentheses around the braces are needed: the preprocessor would take the comma inside
    // them for one between macro arguments.
    EXPECT_EQ(all->size, (WindowSize{1280, 960}));
    EXPECT_EQ(all->scaling, scaling::Scaling::integer);
    EXPECT_EQ(all->renderer, RendererRequest::gpu);
    EXPECT_TRUE(all->verbose);
    EXPECT_EQ(parse({"--renderer=cpu"})->renderer, RendererRequest::cpu);
    EXPECT_EQ(parse({"--renderer", "auto"})->renderer, RendererRequest::automatic);
    EXPECT_EQ(parse({"--scaling", "nearest"})->scaling, scaling::Scaling::nearest);
    EXPECT_EQ(parse({"--size=320x240"})->size, (WindowSize{320, 240}));
}

TEST(WindowOptions, BadValuesNameTheOptionAndWhatItTakes)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;  // a part of the one line
    };
    // 319x240 and 320x239 each miss the smallest size, 320x240, by one pixel, and 99999999999 does
    // not fit a 32-bit integer. "Sharp" and "GPU" show that values are matched by case.
    const std::vector<Case> cases = {
        {{"--size", "1280"}, "--size: \"1280\" is not a window size; it takes WIDTHxHEIGHT"},
        {{"--size", "1280x"}, "--size: \"1280x\""},
        {{"--size", "x960"}, "--size: \"x960\""},
        {{"--size", "319x240"}, "--size: \"319x240\""},
        {{"--size", "320x239"}, "--size: \"320x239\""},
        {{"--size", "-640x480"}, "--size: \"-640x480\""},
        {{"--size", "640x480x2"}, "--size: \"640x480x2\""},
        {{"--size", "99999999999x480"}, "--size: \"99999999999x480\""},
        {{"--scaling", "smooth"}, "--scaling: \"smooth\" is not a scaling; it takes sharp, integer or nearest"},
        {{"--scaling", "Sharp"}, "--scaling: \"Sharp\""},
        {{"--renderer", "opengl"}, "--renderer: \"opengl\" is not a renderer; it takes auto, gpu or cpu"},
        {{"--renderer", "GPU"}, "--renderer: \"GPU\""},
        {{"--renderer"}, "--renderer"},
        {{"--size"}, "--size"},
        {{"--fulscreen"}, "unknown option --fulscreen (did you mean --fullscreen?)"},
        {{"-f"}, "unknown option -f"},
        {{"play"}, "unexpected argument \"play\""},
        {{"--size", "--fullscreen"}, "--size needs a value (WxH) before --fullscreen"},
        {{"--size="}, "--size needs a value (WxH) after the \"=\""},
        {{"--size", "640x480", "--size", "800x600"}, "--size is given twice; give it once"},
        {{"--renderer", "cpu", "--renderer=gpu"}, "--renderer is given twice"},
        {{"--fullscreen=no"}, "--fullscreen takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const std::string message = usage_error(c.arguments);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // Phrases in a parsing library's style, which must not show through in the program's own
        // message.
        for (const char* library_words : {"At Most", "received", "1 required", "Could not convert"}) {
            EXPECT_EQ(message.find(library_words), std::string::npos) << message;
        }
    }
}

// Worked out by hand: a screen of 1920x1080 with a 30-pixel panel.
TEST(WindowOptions, SizeIsCutToTheScreensUsableArea)
{
    const WindowSize usable{1920, 1050};
    EXPECT_EQ(fit_on_screen({16384, 16384}, usable), (WindowSize{1920, 1050}));
    // Each side is cut by itself and the proportions are not kept: 2560 becomes 1920 while 900,
    // under 1050, stays.
    EXPECT_EQ(fit_on_screen({2560, 900}, usable), (WindowSize{1920, 900}));
    EXPECT_EQ(fit_on_screen({1280, 960}, usable), (WindowSize{1280, 960}));
    // The lower limit wins over the screen, so the result may be larger than the usable area.
    EXPECT_EQ(fit_on_screen({640, 480}, {300, 200}), (WindowSize{320, 240})) << "never below the smallest window";
}

TEST(WindowOptions, HelpAndVersionPrintAndDoNotRun)
{
    // The text is printed during parse, so the capture has to start before the call and be taken
    // after it.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parse({"--help"}));
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* named : {"--fullscreen", "--size WxH", "--scaling", "--renderer WHERE", "--verbose", "--version", "Ctrl+F5",
                              "Exit status"}) {
        EXPECT_NE(help.find(named), std::string::npos) << named;
    }
    testing::internal::CaptureStdout();
    // 10x10 is under the smallest size, yet no UsageError may come out: the version request goes
    // before the bad value.
    EXPECT_FALSE(parse({"--version", "--size", "10x10"}));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text and leaves the rest of the version open.
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("cobalt 1.", 0), 0u);
}

TEST(NearestOption, SlipsAndBeginningsFindTheOptionMeant)
{
    // An empty expected string means no suggestion. "--" begins every known option and still has
    // to find none, while "--fr" is enough for "--frames"; in "--keyat=5" the value must not spoil
    // the match.
    const std::vector<std::string> known = {"--out", "--frames", "--key-at", "--log", "--quiet", "--help"};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--frmaes", "--frames"},   // two letters swapped
        {"--frame", "--frames"},    // the start of one
        {"--fr", "--frames"},
        {"--keyat=5", "--key-at"},  // one left out, with a value
        {"-o", "--out"},            // a short option the program lacks
        {"--qiuet", "--quiet"},
        {"--colour", ""},           // nothing close
        {"--x", ""},
        {"--", ""},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(command_line::nearest_option(given, known), expected) << given;
    }
}

}  // namespace
}  // namespace host::sdl
