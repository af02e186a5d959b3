# Renders a manual page with every groff warning on; any warning fails.
# cmake -DPAGE=file.1 -P manlint.cmake
execute_process(COMMAND groff -ww -z -man ${PAGE} RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}:\n${warnings}")
endif()
