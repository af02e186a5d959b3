# Builds the Debian package of the build tree BUILD into OUT and checks that
# it holds the programs, their manual pages, the single-file checkers and the
# package's documents.
# cmake -DBUILD=dir -DOUT=dir -DPROGRAMS="a;b" -DMAN_SUFFIX=.1.gz -DCHECKERS="share/x/a.cpp;..."
#       -P package_test.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD} OUTPUT_QUIET RESULT_VARIABLE status)
file(GLOB debs ${OUT}/*.deb)
if(NOT status EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack -G DEB made no package")
endif()
execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing)
set(files usr/share/doc/puzzle-judges/copyright)
foreach(checker ${CHECKERS})
  list(APPEND files usr/${checker})
endforeach()
foreach(program ${PROGRAMS})
  list(APPEND files usr/bin/${program} usr/share/man/man1/${program}${MAN_SUFFIX})
endforeach()
foreach(file ${files})
  string(FIND "${listing}" "./${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks /${file}:\n${listing}")
  endif()
endforeach()
