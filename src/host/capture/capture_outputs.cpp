#include "capture_outputs.h"

#include <string>
#include <string_view>
#include <system_error>

#include "atomic_file.h"
#include "png_writer.h"
#include "text_screen.h"

namespace host {

void prepare_output_folder(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        throw FileError("cannot use " + folder.string() + " as the output folder: " + folder.string() +
                        " is a file, not a folder");
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError("cannot create the output folder " + folder.string() + ": " + error.message());
    }
    // Created and dropped again: the temporary file is removed unless committed.
    AtomicFile probe(folder / "final.png");
}

void write_final_outputs(const std::filesystem::path& folder, const pc::Frame& last_frame, pc::Machine& machine)
{
    write_indexed_png(folder / "final.png", last_frame);
    const TextScreen screen = read_text_screen(machine);
    AtomicFile cells(folder / "final-screen.bin");
    cells.write(std::string_view(reinterpret_cast<const char*>(screen.cells.data()), screen.cells.size()));
    cells.commit();
    AtomicFile cursor(folder / "final-cursor.txt");
    cursor.write(std::to_string(screen.cursor_row) + ' ' + std::to_string(screen.cursor_column) + '\n');
    cursor.commit();
}

}  // namespace host
