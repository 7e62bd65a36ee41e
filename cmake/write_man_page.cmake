# Run at install time (install.cmake): cobalt(6) from its template, naming
# COBALT.EXE where this install puts it. CMAKE_INSTALL_PREFIX is the prefix
# of this install; COBALT_DATA_FOLDER is the data folder, relative to it or
# absolute.
if(IS_ABSOLUTE "${COBALT_DATA_FOLDER}")
    set(data_folder "${COBALT_DATA_FOLDER}")
else()
    set(data_folder "${CMAKE_INSTALL_PREFIX}/${COBALT_DATA_FOLDER}")
endif()
# A hyphen in roff is a hyphen, not the minus of a path.
string(REPLACE "-" "\\-" COBALT_DOS_PROGRAM "${data_folder}/cobalt/COBALT.EXE")
configure_file("${COBALT_MAN_PAGE_TEMPLATE}" "${COBALT_MAN_PAGE}" @ONLY)
