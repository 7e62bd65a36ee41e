#include "host/capture/inspector_files.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "host/files/atomic_file.h"
#include "host/files/png_writer.h"
#include "host/inspect/inspection_json.h"
#include "host/inspect/inspector_view.h"

namespace host::capture {
namespace {

std::string inspector_file_name(std::uint64_t number, const char* extension)
{
    std::array<char, 40> name{};
    std::snprintf(name.data(), name.size(), "inspect-%06" PRIu64 ".%s", number, extension);
    return name.data();
}

}  // namespace

void write_inspector_files(const std::filesystem::path& folder, const pc::Inspection& inspection)
{
    const inspect::RgbaCanvas view = inspect::render_inspector(inspection);
    files::write_rgba_png(folder / inspector_file_name(inspection.frame_number, "png"), view.width(), view.height(),
                          view.bytes());
    files::AtomicFile json(folder / inspector_file_name(inspection.frame_number, "json"));
    json.write(inspect::inspection_json(inspection));
    json.commit();
}

}  // namespace host::capture
