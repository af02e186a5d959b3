// Text I/O in the DOS convention that all three programs keep.
//
// Reading: CR bytes are dropped wherever they stand and byte 26 ends the data.
// Numbers are read as number tokens: optional white space (9..13, 32), one
// optional sign, then digits whose base follows from the prefix (0x hex, 0
// then 0..7 octal, otherwise decimal; a lone 0 is the value 0), accumulated
// in 32 bits with wrap-around.  A failed read is sticky.
//
// Writing: every LF goes out as CR LF; endl() writes CR LF and flushes.
#pragma once

#include <cstdint>
#include <cstdio>

struct In {
  std::FILE* f;                // null: never opened, or closed
  unsigned char buf[4096];     // bytes read from f, not yet taken
  int pos, len;                // unread part is buf[pos..len)
  bool ended;                  // no data left: end of file, byte 26 or read error
  bool failed;                 // a number read failed; every later one fails
};

// Opens path for reading.  A path that cannot be opened or read as a file
// (missing, unreadable, a directory) gives false and a stream on which every
// read fails.
bool open(In& in, const char* path);
void close(In& in);

// Read one number token.  On failure: a 16-bit target is left unchanged, a
// 32-bit target is set to 0, except when the data ended before the token or
// the stream had already failed, where nothing is stored.  Return !failed.
bool read(In& in, std::int16_t& v);
bool read(In& in, std::int32_t& v);

// Output to standard output (out) or to a file opened with create().
extern std::FILE* out;
std::FILE* create(const char* path);  // "wb", null when it cannot be created
void put(std::FILE* f, const char* s);
void put(std::FILE* f, std::int32_t v);
void endl(std::FILE* f);

// One character from standard input, after everything written to out has
// been flushed; CR bytes are dropped and byte 26 ends the data.  Reads byte
// by byte, so nothing past that character is taken.  -1 at the end.
int get();

// Ends the process with status 0; buffered output is flushed, files closed.
[[noreturn]] void quit();
