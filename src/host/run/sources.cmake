set(COBALT_HOST_RUN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/intro_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_map.cpp
    ${CMAKE_CURRENT_LIST_DIR}/late_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/start_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_screen.cpp)
