#include "host/capture/frame_selection.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace host::capture {
namespace {

struct GoodList {
    std::string list;
    std::vector<std::uint64_t> selected;
    std::vector<std::uint64_t> not_selected;
    std::uint64_t last;
};

TEST(FrameSelection, SelectsTheNumbersAndRangesItNames)
{
    const std::vector<GoodList> cases = {
        {"1", {1}, {0, 2}, 1},
        {"1,100-120", {1, 100, 110, 120}, {2, 99, 121}, 120},
        {"7-7", {7}, {6, 8}, 7},
        {"300,5,20-22", {5, 20, 22, 300}, {6, 23, 299, 301}, 300},
        {"18446744073709551615", {18446744073709551615u}, {1}, 18446744073709551615u},
    };
    for (const GoodList& good : cases) {
        SCOPED_TRACE(good.list);
        const FrameSelection selection = FrameSelection::parse(good.list);
        EXPECT_FALSE(selection.all());
        EXPECT_EQ(selection.last(), good.last);
        for (const std::uint64_t frame : good.selected) {
            EXPECT_TRUE(selection.contains(frame)) << frame;
        }
        for (const std::uint64_t frame : good.not_selected) {
            EXPECT_FALSE(selection.contains(frame)) << frame;
        }
    }
}

TEST(FrameSelection, AllSelectsEveryFrameAndNoneSelectsNothing)
{
    const FrameSelection all = FrameSelection::parse("all");
    EXPECT_TRUE(all.all());
    EXPECT_TRUE(all.contains(1));
    EXPECT_TRUE(all.contains(252000));
    const FrameSelection none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.contains(1));
}

TEST(FrameSelection, RejectsMalformedListsNamingTheProblem)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"1,,2", "empty item"},
        {"1,", "empty item"},
        {",1", "empty item"},
        {"0", "frames count from 1"},
        {"0-5", "frames count from 1"},
        {"5-3", "runs backwards"},
        {"abc", "not a frame number"},
        {"-5", "not a frame number"},
        {"5-", "not a frame number"},
        {"1-2-3", "not a frame number"},
        {" 1", "not a frame number"},
        {"+1", "not a frame number"},
        {"ALL", "not a frame number"},
        {"18446744073709551616", "too large"},
    };
    for (const auto& [list, problem] : cases) {
        SCOPED_TRACE(list);
        try {
            FrameSelection::parse(list);
            ADD_FAILURE() << "accepted";
        } catch (const FrameListError& error) {
            EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace host::capture
