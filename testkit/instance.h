// Seating instances as the tests and the benchmark build them, and the text
// of "enemy.inp" that holds one.  Nothing here knows a program's limits.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testkit {

struct Instance {
  std::string family;                   // which generator made it, with its parameters
  int rows, cols;
  std::vector<std::vector<int>> lists;  // lists[p]: the persons p lists, p from 1; lists[0] unused
};

// rows x cols with every person's list empty, for persons 1 to rows * cols.
Instance blank(int rows, int cols, std::string family = "");

// The instance as "enemy.inp" holds it: "rows cols records", then one record
// "p count q..." for each person p from 1 on, every line ended by "\n".  A
// person whose list is empty has a record "p 0" only when record_empty(p)
// says so, asked in the order of p; without record_empty, always.
std::string text(const Instance& in, const std::function<bool(int)>& record_empty = {});

// A grid as "enemy.out" holds it: each number followed by a space, each of
// the rows ended by line_end; cell(i, j) gives the number in row i, column j.
std::string grid_text(int rows, int cols, const std::function<int(int, int)>& cell, const char* line_end);

// The first seating of each person an enemy of the next 10 numbers on
// 6 x 10 (the benchmark's next_d(6, 10, 10)), as "enemy.out" holds it: each
// number followed by a space, each row ended by line_end.
std::string chain_seating(const char* line_end);

}  // namespace testkit
