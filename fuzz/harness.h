// Shared by the fuzz targets that run a whole program in-process, each
// through its entry function <program>_main (see <program>.h).
//
// Each run goes through testkit::run_program, which keeps what it prints,
// and works in one scratch directory (the current directory from the first
// call on).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "in_process.h"
#include "scratch.h"  // put_file, get_file: the program's files in the scratch directory

// Makes the scratch directory the current directory and standard input empty
// (the programs never wait on a terminal).  Idempotent; each target calls it
// first thing for every input.
void enter_scratch();

using testkit::run_program;  // anything but a normal end escapes, and the fuzzer reports it

// Splits a fuzz input into two files at the first line "==" (the bytes
// "\n==\n").  Without that line the whole input is the first file and the
// second is missing.
std::pair<std::string_view, std::optional<std::string_view>> split_pair(const std::uint8_t* data, std::size_t size);

// Aborts with the message and the output when a check fails, so that the
// finding is reported with what the program printed.
void expect(bool ok, const char* what, const std::string& output);
