# Installing: the three programs, the default book, the man pages and a
# desktop entry (cmake --install BUILD [--prefix DIR]); `cpack` in the build
# folder makes a Debian package of the same files (it needs dpkg-dev).
include(GNUInstallDirs)

set(KORVEN_INSTALLED_BOOK ${CMAKE_INSTALL_DATADIR}/korven/book)
# The program looks for the installed book from its own folder, so an
# install into any prefix, and a package unpacked anywhere, finds it.
file(RELATIVE_PATH _book_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${KORVEN_INSTALLED_BOOK})
target_compile_definitions(korven PRIVATE KORVEN_BOOK_FROM_PROGRAM="${_book_from_program}")
# The window host's module, found the same way.
set(KORVEN_INSTALLED_MODULES ${CMAKE_INSTALL_LIBDIR}/korven)
file(RELATIVE_PATH _window_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KORVEN_INSTALLED_MODULES}/korven-window.so)
target_compile_definitions(korven PRIVATE KORVEN_WINDOW_FROM_PROGRAM="${_window_from_program}")

# korven-pack web finds the page's files beside the book, when the build
# has made them (scripts/build-web.sh). Only that path from the program's
# folder is built in, no folder of the build tree: the build's own
# korven-pack finds scripts/build-web.sh's files through a link at the same
# place from its folder.
set(KORVEN_INSTALLED_WEB ${CMAKE_INSTALL_DATADIR}/korven/web)
file(RELATIVE_PATH _web_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${KORVEN_INSTALLED_WEB})
target_compile_definitions(korven-pack PRIVATE KORVEN_WEB_FROM_PROGRAM="${_web_from_program}")
install(DIRECTORY ${CMAKE_BINARY_DIR}/web/site/ DESTINATION ${KORVEN_INSTALLED_WEB} OPTIONAL)
set(_built_web_site ${CMAKE_BINARY_DIR}/web/site)
get_target_property(_pack_folder korven-pack BINARY_DIR)
cmake_path(ABSOLUTE_PATH _web_from_program BASE_DIRECTORY ${_pack_folder} NORMALIZE OUTPUT_VARIABLE _web_in_build)
cmake_path(GET _web_in_build PARENT_PATH _web_link_folder)
file(MAKE_DIRECTORY ${_web_link_folder})
file(CREATE_LINK ${_built_web_site} ${_web_in_build} SYMBOLIC)

install(TARGETS korven korven-pack korven-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET korven-window)
  install(TARGETS korven-window LIBRARY DESTINATION ${KORVEN_INSTALLED_MODULES})
endif()
install(FILES ${KORVEN_BOOK_DIR}/KORVEN.DCO ${KORVEN_BOOK_DIR}/KORVEN.TCO ${KORVEN_BOOK_DIR}/KORVEN.PCO
              ${KORVEN_BOOK_DIR}/KORVEN.FCO DESTINATION ${KORVEN_INSTALLED_BOOK})
install(FILES ${CMAKE_SOURCE_DIR}/hosts/main/korven.1 ${CMAKE_SOURCE_DIR}/compiler/korven-pack.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Without the window host the reader needs a terminal to run in.
if(KORVEN_WITH_SDL)
  set(KORVEN_DESKTOP_TERMINAL false)
else()
  set(KORVEN_DESKTOP_TERMINAL true)
endif()
configure_file(${CMAKE_SOURCE_DIR}/hosts/main/korven.desktop.in ${CMAKE_BINARY_DIR}/korven.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/korven.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korven)
set(CPACK_PACKAGE_VENDOR "the KORVEN reader project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for one electronic book, re-created from the DOS era")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KORVEN reader developers <korven@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_INSTALL_DIRECTORY korven)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
