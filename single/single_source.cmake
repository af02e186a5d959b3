# Writes one judge's checker, or its input validator, for one protocol, or
# one solver's contest submission, as a single C++ source:
#
#   cmake -DPROGRAM=seatjudge -DMODE=checker -DPROTOCOL=testlib -DVERSION=1.0.0
#         "-DSOURCES=a.cpp;b.cpp" "-DDIRS=dir1;dir2" -DOUT=seatjudge-testlib.cpp
#         -DDEPFILE=seatjudge-testlib.cpp.d -DROOT=source-tree -P single_source.cmake
#
# SOURCES are the program's .cpp files (its main left out), DIRS where their
# headers are found; the file names them relative to ROOT.  Each source is copied in order; a line
# `#include "x.h"` is replaced by x.h's own text, handled the same way, the
# first time x.h is met and dropped after that, and `#pragma once` is
# dropped, so each header stands once, before its first use.  System
# includes stay where they are.  A main ends the file: for a judge (MODE
# checker or validator) one that runs `PROGRAM --MODE PROTOCOL ARGS...`;
# for MODE submission (no PROTOCOL) one that runs PROGRAM_submission_main(),
# STANDARD names the C++ standard the file needs, and NDEBUG is defined
# before anything, as the programs' builds define it.  DEPFILE gets every
# file read, for the build to write the source again when one of them
# changes.

cmake_minimum_required(VERSION 3.25)

# The project's own directives, each on a line of its own.
set(directive "\n[ \t]*#[ \t]*(include[ \t]*\"([^\"]+)\"|pragma[ \t]+once)[^\n]*")

# A header by its include name: beside the file that includes it, else in
# one of DIRS.
function(find_header name from found)
  get_filename_component(here ${from} DIRECTORY)
  foreach(dir ${here} ${DIRS})
    if(EXISTS ${dir}/${name})
      get_filename_component(path ${dir}/${name} ABSOLUTE)
      set(${found} ${path} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${from}: \"${name}\" is in none of ${DIRS}")
endfunction()

# Appends file's text, its headers inlined, to `text`; `seen` lists the
# files already copied.
function(inline file)
  list(APPEND seen ${file})
  file(RELATIVE_PATH shown ${ROOT} ${file})
  string(APPEND text "\n// ---- ${shown} ----\n")
  file(READ ${file} rest)
  set(rest "\n${rest}")  # every directive then follows a line end
  while(rest MATCHES "${directive}")
    set(line "${CMAKE_MATCH_0}")
    set(header "${CMAKE_MATCH_2}")
    string(FIND "${rest}" "${line}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(APPEND text "${before}")
    string(LENGTH "${line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    if(header)
      find_header(${header} ${file} path)
      if(NOT path IN_LIST seen)
        inline(${path})
        string(APPEND text "\n// ---- ${shown} ----")
      endif()
    endif()
  endwhile()
  string(APPEND text "${rest}")
  set(text "${text}" PARENT_SCOPE)
  set(seen "${seen}" PARENT_SCOPE)
endfunction()

set(needed PROGRAM MODE VERSION SOURCES DIRS OUT DEPFILE ROOT)
if(MODE STREQUAL "submission")
  list(APPEND needed STANDARD)
else()
  list(APPEND needed PROTOCOL)
endif()
foreach(var ${needed})
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "single_source.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(name ${OUT} NAME_WE)
if(MODE STREQUAL "submission")
  set(text "// ${PROGRAM} as a contest submission, in one file: reads the test's input
// from standard input and writes the answer ${PROGRAM} finds to standard
// output, status 0.  Written by the build from the ${PROGRAM} sources;
// change those, not this file.
//
// Build it as C++${STANDARD} or later with no other file or
// flag, for example:
//   g++ -std=c++${STANDARD} -O2 ${name}.cpp -o ${name}
#define PROGRAM_VERSION \"${VERSION}\"
// Assertions off, as in the programs' own builds: the search runs as fast.
#define NDEBUG
")
else()
  if(MODE STREQUAL "checker")
    set(role "a checker")
  else()
    set(role "an input validator")
  endif()
  set(text "// ${PROGRAM} as ${role} for the ${PROTOCOL} protocol, in one file: the same
// checks as `${PROGRAM} --${MODE} ${PROTOCOL} ARGS...`.  Written by the build from
// the ${PROGRAM} sources; change those, not this file.
//
// Build it as C++17 with no other file or flag, for example:
//   g++ -std=c++17 -O2 ${name}.cpp -o ${name}
#define PROGRAM_VERSION \"${VERSION}\"
")
endif()
set(seen)
foreach(source ${SOURCES})
  inline(${source})
endforeach()
if(MODE STREQUAL "submission")
  string(APPEND text "
// ---- the submission's entry ----
int main() { return ${PROGRAM}_submission_main(); }
")
else()
  string(APPEND text "
// ---- the checker's entry ----
#include <vector>

// The arguments after the program are the protocol's own.
int main(int argc, char** argv) {
  static char program[] = \"${PROGRAM}\", mode[] = \"--${MODE}\", protocol[] = \"${PROTOCOL}\";
  std::vector<char*> args{program, mode, protocol};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  return ${PROGRAM}_main(count, args.data());
}
")
endif()

file(WRITE ${OUT} "${text}")
string(REPLACE ";" " \\\n  " depends "${seen}")
file(WRITE ${DEPFILE} "${OUT}: \\\n  ${depends}\n")
