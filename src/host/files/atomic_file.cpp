#include "host/files/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace host::files {

FileError file_error(const std::filesystem::path& path, int error_number)
{
    return FileError("cannot write " + path.string() + ": " + std::strerror(error_number));
}

AtomicFile::AtomicFile(std::filesystem::path path)
    : path_(std::move(path)), temporary_path_(path_.string() + std::string(TEMPORARY_SUFFIX))
{
    stream_ = std::fopen(temporary_path_.c_str(), "wb");
    if (stream_ == nullptr) {
        throw file_error(path_, errno);
    }
}

AtomicFile::~AtomicFile()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
        std::remove(temporary_path_.c_str());
    }
}

void AtomicFile::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        throw file_error(path_, errno);
    }
}

void AtomicFile::commit(Existing existing)
{
    const bool flushed = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    const int flush_error = errno;
    std::FILE* const stream = std::exchange(stream_, nullptr);
    const bool closed = std::fclose(stream) == 0;
    const int close_error = errno;
    if (!flushed || !closed) {
        std::remove(temporary_path_.c_str());
        throw file_error(path_, flushed ? close_error : flush_error);
    }
    if (existing == Existing::keep) {
        // A link, unlike a rename, fails where the name is taken.
        const bool linked = link(temporary_path_.c_str(), path_.c_str()) == 0;
        const int link_error = errno;
        std::remove(temporary_path_.c_str());
        if (!linked) {
            throw file_error(path_, link_error);
        }
        return;
    }
    if (std::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
        const int rename_error = errno;
        std::remove(temporary_path_.c_str());
        throw file_error(path_, rename_error);
    }
}

}  // namespace host::files
