// A seating instance as the generators draw it, and the text of
// "enemy.inp" that holds one.  It keeps what the text writes: the lists as
// drawn, not completed, whatever their length; the programs' reader makes
// the model's Instance (seating.h) of that text.  Nothing here knows a
// program's limits.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DrawnInstance {
  std::string family;                   // which generator made it, with its parameters
  int rows, cols;
  std::vector<std::vector<int>> lists;  // lists[p]: the persons p lists, p from 1; lists[0] unused
};

// rows x cols with every person's list empty, for persons 1 to rows * cols.
DrawnInstance blank(int rows, int cols, std::string family = "");

// The instance as "enemy.inp" holds it: "rows cols records", then one record
// "p count q..." for each person p from 1 on, every line ended by "\n".  A
// person whose list is empty has a record "p 0" only when record_empty(p)
// says so, asked in the order of p; without record_empty, always.
std::string text(const DrawnInstance& in, const std::function<bool(int)>& record_empty = {});
