# The web page, built by the main build: the same intro, artwork and emulated
# PC compiled to WebAssembly by a project of its own (this folder's
# CMakeLists.txt) configured with the Emscripten toolchain. The sources the
# build machine generates (artwork, font, icon) are made here first and passed in.
# The page lands in COBALT_WEB_OUTPUT: index.html and the files it loads.
set(COBALT_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder the web page is built into")
find_file(COBALT_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
    PATHS /usr/share/emscripten/cmake/Modules/Platform
    DOC "Emscripten's CMake toolchain file")
if(NOT COBALT_EMSCRIPTEN_TOOLCHAIN)
    message(FATAL_ERROR "Emscripten's toolchain not found: install the Debian package emscripten "
        "(or configure with -DCOBALT_WEB=OFF)")
endif()
# Debian's em++ runs its JavaScript tools with the system's node, which finds
# their modules only there.
set(COBALT_NODE_PATH /usr/share/nodejs CACHE PATH "NODE_PATH for Emscripten's tools")

get_target_property(web_font_sources cobalt_vga_font SOURCES)
# Lists cross to the sub-build with | between their items (LIST_SEPARATOR).
string(REPLACE ";" "|" web_intro_sources "${COBALT_INTRO_SOURCES}")
string(REPLACE ";" "|" web_art_sources "${COBALT_ART_SOURCES}")
set(web_environment ${CMAKE_COMMAND} -E env NODE_PATH=${COBALT_NODE_PATH})

include(ExternalProject)
ExternalProject_Add(cobalt_web
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/web-build
    LIST_SEPARATOR |
    CONFIGURE_COMMAND ${web_environment} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
        -G ${CMAKE_GENERATOR}
        -DCMAKE_TOOLCHAIN_FILE=${COBALT_EMSCRIPTEN_TOOLCHAIN}
        -DCMAKE_BUILD_TYPE=Release
        -DCOBALT_INTRO_SOURCES=${web_intro_sources}
        -DCOBALT_ART_SOURCES=${web_art_sources}
        -DCOBALT_VGA_FONT_SOURCE=${web_font_sources}
        -DCOBALT_ICON_PICTURES_SOURCE=${COBALT_ICON_PICTURES_SOURCE}
        -DCOBALT_WEB_OUTPUT=${COBALT_WEB_OUTPUT}
    BUILD_COMMAND ${web_environment} ${CMAKE_COMMAND} --build <BINARY_DIR>
    # The sub-build works out itself what changed in the sources.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON
    DEPENDS cobalt_art cobalt_vga_font cobalt_icons)
