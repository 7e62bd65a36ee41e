# The page's own pieces, main.cpp apart.
set(COBALT_HOST_WEB_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/browser_host_time.cpp
    ${CMAKE_CURRENT_LIST_DIR}/end_screen_html.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_bridge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_inspector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_options.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_sink.cpp)
