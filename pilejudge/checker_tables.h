// The pile check's black-box tables, one per checker protocol: each runs
// the same cases (accepted, a partial score, no marks, a test input of the
// amounts alone, each fault of the replay, "no pile is empty", answers not
// in the format with what was read, more output after the answer, the
// judge failures) through a command and checks the protocol's exit status,
// standard output and error, its report or feedback files, that no other
// file is made or changed, and that only kattis reads standard input, where
// the answer judged comes from.
//
// command is what stands before the protocol's own arguments: the program
// with "--checker PROTOCOL" ({PILEJUDGE, "--checker", "testlib"}), or a checker
// built for that one protocol alone ({path}).  Failures are reported to
// GoogleTest, each with the case's name and arguments.
#pragma once

#include <string>
#include <vector>

namespace pilejudge_tables {

void testlib(const std::vector<std::string>& command);
void kattis(const std::vector<std::string>& command);
void cms(const std::vector<std::string>& command);

}  // namespace pilejudge_tables
