# Makes the Windows zip of the build tree BUILD in OUT with `cpack -G ZIP` and
# checks what it holds: puzzle-judges-VERSION-win64/ with each program's .exe,
# importing no DLL but the system's own (they are linked statically), the
# licence, the README, each manual page as text and the checkers' sources;
# and that a checker built as README.txt says, with CXX (MinGW-w64's g++),
# needs no DLL and judges the files of EXAMPLES/reference under RUN (Wine).
# The commands of README.txt and of doc\ run in tests of their own, on the
# zip unpacked here (windows.cmake).
# cmake -DBUILD=dir -DOUT=dir -DVERSION=1.0.0 -DOBJDUMP=objdump "-DPROGRAMS=a;b"
#       "-DPAGES=doc/a.txt;..." "-DCHECKERS=checkers/a.cpp;..." -DCXX=g++ -DRUN=wine
#       -DEXAMPLES=dir -P zip_test.cmake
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
function(no_dlls exe)
  execute_process(COMMAND ${OBJDUMP} -p ${exe} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${headers}")
  list(REMOVE_ITEM imports "DLL Name: KERNEL32.dll" "DLL Name: msvcrt.dll")
  if(NOT status EQUAL 0 OR imports)
    message(FATAL_ERROR "${exe} needs DLLs beside it: ${imports}")
  endif()
endfunction()
foreach(program ${PROGRAMS})
  no_dlls(${top}/${program}.exe)
  # The manifest (windows.cmake): the UTF-8 code page and long paths.
  file(STRINGS ${top}/${program}.exe settings REGEX "<(activeCodePage|longPathAware) ")
  if(NOT settings MATCHES ">UTF-8</activeCodePage>" OR NOT settings MATCHES ">true</longPathAware>")
    message(FATAL_ERROR "${program}.exe lacks its manifest's settings: ${settings}")
  endif()
endforeach()
file(READ ${top}/README.txt readme)
file(READ ${top}/README.txt bytes HEX)  # a plain read drops CR
string(FIND "${bytes}" "0d0a" crlf)
if(NOT readme MATCHES "^puzzle-judges ${VERSION} for Windows" OR crlf EQUAL -1)
  message(FATAL_ERROR "README.txt is not the Windows README with CR LF line ends")
endif()

# README.txt's build of a checker, run here with the cross compiler.
string(REGEX MATCH "\n *(x86_64-w64-mingw32-g[+][+] [^\r\n]*)" line "${readme}")
if(NOT line)
  message(FATAL_ERROR "README.txt shows no build of a checker")
endif()
string(REPLACE "\\" "/" line "${CMAKE_MATCH_1}")
separate_arguments(build UNIX_COMMAND "${line}")
list(POP_FRONT build compiler)
execute_process(COMMAND ${CXX} ${build} WORKING_DIRECTORY ${top} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${top}/check.exe)
  message(FATAL_ERROR "${line}: status ${status}\n${errors}")
endif()
no_dlls(${top}/check.exe)
set(files ${EXAMPLES}/reference)
execute_process(COMMAND ${RUN} ${top}/check.exe ${files}/reference.txt ${files}/contestant.txt ${files}/answer.txt
                INPUT_FILE /dev/null ERROR_VARIABLE message RESULT_VARIABLE status)
if(NOT status EQUAL 7 OR NOT message STREQUAL "points 9 O.K.! result = 9\n")
  message(FATAL_ERROR "check.exe as README.txt builds it: status ${status}, ${message}")
endif()
file(REMOVE ${top}/check.exe)
