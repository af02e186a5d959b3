# What a Windows build adds, included from the top-level CMakeLists.txt after
# every target and the install rules.

# Every executable, programs and tests, carries a manifest that makes its
# code page UTF-8 (Windows 10 version 1903 and later, Wine 8): its arguments
# and the file names it opens are then the bytes they are on Linux, and any
# name the file system holds can be passed.  It also declares the program
# aware of paths longer than 260 characters, which Windows 10 version 1607
# and later then allow where the system's LongPathsEnabled setting is on
# (Wine allows them anyway; the test long_paths holds them).
enable_language(RC)
function(add_manifest dir)
  set_source_files_properties(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/utf8.rc DIRECTORY ${dir}
                              PROPERTIES OBJECT_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/utf8.manifest)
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

# A path of over 260 characters, through both seating programs.
script_test(long_paths long_paths -DPROGRAMS=${CMAKE_BINARY_DIR}/bin "-DRUN=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -DWORK=${CMAKE_BINARY_DIR}/long-paths)

# The zip, and a checker built as its README.txt says with MinGW-w64's g++ (the
# name README.txt gives it, else the build's own variant).
find_program(MINGW_GXX NAMES x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-posix)
set(zip ${CMAKE_BINARY_DIR}/zip-test)
script_test(zip zip_test -DBUILD=${CMAKE_BINARY_DIR} -DOUT=${zip} -DVERSION=${PROJECT_VERSION}
            -DOBJDUMP=${CMAKE_OBJDUMP} "-DPROGRAMS=${programs}" "-DPAGES=${man_installed}"
            "-DCHECKERS=${single_installed}" -DCXX=${MINGW_GXX} "-DRUN=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -DEXAMPLES=${CMAKE_SOURCE_DIR}/examples)
set_tests_properties(zip PROPERTIES FIXTURES_SETUP zip)
# The commands of the zip's README.txt and of its pages in doc\, in Wine's
# cmd: README.txt's from the unpacked folder (its round folder made afresh),
# each page's in an empty folder with the programs on the path.
set(top ${zip}/unpacked/puzzle-judges-${PROJECT_VERSION}-win64)
script_test(zip_readme transcripts -DDOC=${top}/README.txt -DSHELL=cmd "-DRUN=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -DSTART=${top} -DWORK=${CMAKE_BINARY_DIR}/transcripts/readme "-DSETUP=rmdir /s /q %USERPROFILE%\\round1")
set_tests_properties(zip_readme PROPERTIES FIXTURES_REQUIRED zip)
foreach(program ${programs})
  script_test(zip_${program}_examples transcripts -DDOC=${top}/doc/${program}.txt -DSHELL=cmd
              "-DRUN=${CMAKE_CROSSCOMPILING_EMULATOR}" -DPROGRAMS=${top} -DWORK=${CMAKE_BINARY_DIR}/transcripts/${program})
  set_tests_properties(zip_${program}_examples PROPERTIES FIXTURES_REQUIRED zip)
endforeach()

# Under Wine, Wine is started once before the tests (wine_start.cmake).
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  find_program(WINESERVER wineserver REQUIRED)
  find_program(WINEBOOT wineboot REQUIRED)
  file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
       "set(CTEST_CUSTOM_PRE_TEST \"${CMAKE_COMMAND} -DWINESERVER=${WINESERVER} -DWINEBOOT=${WINEBOOT} "
       "-DLOG=${CMAKE_BINARY_DIR}/wine-start.log -P ${scripts}/wine_start.cmake\")\n")
endif()
