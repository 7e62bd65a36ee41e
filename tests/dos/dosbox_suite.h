#pragma once
// The base of every suite that runs DOSBox: the suite's one DOSBox run,
// made before its first test and shared by its tests. Without DOSBox's tools
// a suite skips, saying why, or fails where missing_tools_may_skip says so.
#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dosbox_session.h"
#include "required_tools.h"

namespace dos_check {

// `run_in_dosbox` makes the run; it throws std::exception when it cannot.
template <typename Result, Result (*run_in_dosbox)()>
class DosboxSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (dosbox_unavailable()) {
            return;
        }
        try {
            run_ = std::make_unique<Result>(run_in_dosbox());
        } catch (const std::exception& error) {
            error_ = error.what();
        }
    }

    void SetUp() override
    {
        if (const auto reason = dosbox_unavailable()) {
            if (missing_tools_may_skip()) {
                GTEST_SKIP() << "DOSBox check skipped: " << *reason;
            }
            FAIL() << "DOSBox check cannot run: " << *reason
                   << "; the test command installs it, so CI and scripts/test do not skip";
        }
        ASSERT_TRUE(run_) << error_;
    }

    static const Result& run() { return *run_; }

private:
    inline static std::unique_ptr<Result> run_;
    inline static std::string error_;
};

}  // namespace dos_check
