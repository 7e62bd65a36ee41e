#include "host/sdl/frame_timing_log.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

namespace host::sdl {
namespace {

std::int64_t host_nanoseconds()
{
    const auto since_epoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
}

}  // namespace

std::unique_ptr<FrameTimingLog> FrameTimingLog::from_environment()
{
    const char* const path = std::getenv("COBALT_FRAME_LOG");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return std::make_unique<FrameTimingLog>(path);
}

FrameTimingLog::FrameTimingLog(const std::string& path) : file_(std::fopen(path.c_str(), "w"))
{
    if (file_ == nullptr) {
        throw FrameLogError("cannot write the frame log " + path + ": " + std::strerror(errno));
    }
    // A line at a time, so that a script can follow a running show.
    std::setvbuf(file_, nullptr, _IOLBF, 0);
}

FrameTimingLog::~FrameTimingLog()
{
    std::fclose(file_);
}

void FrameTimingLog::key_typed()
{
    std::fprintf(file_, "key host_ns=%" PRId64 "\n", host_nanoseconds());
}

void FrameTimingLog::drawing(const char* path, const std::string& renderer)
{
    std::fprintf(file_, "drawing path=%s renderer=%s\n", path, renderer.c_str());
}

void FrameTimingLog::frame_line(const char* event, const pc::Frame& frame)
{
    const pc::Rgb8 colour = frame.palette[0];
    std::fprintf(file_, "%s frame=%" PRIu64 " host_ns=%" PRId64 " colour0=%02x%02x%02x\n", event, frame.number,
                 host_nanoseconds(), colour.red, colour.green, colour.blue);
}

}  // namespace host::sdl
