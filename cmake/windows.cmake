# What a Windows build adds, included from the top-level CMakeLists.txt after
# every target and the install rules.

# Every executable, programs and tests, carries a manifest that makes its
# code page UTF-8 (Windows 10 version 1903 and later, Wine 8): its arguments
# and the file names it opens are then the bytes they are on Linux, and any
# name the file system holds can be passed.
enable_language(RC)
function(add_manifest dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/utf8.rc)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    add_manifest(${subdir})
  endforeach()
endfunction()
add_manifest(${CMAKE_SOURCE_DIR})

if(NOT BUILD_TESTING)
  return()
endif()
set(scripts ${CMAKE_CURRENT_LIST_DIR})

# The same bytes as a Linux build's programs, where one lies beside (LINUX_BIN).
set(LINUX_BIN ${CMAKE_SOURCE_DIR}/build/default/bin CACHE PATH "A Linux build's programs, to compare bytes with")
script_test(same_bytes_as_linux same_bytes -DLINUX_PROGRAMS=${LINUX_BIN} -DWINDOWS_PROGRAMS=${CMAKE_BINARY_DIR}/bin
            -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR} -DEXAMPLES=${CMAKE_SOURCE_DIR}/examples
            -DWORK=${CMAKE_BINARY_DIR}/same-bytes)
set_tests_properties(same_bytes_as_linux PROPERTIES SKIP_REGULAR_EXPRESSION "no Linux build in")

script_test(zip zip_test -DBUILD=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/zip-test -DVERSION=${PROJECT_VERSION}
            -DOBJDUMP=${CMAKE_OBJDUMP} "-DPROGRAMS=${programs}" "-DPAGES=${man_installed}"
            "-DCHECKERS=${single_installed}")

# Under Wine, Wine is started once before the tests (wine_start.cmake).
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  find_program(WINESERVER wineserver REQUIRED)
  find_program(WINEBOOT wineboot REQUIRED)
  file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
       "set(CTEST_CUSTOM_PRE_TEST \"${CMAKE_COMMAND} -DWINESERVER=${WINESERVER} -DWINEBOOT=${WINEBOOT} "
       "-DLOG=${CMAKE_BINARY_DIR}/wine-start.log -P ${scripts}/wine_start.cmake\")\n")
endif()
