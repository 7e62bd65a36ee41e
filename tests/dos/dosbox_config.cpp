#include "dosbox_config.h"

#include <sstream>

namespace dos_check {

std::string dosbox_config_text(const DosboxConfig& config)
{
    std::ostringstream text;
    text << "[dosbox]\ncaptures=" << config.captures.string() << "\n"
         << "[autoexec]\n@echo off\n"
         << "mount c \"" << config.drive.string() << "\"\nc:\n";
    for (const std::string& command : config.commands) {
        text << command << "\n";
    }
    text << "exit\n";
    return text.str();
}

}  // namespace dos_check
