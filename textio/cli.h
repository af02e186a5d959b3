// textio's command-line part (textio.h is its text I/O): the command line of
// every program, --help and --version, the options and their values, the
// other arguments, and how a refused command line is told.
// One set of rules for all six programs:
//   - --help (or -h) and --version are answered only alone on the command
//     line; beside anything else they are unknown options;
//   - an option's value follows it ("--seed 5") or its "=" ("--seed=5");
//   - an option that sets one value may be given once, unless it is made to
//     repeat;
//   - "--" ends the options of a program that takes other arguments;
//   - a refusal is found before anything is opened, read or written: an
//     unknown or repeated option gives the usage's first line on standard
//     error, a missing or bad value one line "PROGRAM: what is wrong" (the
//     usage line too for an option without messages of its own, as the
//     seating programs' paths), all with status 2.
// What the programs print goes through textio's put(), every line end CR
// LF (pilesolver's progress line alone rewrites itself with a bare CR).
// C++17, for the single-file checkers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One program, for the usage, the version and the refusals.
struct Program {
  const char* name;   // the command's name, as --version and the messages print it
  const char* usage;  // the --help text, LF line ends; its first line is the usage line
};

// What a command line of one argument asks instead of the program's work.
enum class Asked { nothing, help, version };

// --help or -h, or --version, when it is the only argument; Asked::nothing
// for every other command line.
Asked asked_alone(int argc, char** argv);

// Prints what was asked to standard output, the usage or "NAME VERSION",
// and flushes it; the status to end with, 0, also when it could not be
// written (a program that tells a failed write looks at ferror(out)).
// Nothing else is read or written.
int print_asked(const Program& program, Asked asked);

// What follows an option's name.
enum class Takes {
  nothing,  // a flag, given alone: "--status"
  path,     // a path that is not empty
  word,     // one of the option's words; its index is stored
  whole,    // a whole number from least to most (whole_number)
  decimal,  // a decimal number from 0 to most (decimal_number)
};

// Where an option's value goes: a flag's bool, a path's pointer (into
// argv), a number's or a word's index; nothing for an option the program
// reads from CommandLine::given alone.
using Into = std::variant<std::monostate, bool*, const char**, std::uint64_t*, int*, double*>;

// One option of a program's command line.  Made by the functions below.
struct Option {
  const char* name;          // with its dashes: "--seed"
  Takes takes;               // what follows it
  Into into;                 // where its value goes
  std::uint64_t least;       // whole: the least value
  std::uint64_t most;        // whole, decimal: the largest value
  const char* const* words;  // word: the words it takes, null-terminated
  std::string needs;         // a missing value is told "NAME needs <needs>"; empty: the usage line for every refusal
  std::string bad;           // a bad value is told "NAME VALUE: <bad>"; empty: for a whole number "not a
                             // whole number from LEAST to MOST", else "needs <needs>"
  bool repeats;              // may be given more than once; each is kept in CommandLine::given
};

Option flag(const char* name, bool& into);
Option path(const char* name, const char*& into, std::string needs = "");
Option word(const char* name, const char* const* words, int& into, std::string needs, std::string bad = "");
Option whole(const char* name, std::uint64_t least, std::uint64_t most, std::uint64_t& into, std::string needs,
             std::string bad = "");
Option whole(const char* name, int least, int most, int& into, std::string needs, std::string bad = "");
// A whole number that the program reads from CommandLine::given alone.
Option whole(const char* name, std::uint64_t least, std::uint64_t most, std::string needs);
Option decimal(const char* name, std::uint64_t most, double& into, std::string needs, std::string bad = "");
// An option that may be given any number of times, its values read from
// CommandLine::given.
Option repeating(Option option);

// How the arguments that are not options are read.
struct Operands {
  std::size_t most;       // taken at most; one more is refused as an unknown argument
  bool dash_alone;        // "-" alone is an operand (a path) rather than an unknown option
  bool single_dash;       // "-x" is an option, refused as unknown; false: only "--x" is one, "-x" an operand
};

// The generators': every argument is an option or its value.
inline constexpr Operands options_only{0, false, true};

// Why a command line is refused.
enum class Wrong { nothing, unknown, repeated, missing, bad };

struct CommandRefusal {
  Wrong wrong = Wrong::nothing;  // nothing: the command line is taken
  std::string arg;               // the argument refused, as it stands on the command line
  std::string option;            // repeated, missing, bad: the option's name
  std::string message;           // missing, bad: the line that tells it without the program's name
                                 // ("--seed x: not a whole number from 0 to ...", "--answer needs a
                                 // file"); empty when the usage line tells it (an option without
                                 // messages of its own)
};

// One option as given, in the order of the command line.
struct Given {
  std::size_t option;   // its index in the options
  std::uint64_t whole;  // whole: the number; word: the word's index
};

struct CommandLine {
  std::vector<Given> given;           // every option given, in order
  std::vector<const char*> operands;  // the other arguments, in order
  CommandRefusal refusal;                  // the first argument refused, if any
};

// Reads argv[1..argc-1] by the options and the operand rule, storing each
// value where its option says, up to the first refused argument, where it
// stops.  Reads nothing but argv.
CommandLine read_command_line(int argc, char** argv, const std::vector<Option>& options, const Operands& operands);

// Tells the refusal on standard error: "PROGRAM: message", or the usage's
// first line when it has no message (an unknown or repeated option among
// them); the status to end with, 2.
int tell_refusal(const Program& program, const CommandRefusal& refusal);

// A command line the program does not take: the usage's first line on
// standard error; the status to end with, 2.  Nothing else is read or
// written.
int usage_error(const Program& program);

// "PROGRAM: line" on standard error; status.
int tell(const Program& program, const std::string& line, int status);

// Writes into a pipe whose reader has gone then fail as writes to a full disk
// do, which the programs ignore, instead of ending the process by SIGPIPE.
void ignore_closed_pipe();

// A plain decimal number from least to most, digits only (no sign, no
// space, no other base); false for anything else.
bool whole_number(const char* text, std::uint64_t least, std::uint64_t most, std::uint64_t& value);
// Digits, then optionally a point and digits ("2", "0.5"), from 0 to most;
// no sign, space, exponent or other base.
bool decimal_number(const char* text, double most, double& value);
