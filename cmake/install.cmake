# What `cmake --install` puts where, and the Debian package CPack makes of it:
# the two programs in bin/, COBALT.EXE and the boot floppy cobalt.img in
# share/cobalt/, the man pages (compressed, as Debian's policy asks), the
# desktop entry, the changelog and the copyright file in Debian's
# machine-readable format (packaging/debian); the icon in the sizes of the
# hicolor theme is installed where it is drawn (src/host).
include(GNUInstallDirs)
find_program(COBALT_GZIP gzip REQUIRED)

# Compresses FILE into the build folder at build time as FILE.gz, without the
# name or time that gzip would otherwise store in it.
function(cobalt_compressed_file source output_variable)
    cmake_path(GET source FILENAME name)
    set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${COBALT_GZIP} -9 --no-name --force ${copy}
        DEPENDS ${source}
        VERBATIM)
    set(${output_variable} ${copy}.gz PARENT_SCOPE)
endfunction()
cobalt_compressed_file(${PROJECT_SOURCE_DIR}/desktop/cobalt-capture.1 cobalt_capture_man_page)
cobalt_compressed_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog cobalt_changelog)
add_custom_target(cobalt_compressed_files ALL DEPENDS ${cobalt_capture_man_page} ${cobalt_changelog})

install(TARGETS cobalt cobalt-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET cobalt_dos)
    install(FILES $<TARGET_FILE:cobalt_dos> DESTINATION ${CMAKE_INSTALL_DATADIR}/cobalt)
endif()
if(TARGET cobalt_boot_image)
    install(FILES ${COBALT_BOOT_IMAGE_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/cobalt)
endif()
# cobalt(6) names where COBALT.EXE is installed, which only the install
# knows: `cmake --install --prefix` and CPack's /usr may differ from the
# prefix the build was configured with. It is compressed there too.
install(CODE "
    set(COBALT_MAN_PAGE_TEMPLATE \"${PROJECT_SOURCE_DIR}/desktop/cobalt.6.in\")
    set(COBALT_MAN_PAGE \"${PROJECT_BINARY_DIR}/desktop/cobalt.6\")
    set(COBALT_DATA_FOLDER \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/write_man_page.cmake\")
    execute_process(COMMAND \"${COBALT_GZIP}\" -9 --no-name --force --keep \"${PROJECT_BINARY_DIR}/desktop/cobalt.6\"
        COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${PROJECT_BINARY_DIR}/desktop/cobalt.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${cobalt_capture_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/cobalt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${cobalt_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cobalt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cobalt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Cobalt developers <cobalt@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen VGA intro played on an emulated PC")
set(CPACK_PACKAGE_DESCRIPTION
    "Cobalt is a VGA intro (a plasma band, a logo and captions in an unchained\n256-colour mode) that plays in a window on an emulated PC, renders headless\nto PNG files with cobalt-capture, and comes as a DOS program as well.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An intro and the tool that films it: no game, so not in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# The dependencies are the packages of the shared libraries the programs
# load, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
