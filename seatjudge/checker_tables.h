// The seating check's black-box tables, one per checker protocol: each runs
// the same cases (accepted, each fault, "not found" on either side, outputs
// not in the format with what was read, more output after the answer, the
// judge failures) through a command and checks the protocol's exit status,
// its channels and feedback files, and that no other file is made or
// changed.
//
// command is what stands before the protocol's own arguments: the program
// with "--checker NAME" ({SEATJUDGE, "--checker", "testlib"}), or a checker
// built for that one protocol alone ({path}).  Failures are reported to
// GoogleTest, each with the case's name.
#pragma once

#include <string>
#include <vector>

namespace seatjudge_tables {

void testlib(const std::vector<std::string>& command);
void kattis(const std::vector<std::string>& command);
void cms(const std::vector<std::string>& command);

}  // namespace seatjudge_tables
