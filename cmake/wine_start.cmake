# Starts Wine for the tests of a Windows build, once, before CTest runs any:
# a wineserver that outlives each test by minutes, and the Wine prefix set
# up (which takes long the first time).  Their output goes to LOG, never to
# CTest: a Wine helper process that holds a test's output pipe keeps that
# test from ending.  CTest runs this through CTestCustom.cmake.
# cmake -DWINESERVER=path -DWINEBOOT=path -DLOG=file -P wine_start.cmake
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree=;mshtml=")  # no offer to install .NET or HTML support on a first start
execute_process(COMMAND ${WINESERVER} -p300 INPUT_FILE /dev/null OUTPUT_FILE ${LOG} ERROR_FILE ${LOG})
execute_process(COMMAND ${WINEBOOT} -u INPUT_FILE /dev/null OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineboot failed (${status}); see ${LOG}")
endif()
