#include "host/inspect/view_style.h"

#include <cstdarg>
#include <cstdio>

namespace host::inspect::view_style {

std::string format(const char* pattern, ...)
{
    char line[200];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(line, sizeof line, pattern, arguments);
    va_end(arguments);
    return line;
}

}  // namespace host::inspect::view_style
