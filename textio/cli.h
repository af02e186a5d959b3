// What every program does before its own work: the options it takes alone on
// its command line, and output into a closed pipe.
#pragma once

#include <cstdint>
#include <string>

// One program, for answer_options().
struct Program {
  const char* name;   // the command's name, as --version prints it
  const char* usage;  // the --help text, LF line ends
};

// With exactly one argument, --help or -h, prints the usage, and --version
// prints "NAME VERSION", to standard output; true then, and nothing else has
// been read or written.  False for every other command line, which the
// program handles as it always has.
bool answer_options(int argc, char** argv, const Program& program);

// A command line the program does not take: the usage's first line on
// standard error; the status to end with, 2.  Nothing else is read or
// written.
int usage_error(const Program& program);

// Writes into a pipe whose reader has gone then fail as writes to a full disk
// do, which the programs ignore, instead of ending the process by SIGPIPE.
void ignore_closed_pipe();

// For the programs with options of their own (pilesolver and the
// generators): whether arg is the option name, alone or as "name=value";
// the value of the option at argv[k], after its "=" or else the next
// argument (k then moves on to it), null when there is none; and a value
// as a plain decimal number from least to most, digits only (no sign, no
// space, no other base), false for anything else.
bool is_option(const char* arg, const char* name);
const char* option_value(int argc, char** argv, int& k);
bool whole_number(const char* text, std::uint64_t least, std::uint64_t most, std::uint64_t& value);

// The generators' test sets: test `number` of `tests` as its files are
// named, "01" to "99", with more digits once there are more than 99 tests,
// every name of a set as long as the longest.
std::string test_name(std::uint64_t number, std::uint64_t tests);
