# The Windows build's install layout, which is its zip (`cpack -G ZIP`): the
# programs at the top beside the licence and a README for Windows users, the
# manual pages as plain text in doc/, in their Windows form (groff renders
# them, cmake/man_text.cmake),
# the single-file checkers' sources in checkers/.  Included from
# install_rules.cmake, whose variables it sets the same way.
set(program_destination .)
install(TARGETS ${programs} RUNTIME DESTINATION ${program_destination})
# The texts with CR LF line ends, as Windows' own.
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/doc/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/doc/LICENSE.txt ${CMAKE_BINARY_DIR}/doc/README.txt DESTINATION .)

find_program(GROFF groff REQUIRED)
set(man_suffix .txt)
set(man_installed)
foreach(program ${programs})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_man_page(${CMAKE_SOURCE_DIR}/${program}/${program}.1 ${page} windows)
  add_custom_command(OUTPUT ${page}.txt
                     COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${page} -DOUT=${page}.txt
                             -P ${CMAKE_CURRENT_LIST_DIR}/man_text.cmake
                     DEPENDS ${page} ${CMAKE_CURRENT_LIST_DIR}/man_text.cmake VERBATIM)
  list(APPEND man_text ${page}.txt)
  install(FILES ${page}.txt DESTINATION doc RENAME ${program}.txt)
  list(APPEND man_installed doc/${program}.txt)
endforeach()
# README.txt shows the Windows pages' examples (windows_readme.cmake).
set(readme_template ${CMAKE_CURRENT_LIST_DIR}/package/README-windows.txt.in)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/README.txt
                   COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${readme_template} -DPAGES=${CMAKE_BINARY_DIR}/man
                           -DVERSION=${PROJECT_VERSION} -DOUT=${CMAKE_BINARY_DIR}/doc/README.txt
                           -P ${CMAKE_CURRENT_LIST_DIR}/windows_readme.cmake
                   DEPENDS ${man_text} ${readme_template} ${CMAKE_CURRENT_LIST_DIR}/windows_readme.cmake VERBATIM)
add_custom_target(man_pages ALL DEPENDS ${man_text} ${CMAKE_BINARY_DIR}/doc/README.txt)

install(FILES ${single_sources} DESTINATION checkers)
set(single_installed)
foreach(source ${single_sources})
  get_filename_component(name ${source} NAME)
  list(APPEND single_installed checkers/${name})
endforeach()
