// Shared by the fuzz targets that run a whole program in-process, each
// through its entry function <program>_main (see <program>.h).
//
// During a run, quit()'s hook throws Quit, which run_program catches, so a
// run that ends the process from inside a check returns to the fuzzer; the
// program's input files close as the exception leaves their scopes.  Each
// run works in one scratch directory (the current directory from the first
// call on) and writes its standard output to memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scratch.h"  // put_file, get_file: the program's files in the scratch directory

struct Quit {};

// Makes the scratch directory the current directory and standard input empty
// (the programs never wait on a terminal).  Idempotent; each target calls it
// first thing for every input.
void enter_scratch();

// Runs body with out pointed at memory; returns what was written.  A Quit is
// a normal end; anything else escapes and the fuzzer reports it.
std::string run_program(const std::function<void()>& body);

// Splits a fuzz input into two files at the first line "==" (the bytes
// "\n==\n").  Without that line the whole input is the first file and the
// second is missing.
std::pair<std::string_view, std::optional<std::string_view>> split_pair(const std::uint8_t* data, std::size_t size);

// Aborts with the message and the output when a check fails, so that the
// finding is reported with what the program printed.
void expect(bool ok, const char* what, const std::string& output);
