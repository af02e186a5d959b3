// Runs a built program in a fresh temporary directory, for black-box tests.
#pragma once

#include <map>
#include <string>
#include <vector>

// File name to bytes.  A name ending in "/" stands for a directory.
using Files = std::map<std::string, std::string>;

struct Result {
  std::string out;  // standard output, byte for byte
  std::string err;  // standard error
  int status;       // exit status, or -1 when the program did not exit normally
  long in_read;     // bytes taken from standard input
  long peak_kb;     // the program's peak resident memory in kilobytes, -1 when unknown
  Files files;      // regular files in the directory and below it afterwards, "sub/name" inside sub
};

// Where the program's standard output goes.
enum class Out {
  file,         // a file, read back into Result::out
  closed_pipe,  // a pipe whose reader has gone: every write fails; Result::out stays empty
};

// Runs program with args in a new directory holding files; standard input is
// the bytes of in.  The program is killed after a minute.  Its peak memory
// is measured without the memory of the calling test.  The directory is
// made inside a testkit::Scratch, the caller's current directory during the
// run and removed after it.
Result run(const std::string& program, const std::vector<std::string>& args, const Files& files,
        const std::string& in = "", Out out = Out::file);

// With standard output a pipe whose reader has gone, the program run with
// each of the command lines in a directory holding files ends with status
// and writes err to standard error; the output itself is lost.
void expect_closed_pipe(const std::string& program, const Files& files,
                        const std::vector<std::vector<std::string>>& lines, int status, const std::string& err);

// Whether this system's file names can hold the names of files, "/"
// standing between directories.  Windows' cannot hold control characters
// (a line end among them) nor any of < > : " \\ | ? *: a test of such names
// is skipped there.
bool names_possible(const Files& files);

// text with every CR dropped: a program's own CR LF file as a test set,
// which is for contest systems, holds it.
std::string lf_lines(const std::string& text);

// The regular files of files, as Result::files lists them after a run that
// changed nothing: directories left out.
Files regular(const Files& files);

// Each of the command lines is refused: usage_line (without line end) and
// CR LF on standard error, nothing on standard output, status 2; nothing is
// read from standard input and no file in the directory holding files is
// made or changed.
void expect_usage_error(const std::string& program, const std::string& usage_line, const Files& files,
                        const std::vector<std::vector<std::string>>& lines);
