# Warnings for the project's own targets; third-party code keeps its own.
# The main build and the web page's build (src/host/web) both include this.
add_library(cobalt_warnings INTERFACE)
target_compile_options(cobalt_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
