# The inspector's drawing (the view as one RGBA picture), for the window's
# and the capture tool's build and for the web page's, which is a project of
# its own, and the data behind it as JSON (the capture tool's alone).
set(COBALT_HOST_INSPECT_DRAWING_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/inspector_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/register_words.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rgba_canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timeline_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_style.cpp)
set(COBALT_HOST_INSPECT_SOURCES
    ${COBALT_HOST_INSPECT_DRAWING_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/inspection_json.cpp)
