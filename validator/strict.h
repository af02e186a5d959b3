// The input validators' reader: a contest input read as strictly as the
// problem package format asks, each test exactly as its statement writes
// it.  Numbers are decimal digits without sign or leading zeros ("0" alone
// is one), separated by single spaces; every line ends in LF alone, the
// last one too, and nothing follows it.  A CR, a tab, byte 26 or any other
// byte is a fault.  The programs' own readers stay lenient (textio.h);
// this one is the validators' alone.
//
// Each read names what it expects; the first fault is kept as one line that
// says where (the line and the token on it), what was expected and what was
// read, and every read after it does nothing.  So a validator reads its
// whole format in a straight line and looks at the fault once at the end.
// C++17, for the single-file validators.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace validator {

// An input being validated.
struct Strict {
  std::FILE* file = nullptr;  // the input, read byte by byte
  int ahead = -2;             // the byte looked at and not yet taken; -2: none; -1: the end of the input
  long line = 1;              // the line being read, from 1
  int token = 0;              // the tokens read on that line
  std::string fault;          // the first fault, one line without line end; empty while there is none
};

// Whether no fault has been found.
inline bool sound(const Strict& in) { return in.fault.empty(); }

// One number token from least to most, called what in a fault ("the rows",
// "person 3's enemy").  On a fault, or after one, it gives least, so that
// what the caller does with it stays in range.
std::int64_t number(Strict& in, const std::string& what, std::int64_t least, std::int64_t most);
// One space between two tokens.
void space(Strict& in);
// The LF that ends a line.
void line_end(Strict& in);
// The end of the input, after the last line end.
void end(Strict& in);

// Refuses the last token read, which is a number of the right form and range
// but breaks a rule of the task: "line L, token T (what): expected
// <expected>, read <read>".  Does nothing after a fault.
void refuse(Strict& in, const std::string& what, const std::string& expected, const std::string& read);
// Refuses the input with a line of the caller's own, for a rule that is no
// one token's.  Does nothing after a fault.
void refuse(Strict& in, const std::string& line);

}  // namespace validator
