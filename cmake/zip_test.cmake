# Makes the Windows zip of the build tree BUILD in OUT with `cpack -G ZIP` and
# checks what it holds: puzzle-judges-VERSION-win64/ with each program's .exe,
# importing no DLL but the system's own (they are linked statically), the
# licence, the README, each manual page as text and the checkers' sources.
# cmake -DBUILD=dir -DOUT=dir -DVERSION=1.0.0 -DOBJDUMP=objdump "-DPROGRAMS=a;b"
#       "-DPAGES=doc/a.txt;..." "-DCHECKERS=checkers/a.cpp;..." -P zip_test.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP -B ${OUT} --config ${BUILD}/CPackConfig.cmake
                OUTPUT_QUIET RESULT_VARIABLE status)
set(name puzzle-judges-${VERSION}-win64)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUT}/${name}.zip)
  message(FATAL_ERROR "cpack -G ZIP made no ${name}.zip")
endif()
file(ARCHIVE_EXTRACT INPUT ${OUT}/${name}.zip DESTINATION ${OUT}/unpacked)
set(top ${OUT}/unpacked/${name})
set(want LICENSE.txt README.txt ${PAGES} ${CHECKERS})
foreach(program ${PROGRAMS})
  list(APPEND want ${program}.exe)
endforeach()
file(GLOB_RECURSE got RELATIVE ${top} ${top}/*)
list(SORT want)
list(SORT got)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "the zip holds\n  ${got}\nnot\n  ${want}")
endif()
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${OBJDUMP} -p ${top}/${program}.exe OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${headers}")
  list(REMOVE_ITEM imports "DLL Name: KERNEL32.dll" "DLL Name: msvcrt.dll")
  if(NOT status EQUAL 0 OR imports)
    message(FATAL_ERROR "${program}.exe needs DLLs beside it: ${imports}")
  endif()
endforeach()
file(READ ${top}/README.txt readme)
file(READ ${top}/README.txt bytes HEX)  # a plain read drops CR
string(FIND "${bytes}" "0d0a" crlf)
if(NOT readme MATCHES "^puzzle-judges ${VERSION} for Windows" OR crlf EQUAL -1)
  message(FATAL_ERROR "README.txt is not the Windows README with CR LF line ends")
endif()
