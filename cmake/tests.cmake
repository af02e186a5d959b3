# How the suite's tests are registered, one function for each kind; the
# top-level CMakeLists.txt includes this when BUILD_TESTING is on.

# project_test(NAME SOURCES file... [LIBS library...] [PROGRAMS target...]
#              [PROPERTIES property value...])
# A GoogleTest program NAME built from SOURCES beside what it tests, linked
# with GoogleTest's main and LIBS; CTest finds its tests in it (on Windows
# when they run, CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE).  Each of
# PROGRAMS is built before it and handed to it as a macro, the target's name
# in capitals, that holds its path (seatjudge: SEATJUDGE="…/seatjudge").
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
