#include "host/capture/capture_options.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace host::capture {
namespace {

std::optional<CaptureOptions> parse(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv = {"cobalt-capture"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return parse_capture_options(static_cast<int>(argv.size()), argv.data());
}

// The README's default, which the release's videos are made with.
constexpr std::uint64_t DOCUMENTED_KEY_FRAME = 1000;

TEST(CaptureOptions, DefaultsAndFullSet)
{
    const auto minimal = parse({"--out", "shots"});
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->output_folder, "shots");
    EXPECT_EQ(minimal->key_frame, DOCUMENTED_KEY_FRAME);
    EXPECT_TRUE(minimal->frames.empty());
    EXPECT_TRUE(minimal->inspect.empty());
    EXPECT_FALSE(minimal->log_file);
    EXPECT_FALSE(minimal->quiet);

    const auto full = parse({"--out=shots", "--key-at", "200", "--frames", "1,200", "--inspect", "300-301", "--log",
                             "run.log", "--quiet"});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->key_frame, 200u);
    EXPECT_TRUE(full->frames.contains(200));
    EXPECT_FALSE(full->frames.contains(2));
    EXPECT_TRUE(full->inspect.contains(301));
    EXPECT_FALSE(full->inspect.contains(200));
    EXPECT_EQ(full->log_file, std::filesystem::path("run.log"));
    EXPECT_TRUE(full->quiet);
}

TEST(CaptureOptions, BadCommandLinesGiveOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--key-at", "200"},
        {"--out"},
        {"--out", ""},
        {"--out", "shots", "--key-at", "0"},
        {"--out", "shots", "--key-at", "-3"},
        {"--out", "shots", "--key-at", "soon"},
        {"--out", "shots", "--key-at", "99999999999999999999999"},
        {"--out", "shots", "--frames", "5-3"},
        {"--out", "shots", "--frames", ""},
        {"--out", "shots", "--inspect", "5-3"},
        {"--out", "shots", "--inspect", ""},
        {"--out", "shots", "--inspect", "0"},
        {"--out", "shots", "--inspect", "1,,2"},
        {"--out", "shots", "--inspect", "next"},
        {"--out", "shots", "--log", ""},
        {"--out", "shots", "--colour"},
        {"--out", "shots", "extra"},
        {"--video", "show.avi"},
        {"--video", "show"},
        {"--video", ""},
        {"--frames", "1", "--video", "show.mkv"},
        {"--video", "show.mkv", "--video-size", "1441x1080"},
        {"--video", "show.mkv", "--video-size", "318x240"},
        {"--video", "show.mkv", "--video-size", "320x238"},
        {"--video", "show.mkv", "--video-size", "7682x4320"},
        {"--video", "show.mkv", "--video-size", "7680x4322"},
        {"--video", "show.mkv", "--video-size", "-640x480"},
        {"--video", "show.mkv", "--video-size", "640x"},
        {"--video", "show.mkv", "--video-size", "640*480"},
    };
    for (const auto& arguments : cases) {
        std::string line;
        for (const std::string& argument : arguments) {
            line += argument + ' ';
        }
        SCOPED_TRACE(line);
        try {
            parse(arguments);
            ADD_FAILURE() << "accepted";
        } catch (const command_line::UsageError& error) {
            const std::string message = error.what();
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(CaptureOptions, VideoWithOrWithoutFolder)
{
    const auto alone = parse({"--video", "show.webm"});
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->output_folder);
    EXPECT_EQ(alone->video_file, std::filesystem::path("show.webm"));
    EXPECT_EQ(alone->video_size, (video::VideoSize{1440, 1080}));

    const auto both = parse({"--out", "shots", "--frames", "all", "--video", "show.mkv", "--video-size", "320x240"});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->output_folder, std::filesystem::path("shots"));
    EXPECT_EQ(both->video_size, (video::VideoSize{320, 240}));
    EXPECT_EQ(parse({"--video", "a.mp4", "--video-size", "7680x4320"})->video_size, (video::VideoSize{7680, 4320}));
}

TEST(CaptureOptions, AnUnwritableKindNamesTheKindsThatCanBe)
{
    try {
        parse({"--video", "show.avi"});
        ADD_FAILURE() << "accepted";
    } catch (const command_line::UsageError& error) {
        const std::string message = error.what();
        for (const char* extension : {".mkv", ".mp4", ".webm"}) {
            EXPECT_NE(message.find(extension), std::string::npos) << message;
        }
    }
}

TEST(CaptureOptions, HelpIsNoRun)
{
    testing::internal::CaptureStdout();
    const auto options = parse({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(options);
    EXPECT_NE(help.find("--key-at"), std::string::npos);
    EXPECT_NE(help.find("final-screen.bin"), std::string::npos);
    for (const char* argument : {"--out DIR", "--key-at N", "--frames LIST", "--log FILE"}) {
        EXPECT_NE(help.find(argument), std::string::npos) << argument;
    }
}

// Including what the option library would word its own way: a value missing,
// an option given twice, the next option taken for a value.
TEST(CaptureOptions, MessagesInTheProgramsOwnWords)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--version"}, "(printed)"},
        {{"--out", "shots", "-o", "x"}, "unknown option -o (did you mean --out?)"},
        {{"--out", "shots", "--frmaes", "5"}, "unknown option --frmaes (did you mean --frames?)"},
        {{"--key-at", "5"}, "--out DIR is required"},
        {{"--frames", "--out", "x"}, "--frames needs a value (LIST) before --out"},
        {{"--out", "x", "--frames"}, "--frames needs a value (LIST) after it"},
        {{"--out=", "--key-at", "5"}, "--out needs a value (DIR) after the \"=\""},
        {{"--out", "a", "--out", "b"}, "--out is given twice; give it once"},
        {{"--out", "a", "--key-at", "5", "--key-at=6"}, "--key-at is given twice"},
        {{"--out", "a", "--quiet=yes"}, "--quiet takes no value"},
        // A day of show at 70.086 frames a second is 6,055,430 frames.
        {{"--out", "a", "--key-at", "6055430"}, "(would run)"},
        {{"--out", "a", "--key-at", "6055431"}, "--key-at: frame 6055431 is more than a day of show"},
        {{"--out", "a", "--key-at", "99999999999"}, "the latest key is at frame 6055430"},
        {{"--out", "a", "--hold-end", "-1"}, "--hold-end: \"-1\" is not a number of seconds"},
        {{"--out", "a", "--hold-end", "3601"}, "more than the longest hold, 3600 seconds"},
    };
    for (const auto& [arguments, expected] : cases) {
        testing::internal::CaptureStdout();
        std::string message = "(printed)";
        try {
            if (parse(arguments)) {
                message = "(would run)";
            }
        } catch (const command_line::UsageError& error) {
            message = error.what();
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(message.find(expected), std::string::npos) << message;
        for (const char* library_words : {"At Most", "received", "1 required", "Could not convert"}) {
            EXPECT_EQ(message.find(library_words), std::string::npos) << message;
        }
        if (expected == "(printed)") {
            EXPECT_EQ(printed.rfind("cobalt-capture 1.", 0), 0u) << printed;
        }
    }
}

}  // namespace
}  // namespace host::capture
