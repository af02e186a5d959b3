# How each folder declares its programs and its tests, one function for each
# kind; the top-level CMakeLists.txt includes this before the folders.

# project_program(NAME SOURCES file... LIBS library...)
# The program NAME as a library, NAME_lib, of SOURCES and linked with LIBS,
# whose one entry NAME_main the tests and the fuzz targets call in-process;
# and the program itself, whose main.cpp calls that entry.
function(project_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;LIBS")
  if(program_UNPARSED_ARGUMENTS OR NOT program_SOURCES)
    message(FATAL_ERROR "project_program(${name}): SOURCES needed; not understood: ${program_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${name}_lib STATIC ${program_SOURCES})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC ${program_LIBS})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
endfunction()

# The tests (BUILD_TESTING, with GoogleTest's module included).

# project_test(NAME SOURCES file... [LIBS library...] [PROGRAMS target...]
#              [PROPERTIES property value...])
# A GoogleTest program NAME built from SOURCES beside what it tests, linked
# with GoogleTest's main and LIBS; CTest finds its tests in it (on Windows
# when they run, CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE).  Each of
# PROGRAMS is built before it and handed to it as a macro, the target's name
# in capitals, that holds its path (seatjudge: SEATJUDGE="<its path>").
# PROPERTIES are set on each of its tests.
function(project_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "" "SOURCES;LIBS;PROGRAMS;PROPERTIES")
  if(test_UNPARSED_ARGUMENTS OR NOT test_SOURCES)
    message(FATAL_ERROR "project_test(${name}): SOURCES needed; not understood: ${test_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${test_SOURCES})
  target_link_libraries(${name} PRIVATE ${test_LIBS} GTest::gtest_main)
  foreach(program ${test_PROGRAMS})
    string(TOUPPER ${program} macro)
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  if(test_PROPERTIES)
    gtest_discover_tests(${name} PROPERTIES ${test_PROPERTIES})
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()

# script_test(NAME SCRIPT [-DVARIABLE=value...])
# A test that runs cmake/SCRIPT.cmake in script mode with those variables.
# (Parsed with PARSE_ARGV so that a value holding a list stays one argument.)
function(script_test name script)
  cmake_parse_arguments(PARSE_ARGV 2 script "" "" "")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${script_UNPARSED_ARGUMENTS} -P ${CMAKE_SOURCE_DIR}/cmake/${script}.cmake)
endfunction()
