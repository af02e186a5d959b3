# Runs lintian on the package that the package test left in OUT; any error or
# warning fails.  cmake -DLINTIAN=path -DOUT=dir -P lintian.cmake
file(GLOB debs ${OUT}/*.deb)
if(NOT debs)
  message(FATAL_ERROR "no package in ${OUT}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0 OR report MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian on ${debs}:\n${report}")
endif()
