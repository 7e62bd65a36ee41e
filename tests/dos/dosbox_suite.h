#pragma once
// The base of every suite that runs DOSBox. Without its tools a suite skips,
// saying why, except where the test command has installed them (CI=true, or
// COBALT_REQUIRE_TEST_TOOLS=1 as scripts/test sets): there it fails, so that
// a skip never reads as a pass.
#include <string>

#include <gtest/gtest.h>

#include "dosbox_session.h"

namespace dos_check {

class DosboxSuite : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto reason = dosbox_unavailable()) {
            if (missing_tools_may_skip()) {
                GTEST_SKIP() << "DOSBox check skipped: " << *reason;
            }
            FAIL() << "DOSBox check cannot run: " << *reason
                   << "; the test command installs it, so CI and scripts/test do not skip";
        }
        ASSERT_TRUE(setup_error().empty()) << setup_error();
    }

    // What went wrong in the suite's one DOSBox run, if anything.
    virtual const std::string& setup_error() const = 0;
};

}  // namespace dos_check
