#pragma once
// The base of every suite that runs the DOS program in an emulator: the
// suite's one run, made before its first test and shared by its tests.
// Without the emulator's tools a suite skips, saying why, or fails where
// missing_tools_may_skip says so (CI, scripts/test).

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "required_tools.h"

// `run_in_emulator` makes the run; it throws std::exception when it cannot.
// `emulator_unavailable` says why the emulator cannot start, if it cannot.
template <typename Result, Result (*run_in_emulator)(), std::optional<std::string> (*emulator_unavailable)(),
          const char* emulator_name>
class EmulatorSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (emulator_unavailable()) {
            return;
        }
        try {
            run_ = std::make_unique<Result>(run_in_emulator());
        } catch (const std::exception& error) {
            error_ = error.what();
        }
    }

    void SetUp() override
    {
        if (const auto reason = emulator_unavailable()) {
            if (missing_tools_may_skip()) {
                GTEST_SKIP() << emulator_name << " check skipped: " << *reason;
            }
            FAIL() << emulator_name << " check cannot run: " << *reason
                   << "; the test command installs it, so CI and scripts/test do not skip";
        }
        ASSERT_TRUE(run_) << error_;
    }

    static const Result& run() { return *run_; }

private:
    inline static std::unique_ptr<Result> run_;
    inline static std::string error_;
};
