#pragma once
// The base of every suite that boots QEMU: the suite's one run, made before
// its first test and shared by its tests. Without QEMU a suite skips, saying
// why, or fails where missing_tools_may_skip says so (CI, scripts/test).
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qemu_machine.h"
#include "required_tools.h"

namespace boot_check {

inline const std::filesystem::path BOOT_IMAGE = COBALT_BOOT_IMAGE;
inline const std::filesystem::path COBALT_EXE = COBALT_DOS_EXE;
inline const std::filesystem::path PROBE_EXE = COBALT_BOOT_PROBE_EXE;
inline const std::filesystem::path RUNS_FOLDER = COBALT_QEMU_RUNS_FOLDER;

// `run_in_qemu` makes the run; it throws std::exception when it cannot.
template <typename Result, Result (*run_in_qemu)()>
class QemuSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (qemu_unavailable()) {
            return;
        }
        try {
            run_ = std::make_unique<Result>(run_in_qemu());
        } catch (const std::exception& error) {
            error_ = error.what();
        }
    }

    void SetUp() override
    {
        if (const auto reason = qemu_unavailable()) {
            if (missing_tools_may_skip()) {
                GTEST_SKIP() << "QEMU check skipped: " << *reason;
            }
            FAIL() << "QEMU check cannot run: " << *reason
                   << "; the test command installs it, so CI and scripts/test do not skip";
        }
        ASSERT_TRUE(run_) << error_;
    }

    static const Result& run() { return *run_; }

private:
    inline static std::unique_ptr<Result> run_;
    inline static std::string error_;
};

}  // namespace boot_check
