// The grids of "enemy.out" as the tests build them.  Nothing here knows a
// program's limits.  The instances' texts are the generators'
// (seatgen/instance_text.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testkit {

// A grid as "enemy.out" holds it: each number followed by a space, each of
// the rows ended by line_end; cell(i, j) gives the number in row i, column j.
std::string grid_text(int rows, int cols, const std::function<int(int, int)>& cell, const char* line_end);

// An instance with every row holding exactly limit entries after the
// completion, and the row-major grid 1..rows*cols as a seating of it: person
// p and p + d (wrapping at rows*cols) are enemies for each d in gaps, the
// lower one listing the higher; persons never sit at those distances in that
// grid.  extra: entries that are never enemies (0) added to every list.
std::string full_instance(int rows, int cols, const std::vector<int>& gaps, int extra);

// The first seating of each person an enemy of the next 10 numbers on
// 6 x 10 (the benchmark's next_d(6, 10, 10)), as "enemy.out" holds it: each
// number followed by a space, each row ended by line_end.
std::string chain_seating(const char* line_end);

}  // namespace testkit
