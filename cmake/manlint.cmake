# Renders a manual page with every groff warning on; any warning fails.
# cmake -DPAGE=file.1 -P manlint.cmake
find_program(GROFF groff)
if(NOT GROFF)
  message(FATAL_ERROR "groff is not installed (Debian package groff-base); it renders the manual pages for this test")
endif()
execute_process(COMMAND ${GROFF} -ww -z -man ${PAGE} RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}:\n${warnings}")
endif()
