# Writes one judge's checker, or its input validator, for one protocol as a
# single C++17 source:
#
#   cmake -DJUDGE=seatjudge -DMODE=checker -DPROTOCOL=testlib -DVERSION=1.0.0
#         "-DSOURCES=a.cpp;b.cpp" "-DDIRS=dir1;dir2" -DOUT=seatjudge-testlib.cpp
#         -DDEPFILE=seatjudge-testlib.cpp.d -DROOT=source-tree -P single_source.cmake
#
# SOURCES are the judge's .cpp files (its main left out), DIRS where their
# headers are found; the file names them relative to ROOT.  Each source is copied in order; a line
# `#include "x.h"` is replaced by x.h's own text, handled the same way, the
# first time x.h is met and dropped after that, and `#pragma once` is
# dropped, so each header stands once, before its first use.  System
# includes stay where they are.  A main that runs `JUDGE --MODE PROTOCOL
# ARGS...` (MODE checker or validator) ends the file.  DEPFILE gets every file read, for the
# build to write the source again when one of them changes.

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

foreach(var JUDGE MODE PROTOCOL VERSION SOURCES DIRS OUT DEPFILE ROOT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "single_source.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(name ${OUT} NAME_WE)
if(MODE STREQUAL "checker")
  set(role "a checker")
else()
  set(role "an input validator")
endif()
set(text "// ${JUDGE} as ${role} for the ${PROTOCOL} protocol, in one file: the same
// checks as `${JUDGE} --${MODE} ${PROTOCOL} ARGS...`.  Written by the build from
// the ${JUDGE} sources; change those, not this file.
//
// Build it as C++17 with no other file or flag, for example:
//   g++ -std=c++17 -O2 ${name}.cpp -o ${name}
#define PROGRAM_VERSION \"${VERSION}\"
")
set(seen)
foreach(source ${SOURCES})
  inline(${source})
endforeach()
string(APPEND text "
// ---- the checker's entry ----
#include <vector>

// The arguments after the program are the protocol's own.
int main(int argc, char** argv) {
  static char program[] = \"${JUDGE}\", mode[] = \"--${MODE}\", protocol[] = \"${PROTOCOL}\";
  std::vector<char*> args{program, mode, protocol};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  return ${JUDGE}_main(count, args.data());
}
")

file(WRITE ${OUT} "${text}")
string(REPLACE ";" " \\\n  " depends "${seen}")
file(WRITE ${DEPFILE} "${OUT}: \\\n  ${depends}\n")
