# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the package
# depends on the libraries the programs link and recommends those only the
# window host's module links (SDL2, Xlib), which korven loads just to open a
# window. dpkg-shlibdeps names the Debian packages that hold them; those
# korven loads by name (KORVEN_LOADED_LIBRARIES) are found by dpkg-query.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CPACK_KORVEN_BINARIES})
foreach(_binary IN LISTS KORVEN_PROGRAMS KORVEN_MODULES)
  if(NOT EXISTS ${_binary})
    message(FATAL_ERROR "${_binary} is not built: build the tree before packing it")
  endif()
endforeach()
list(TRANSFORM KORVEN_PROGRAMS PREPEND "-e")
list(TRANSFORM KORVEN_MODULES PREPEND "-e")
if(KORVEN_MODULES)
  list(PREPEND KORVEN_MODULES "-dRecommends")
endif()

# dpkg-shlibdeps works in a source package's folder; an empty control file
# makes one.
set(_folder ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
file(MAKE_DIRECTORY ${_folder}/debian)
file(TOUCH ${_folder}/debian/control)
execute_process(COMMAND dpkg-shlibdeps -O ${KORVEN_PROGRAMS} ${KORVEN_MODULES}
  WORKING_DIRECTORY ${_folder}
  OUTPUT_VARIABLE _substitutions
  ERROR_VARIABLE _complaints
  RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${_complaints}")
endif()
if(_substitutions MATCHES "shlibs:Depends=([^\n]*)")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
# The libraries korven loads itself: the Debian package holding each.
foreach(_library IN LISTS KORVEN_LOADED_LIBRARIES)
  execute_process(COMMAND dpkg-query -S ${_library}
    OUTPUT_VARIABLE _owners ERROR_VARIABLE _complaints RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0 OR NOT _owners MATCHES "^([^:,]+)")
    message(FATAL_ERROR "no Debian package holds ${_library}, which korven loads: ${_complaints}")
  endif()
  set(_package ${CMAKE_MATCH_1})
  if(NOT CPACK_DEBIAN_PACKAGE_DEPENDS MATCHES "(^|, )${_package}( |,|$)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${_package}")
  endif()
endforeach()
if(_substitutions MATCHES "shlibs:Recommends=([^\n]*)")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}")
endif()
