#pragma once
// A fresh, empty folder for one test's files, named after the test and
// removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names in the folder, sorted, so a test can see that a failed write
    // left nothing behind, not even a temporary file.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
};
