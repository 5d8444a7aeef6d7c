# Installing: the three programs, the window host's module, the default
# book, the page's files for korven-pack web (when scripts/build-web.sh has
# made them), the man pages, the desktop entry with its icon and the
# package's copyright and changelog (cmake --install BUILD [--prefix DIR]).
# cmake/DebianPackage.cmake packs the same files.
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

# Man pages and the changelog go in gzipped at the highest compression and
# without a time stamp, as the system's own are: gzip_for_install(OUT FILE...)
# gives the compressed files' paths.
set(KORVEN_GZIPPED ${CMAKE_BINARY_DIR}/gzipped)
function(gzip_for_install out)
  set(_outputs "")
  foreach(_file IN LISTS ARGN)
    get_filename_component(_name ${_file} NAME)
    add_custom_command(OUTPUT ${KORVEN_GZIPPED}/${_name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${_file} ${KORVEN_GZIPPED}/${_name}
      COMMAND gzip -9 -n -f ${KORVEN_GZIPPED}/${_name}
      DEPENDS ${_file}
      VERBATIM)
    list(APPEND _outputs ${KORVEN_GZIPPED}/${_name}.gz)
  endforeach()
  set(${out} ${_outputs} PARENT_SCOPE)
endfunction()

gzip_for_install(_man_pages ${CMAKE_SOURCE_DIR}/hosts/main/korven.1 ${CMAKE_SOURCE_DIR}/compiler/korven-pack.1
                 ${CMAKE_SOURCE_DIR}/render/korven-render.1)
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog's newest entry is the version being built.
set(_changelog ${CMAKE_SOURCE_DIR}/cmake/debian/changelog)
file(STRINGS ${_changelog} _newest_entry LIMIT_COUNT 1)
string(FIND "${_newest_entry}" "korven (${PROJECT_VERSION}) " _version_at)
if(NOT _version_at EQUAL 0)
  message(FATAL_ERROR "${_changelog} begins with '${_newest_entry}', not with an entry for ${PROJECT_VERSION}")
endif()
gzip_for_install(_changelog_gz ${_changelog})
install(FILES ${_changelog_gz} ${CMAKE_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(korven-gzipped ALL DEPENDS ${_man_pages} ${_changelog_gz})

# The desktop entry's icon is drawn by a program at build time.
set(KORVEN_ICON_SIZE 48)
add_executable(korven-draw-icon ${CMAKE_SOURCE_DIR}/hosts/main/draw_icon.cpp)
target_link_libraries(korven-draw-icon PRIVATE korven_machine)
target_compile_definitions(korven-draw-icon PRIVATE KORVEN_ICON_SIZE=${KORVEN_ICON_SIZE})
set(_icon ${CMAKE_BINARY_DIR}/icon/korven.png)
add_custom_command(OUTPUT ${_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
  COMMAND korven-draw-icon ${_icon}
  DEPENDS korven-draw-icon
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(korven-icon ALL DEPENDS ${_icon})
install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${KORVEN_ICON_SIZE}x${KORVEN_ICON_SIZE}/apps)

# Without the window host the reader needs a terminal to run in.
if(KORVEN_WITH_SDL)
  set(KORVEN_DESKTOP_TERMINAL false)
else()
  set(KORVEN_DESKTOP_TERMINAL true)
endif()
configure_file(${CMAKE_SOURCE_DIR}/hosts/main/korven.desktop.in ${CMAKE_BINARY_DIR}/korven.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/korven.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# What writing a book of one's own needs beside korven-pack: the source and
# glyph formats, the import's rules, and the default book's sources to
# start from.
install(FILES ${CMAKE_SOURCE_DIR}/compiler/SOURCE_FORMAT.md ${CMAKE_SOURCE_DIR}/compiler/GLYPHS.md
              ${CMAKE_SOURCE_DIR}/compiler/IMPORT.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/books/korven/book.txt ${CMAKE_SOURCE_DIR}/books/korven/glyphs.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
