#include "host/capture/capture_progress.h"

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace host::capture {
namespace {

using namespace std::chrono_literals;

// What the progress wrote into a temporary file standing in for stderr.
class ProgressOutput {
public:
    std::FILE* stream() { return file_.get(); }
    std::string text()
    {
        std::fflush(file_.get());
        std::rewind(file_.get());
        std::string text;
        for (int c = std::fgetc(file_.get()); c != EOF; c = std::fgetc(file_.get())) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{std::tmpfile(), std::fclose};
};

TEST(CaptureProgress, OnATerminalRefreshesInPlaceWithTheTimeLeft)
{
    ProgressOutput output;
    CaptureProgress progress(output.stream(), false, true, 1150);
    const auto start = CaptureProgress::Clock::now();
    progress.frame_done(10, start + 50ms);  // too soon after the start to be shown
    EXPECT_EQ(output.text(), "");
    // 600 frames in 5 s: 120 frames a second, 550 frames (4.6 s) to go.
    progress.frame_done(600, start + 5s);
    const std::string line = output.text();
    EXPECT_EQ(line.front(), '\r');
    EXPECT_NE(line.find("frame 600 of about 1150, 120 frames/s, 5 s left"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    progress.summarise(1150, start + 10s);
    const std::string summary = output.text().substr(line.size());
    EXPECT_EQ(summary.front(), '\r') << "the summary replaces the progress line";
    EXPECT_NE(summary.find("1150 frames in 10.0 s (115 frames/s)"), std::string::npos) << summary;
    EXPECT_EQ(summary.back(), '\n');
}

TEST(CaptureProgress, ElsewhereOnlyTheSummaryAndWithQuietNothing)
{
    struct Case {
        bool quiet;
        bool terminal;
    };
    for (const Case run : {Case{false, false}, Case{true, true}, Case{true, false}}) {
        const bool quiet = run.quiet;
        SCOPED_TRACE(std::string(quiet ? "quiet" : "") + (run.terminal ? " on a terminal" : " elsewhere"));
        ProgressOutput output;
        CaptureProgress progress(output.stream(), quiet, run.terminal, 1150);
        const auto start = CaptureProgress::Clock::now();
        progress.frame_done(500, start + 5s);
        progress.end_line();
        EXPECT_EQ(output.text(), "");
        progress.summarise(1150, start + 10s);
        EXPECT_EQ(output.text(), quiet ? "" : "cobalt-capture: 1150 frames in 10.0 s (115 frames/s)\n");
    }
}

TEST(CaptureProgress, AnErrorAfterTheLineStartsOnItsOwnLine)
{
    ProgressOutput output;
    CaptureProgress progress(output.stream(), false, true, 0);
    progress.frame_done(700, CaptureProgress::Clock::now() + 1s);
    progress.end_line();
    const std::string text = output.text();
    EXPECT_NE(text.find("frame 700, "), std::string::npos) << "no end known, no time left: " << text;
    EXPECT_EQ(text.find("left"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace host::capture
