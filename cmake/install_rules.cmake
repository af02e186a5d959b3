# Installs the programs in `programs`, their manual pages, the single-file
# checkers in `single_sources` and the package's documents.  Included from
# the top-level CMakeLists.txt.
#
# Each page <program>/<program>.1 is configured into man/ of the build tree
# (@PROJECT_VERSION@ in its .TH line becomes the version) and compressed with
# gzip -9n as Debian policy asks; without gzip it is installed as it is.
# program_destination is the programs' directory, and man_installed and
# single_installed list the pages and the checkers as installed, all
# relative to the prefix, for the install and package tests.
#
# A Windows build installs the layout of its zip instead.
include(${CMAKE_CURRENT_LIST_DIR}/man_page.cmake)  # configure_man_page(): each platform's page
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/install_windows.cmake)
  return()
endif()
find_program(GZIP gzip)
set(man_suffix .1)
if(GZIP)
  set(man_suffix .1.gz)
endif()

set(program_destination ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${programs} RUNTIME DESTINATION ${program_destination})

set(man_pages)
foreach(program ${programs})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_man_page(${CMAKE_SOURCE_DIR}/${program}/${program}.1 ${page} linux)
  if(GZIP)
    add_custom_command(OUTPUT ${page}.gz COMMAND ${GZIP} -9nkf ${page} DEPENDS ${page} VERBATIM)
  endif()
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/${program}${man_suffix})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
list(TRANSFORM programs APPEND ${man_suffix} OUTPUT_VARIABLE man_installed)
list(TRANSFORM man_installed PREPEND ${CMAKE_INSTALL_MANDIR}/man1/)

# The licence as a machine-readable Debian copyright file, and the changelog
# a native Debian package carries, both in share/doc/puzzle-judges/.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_holders "${license}")
set(copyright_holders ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission" start)
string(SUBSTRING "${license}" ${start} -1 license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")  # blank lines are " ." there
string(REPLACE "\n" "\n " license_text " ${license_text}")
set(docs ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/copyright.in ${docs}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/changelog.in ${docs}/changelog @ONLY)
set(doc_files ${docs}/copyright ${docs}/changelog)
if(GZIP)
  add_custom_command(OUTPUT ${docs}/changelog.gz COMMAND ${GZIP} -9nkf ${docs}/changelog
                     DEPENDS ${docs}/changelog VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${docs}/changelog.gz)
  set(doc_files ${docs}/copyright ${docs}/changelog.gz)
endif()
install(FILES ${doc_files} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The single-file checkers, for contest systems to build: sources to copy,
# in share/puzzle-judges/checkers/.
set(single_destination ${CMAKE_INSTALL_DATADIR}/puzzle-judges/checkers)
install(FILES ${single_sources} DESTINATION ${single_destination})
set(single_installed)
foreach(source ${single_sources})
  get_filename_component(name ${source} NAME)
  list(APPEND single_installed ${single_destination}/${name})
endforeach()
