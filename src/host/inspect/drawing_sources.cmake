# The inspector's drawing (the view as one RGBA picture), for the window's
# and the capture tool's build and for the web page's, which is a project of
# its own: COBALT_INSPECTOR_DRAWING_SOURCES, absolute paths.
set(COBALT_INSPECTOR_DRAWING_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/inspector_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/register_words.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rgba_canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timeline_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_style.cpp)
