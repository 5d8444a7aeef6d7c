# Installing: the three programs, the default book, the man pages and a
# desktop entry (cmake --install BUILD [--prefix DIR]); `cpack` in the build
# folder makes a Debian package of the same files (it needs dpkg-dev).
include(GNUInstallDirs)

set(KORVEN_INSTALLED_BOOK ${CMAKE_INSTALL_DATADIR}/korven/book)
# The program looks for the installed book from its own folder, so an
# install into any prefix, and a package unpacked anywhere, finds it.
file(RELATIVE_PATH _book_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${KORVEN_INSTALLED_BOOK})
target_compile_definitions(korven PRIVATE KORVEN_BOOK_FROM_PROGRAM="${_book_from_program}")

install(TARGETS korven korven-pack korven-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KORVEN_BOOK_DIR}/KORVEN.DCO ${KORVEN_BOOK_DIR}/KORVEN.TCO ${KORVEN_BOOK_DIR}/KORVEN.PCO
        DESTINATION ${KORVEN_INSTALLED_BOOK})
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
