set(COBALT_HOST_TERMINAL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/attribute_sgr.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cp437_unicode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_end_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_screen_ansi.cpp)
