# Writes a C++ source that holds single files as text, for the generators
# to write into their problem packages:
#
#   cmake "-DFILES=seatjudge-kattis.cpp;..." -DOUT=seat_singles.cpp -P embed_sources.cmake
#
# Each file (by its path) becomes the text single_source("NAME") returns,
# NAME its file name without the directory.  The text is held in raw string
# literals of at most `chunk` bytes each, joined when asked: compilers take
# a longer program, but not a longer literal, and the bytes need no escapes.
# No file may hold the literals' closing delimiter.
cmake_minimum_required(VERSION 3.25)

set(chunk 16000)
set(close ")single\"")
foreach(var FILES OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_sources.cmake needs -D${var}=...")
  endif()
endforeach()

set(text "// The single files the build writes, held as text for the problem
// packages.  Written by the build from those files (single/embed_sources.cmake).
#include \"embedded_singles.h\"

namespace {

// One file's text in pieces.
struct Embedded {
  const char* name;            // its file name
  const char* const* pieces;   // the text in order
  std::size_t count;           // pieces
};
")
set(entries "")
set(index 0)
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  file(READ ${file} content)
  string(FIND "${content}" "${close}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} holds ${close}, which would end its literal")
  endif()
  string(LENGTH "${content}" length)
  string(APPEND text "\nconst char* const pieces${index}[] = {\n")
  set(pieces 0)
  set(from 0)
  while(from LESS length)
    string(SUBSTRING "${content}" ${from} ${chunk} piece)
    string(APPEND text "R\"single(${piece}${close},\n")
    math(EXPR from "${from} + ${chunk}")
    math(EXPR pieces "${pieces} + 1")
  endwhile()
  if(pieces EQUAL 0)
    string(APPEND text "\"\",\n")
    set(pieces 1)
  endif()
  string(APPEND text "};\n")
  string(APPEND entries "    {\"${name}\", pieces${index}, ${pieces}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "
const Embedded files[] = {
${entries}};

}  // namespace

std::string single_source(std::string_view name) {
  for (const Embedded& file : files)
    if (name == file.name) {
      std::string text;
      for (std::size_t k = 0; k < file.count; ++k) text += file.pieces[k];
      return text;
    }
  return \"\";
}
")
# Written only when it changed, so that nothing is built again for nothing.
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
