/*
 * Gives the running test a temporary folder of its own, emptied on creation and deleted on
 * destruction.
 */
#include "scratch_folder.h"

#include <algorithm>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

ScratchFolder::ScratchFolder()
{
    // This is null outside a running test, so a folder must not be made in suite setup.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have slashes in their names.
    std::string name = "cobalt-test-" + std::to_string(getpid()) + "-" + test->test_suite_name() +
                       "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::filesystem::temp_directory_path() / name;
    // Process ids recur, so an earlier run may have left this name behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::names() const
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}
