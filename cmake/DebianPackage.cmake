# The Debian package of what cmake/Install.cmake installs: `cpack` in the
# build folder (it needs dpkg-dev). scripts/package.sh also builds the web
# page's files into it and checks the package with lintian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korven)
set(CPACK_PACKAGE_VENDOR "the KORVEN reader project")
# example.org stands in until the project has an address of its own; the
# changelog's entries are signed with the same.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KORVEN reader developers <korven@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for one electronic book, re-created from the DOS era")
set(CPACK_PACKAGE_DESCRIPTION
    "korven shows one book on an 80 x 25 colour text screen with the book's
own glyphs and palette, as a DOS program of the 1990s showed it: it pages
and scrolls (also smoothly), jumps to chapters, finds words, keeps
labelled bookmarks, shows notes three ways, and copies text to a printer
or a file. Inside runs an emulated PC; around it the reader opens a
window (SDL2), runs in the terminal, or runs headless for scripts.

The package holds the default book, CIVICS and CHEMISTRY, the book
compiler korven-pack, which also publishes a book as a web page, and
korven-render, which prints a book's pages as the reader lays them out.")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_INSTALL_DIRECTORY korven)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped, with no debug package: the build folder keeps the symbols.
set(CPACK_STRIP_FILES ON)

# The dependencies are found at packing time (cmake/PackageDependencies.cmake)
# from the binaries themselves: cpack's own search would make the window
# module's SDL2 a dependency, though a terminal run never loads it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageDependencies.cmake)
set(_programs "$<TARGET_FILE:korven>;$<TARGET_FILE:korven-pack>;$<TARGET_FILE:korven-render>")
set(_modules "")
if(TARGET korven-window)
  set(_modules "$<TARGET_FILE:korven-window>")
endif()
set(CPACK_KORVEN_BINARIES ${CMAKE_BINARY_DIR}/PackagedBinaries.cmake)
file(GENERATE OUTPUT ${CPACK_KORVEN_BINARIES}
     CONTENT "set(KORVEN_PROGRAMS \"${_programs}\")\nset(KORVEN_MODULES \"${_modules}\")\nset(KORVEN_LOADED_LIBRARIES \"${KORVEN_LOADED_LIBPNG};${KORVEN_LOADED_TINFO}\")\n")
include(CPack)
