// textio: the layer under every program, through which each reads and
// writes its text, files and standard streams alike, so that all of them
// keep the same DOS convention.  This header is that text I/O, output files
// replaced whole included (replace.cpp); cli.h, beside it, is every
// program's command line.
//
// Reading: CR bytes are dropped wherever they stand and byte 26 ends the data.
// Numbers are read as number tokens: optional white space (9..13, 32), one
// optional sign, then digits whose base follows from the prefix (0x hex, 0
// then 0..7 octal, otherwise decimal; a lone 0 is the value 0), accumulated
// in 32 bits with wrap-around.  A failed read is sticky.
//
// Writing: every LF goes out as CR LF; endl() writes CR LF and flushes.
// The checker modes alone write LF as it is (LineEnd::lf): the contest
// systems whose channels they write read and write LF line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// An input file.  It closes itself when it goes out of scope, so a run that
// ends by an exception (memory that cannot be had) leaves no file open
// behind it.
struct In {
  std::FILE* f = nullptr;      // null: never opened, or closed
  unsigned char buf[4096];     // bytes read from f, not yet taken
  int pos = 0, len = 0;        // unread part is buf[pos..len)
  bool ended = true;           // no data left: end of file, byte 26 or read error
  bool failed = true;          // a number read failed; every later one fails
  bool borrowed = false;       // f is standard input, which close() leaves open
  bool refused = false;        // the read that failed found a token that is no number, not the end of the data
  std::string taken;           // the bytes of that token the read took: its sign, "0x"

  In() = default;
  In(const In&) = delete;  // one owner per open file
  In& operator=(const In&) = delete;
  ~In();
};

// Opens path for reading.  A path that cannot be opened or read as a file
// (missing, unreadable, a directory) gives false and a stream on which every
// read fails.
bool open(In& in, const char* path);
// Reads standard input instead, as a file (the checker protocols that pass
// the contestant's output there); true.
bool open_stdin(In& in);
void close(In& in);  // closing twice, or a stream never opened, is harmless

// Read one number token.  On failure: a 16-bit target is left unchanged, a
// 32-bit target is set to 0, except when the data ended before the token or
// the stream had already failed, where nothing is stored.  Return !failed.
bool read(In& in, std::int16_t& v);
bool read(In& in, std::int32_t& v);

// The longest word that word() and refused_word() give.
inline constexpr std::size_t word_max = 24;

// For the checker modes, which tell an answer that is not in the format from
// one that is: skips white space and gives the next byte, left unread, or -1
// at the end of the data.  Works whether or not a read has failed.
int look(In& in);
// The next word, for the checker modes' messages: white space skipped, then
// up to word_max bytes that are not white space, taken; empty at the end of
// the data.  Works whether or not a read has failed.
std::string word(In& in);
// After a failed read, before anything else reads or looks: the token that
// stopped it, up to word_max bytes, what the read took of it included, the
// rest taken; empty when the data ended instead.
std::string refused_word(In& in);

// How put() writes each LF: as CR LF, the text-mode rule, or as it is.
enum class LineEnd { crlf, lf };

// Output to standard output (out) or to a file opened with create().
extern std::FILE* out;
//
// A file is replaced whole (replace.cpp): create() gives a new file beside
// path, and closed() renames it over path once everything is written, so a
// reader sees the old bytes or the new ones, and a run that stops before
// closed(), or whose writing fails, leaves the old file as it was.  A symbolic
// link is followed; what cannot be replaced so (not a regular file, other
// hard links, a folder where no file can be made) is written in place as
// fopen "wb" writes it.  Null when path cannot be written.
std::FILE* create(const char* path);
// Closes f, a file from create(), and puts it in place; false when
// something written to it did not get there (path then keeps its old bytes).
bool closed(std::FILE* f);
// Closes f, a file from create(), without putting it in place, after a
// failure elsewhere: path keeps its old bytes (a file written in place keeps
// what was written to it).
void discard(std::FILE* f);
// The file at path made to hold s as put() writes it; false when that fails.
bool write_file(const char* path, const char* s, LineEnd end = LineEnd::crlf);
void put(std::FILE* f, const char* s, LineEnd end = LineEnd::crlf);
void put(std::FILE* f, std::int32_t v);
void endl(std::FILE* f, LineEnd end = LineEnd::crlf);

// One character from standard input, after everything written to out has
// been flushed; CR bytes are dropped and byte 26 ends the data.  Reads byte
// by byte, so nothing past that character is taken.  -1 at the end.
int get();
