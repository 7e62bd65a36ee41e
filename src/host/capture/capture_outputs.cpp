#include "host/capture/capture_outputs.h"

#include <string>
#include <string_view>
#include <system_error>

#include "host/capture/capture_options.h"
#include "host/files/atomic_file.h"
#include "host/files/png_writer.h"
#include "host/run/text_screen.h"
#include "host/scaling/scaled_frame.h"

namespace host::capture {

void prepare_output_folder(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        throw files::FileError("cannot use " + folder.string() + " as the output folder: " + folder.string() +
                               " is a file, not a folder");
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw files::FileError("cannot create the output folder " + folder.string() + ": " + error.message());
    }
    // Created and dropped again: the temporary file is removed unless committed.
    files::AtomicFile probe(folder / "final.png");
}

void write_frame_png(const std::filesystem::path& path, const pc::Frame& frame, bool aspect)
{
    if (aspect) {
        files::write_rgb_png(path, scaling::scale_frame(frame, ASPECT_WIDTH, ASPECT_HEIGHT, scaling::Scaling::sharp));
    } else {
        files::write_indexed_png(path, frame);
    }
}

void write_final_outputs(const std::filesystem::path& folder, const pc::Frame& last_frame, bool aspect,
                         pc::Machine& machine)
{
    write_frame_png(folder / "final.png", last_frame, aspect);
    const run::TextScreen screen = run::read_text_screen(machine);
    files::AtomicFile cells(folder / "final-screen.bin");
    cells.write(std::string_view(reinterpret_cast<const char*>(screen.cells.data()), screen.cells.size()));
    cells.commit();
    files::AtomicFile cursor(folder / "final-cursor.txt");
    cursor.write(std::to_string(screen.cursor_row) + ' ' + std::to_string(screen.cursor_column) + '\n');
    cursor.commit();
}

}  // namespace host::capture
