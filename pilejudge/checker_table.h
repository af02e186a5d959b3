// The pile judge's verdicts through each checker protocol, as black-box
// tables: every outcome, each fault, the judge failures and the protocol's
// own channels (exit status, standard error, report file, feedback
// directory, standard output), for any build of the checker.
#pragma once

#include <string>
#include <vector>

// Runs the table of protocol ("testlib", "kattis" or "cms") with command
// before the protocol's own arguments: the program and what it needs in
// front of them, {PILEJUDGE, "--checker", "testlib"} for the program, or a
// single-file checker alone, {".../pilejudge-testlib"}.  Each row checks the
// exit status, standard output and standard error, the files of the
// directory afterwards (the protocol's own ones made, no other made or
// changed) and that only kattis reads standard input, where the answer
// judged comes from.
void expect_pile_checker_table(const std::string& protocol, const std::vector<std::string>& command);
