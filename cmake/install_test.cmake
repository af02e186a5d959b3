# Installs the build tree BUILD into PREFIX and runs the installed programs on
# the examples.
# cmake -DBUILD=dir -DPREFIX=dir -DEXAMPLES=dir -DPROGRAMS="a;b" -DBINDIR=bin
#       -DPAGES="share/man/man1/a.1.gz;..." -DCHECKERS="share/x/a.cpp;..." [-DRUN=emulator] [-DEXE=.exe]
#       -P install_test.cmake
# BINDIR, PAGES and CHECKERS are relative to PREFIX.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(files ${CHECKERS} ${PAGES})
foreach(program ${PROGRAMS})
  list(APPEND files ${BINDIR}/${program}${EXE})
endforeach()
foreach(file ${files})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()
set(BIN ${PREFIX}/${BINDIR})
set(WORK ${PREFIX}/examples)
include(${CMAKE_CURRENT_LIST_DIR}/examples.cmake)
