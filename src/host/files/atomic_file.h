#pragma once
// A file that shows up under its name only when it is complete: it is
// written under a temporary name beside it and renamed into place, so a run
// that fails half-way (a full disk, a signal) leaves nothing that looks done.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host::files {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a commit does where a file of that name is there already.
enum class Existing { replace, keep };

// "cannot write <path>: <reason>"
FileError file_error(const std::filesystem::path& path, int error_number);

class AtomicFile {
public:
    // Opens the temporary file; throws FileError when it cannot be created.
    explicit AtomicFile(std::filesystem::path path);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::FILE* stream() { return stream_; }
    const std::filesystem::path& path() const { return path_; }
    void write(std::string_view bytes);
    // Flushes, closes and renames into place; throws FileError on any
    // failure, including one that the buffered writes only report now.
    // With Existing::keep a file already there stays, and the commit fails
    // with "File exists".
    void commit(Existing existing = Existing::replace);

    static constexpr std::string_view TEMPORARY_SUFFIX = ".partial";

private:
    std::filesystem::path path_;
    std::filesystem::path temporary_path_;
    std::FILE* stream_ = nullptr;
};

}  // namespace host::files
