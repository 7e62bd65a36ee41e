# Rules that turn the editable artwork in src/art into C++ sources.
#
#   cobalt_generate_artwork(<sources_var>)
#
# adds, in the calling directory, one custom command per artwork file and sets
# <sources_var> to the generated sources. They include only "artwork.h" and
# <stdint.h>, so the host library and the DOS build compile the same files,
# each with its own definitions of src/platform/far_image.h. Only one target of
# the calling directory may list them: each target that lists a custom
# command's output gets a rule of its own (with Makefiles), and two rules for
# one file race in a parallel build. A target elsewhere that compiles them
# depends on that one target (src/art's cobalt_art).

cmake_path(SET COBALT_ARTWORK_DIR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../src/art")

function(cobalt_generate_image_source sources_var name image width height order)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    add_custom_command(
        OUTPUT ${source}
        COMMAND image_to_cpp --input ${COBALT_ARTWORK_DIR}/${image} --output ${source}
                --width ${width} --height ${height} --order ${order} --name ${name}
        DEPENDS image_to_cpp ${COBALT_ARTWORK_DIR}/${image}
        COMMENT "Converting ${image}"
        VERBATIM)
    set(${sources_var} ${${sources_var}} ${source} PARENT_SCOPE)
endfunction()

function(cobalt_generate_cells_source sources_var name cells)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    add_custom_command(
        OUTPUT ${source}
        COMMAND cells_to_cpp --input ${COBALT_ARTWORK_DIR}/${cells} --output ${source}
                --name ${name}
        DEPENDS cells_to_cpp ${COBALT_ARTWORK_DIR}/${cells}
        COMMENT "Converting ${cells}"
        VERBATIM)
    set(${sources_var} ${${sources_var}} ${source} PARENT_SCOPE)
endfunction()

function(cobalt_generate_artwork sources_var)
    set(sources)
    # The logo blit reads rows; the caption wipe reads one column per frame.
    cobalt_generate_image_source(sources logo_image logo.png 320 60 row-major)
    cobalt_generate_image_source(sources caption_a caption_a.png 320 61 column-major)
    cobalt_generate_image_source(sources caption_b caption_b.png 320 54 column-major)
    cobalt_generate_image_source(sources caption_c caption_c.png 320 67 column-major)
    cobalt_generate_cells_source(sources end_screen_cells end_screen.bin)
    set(${sources_var} ${sources} PARENT_SCOPE)
endfunction()
