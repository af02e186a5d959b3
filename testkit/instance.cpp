/*
 * Builds instance and grid texts in memory: full_instance fills the lists of a DrawnInstance and
 * leaves the formatting to text(), while the other two assemble their strings directly.
 */
#include "instance.h"

#include <string_view>

#include "instance_text.h"

namespace testkit {

std::string grid_text(int rows, int cols, const std::function<int(int, int)>& cell, const char* line_end) {
  std::string s;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) s += std::to_string(cell(i, j)) + " ";
    s += line_end;
  }
  return s;
}

std::string full_instance(int rows, int cols, const std::vector<int>& gaps, int extra) {
  int n = rows * cols;
  DrawnInstance in = blank(rows, cols);
  for (int p = 1; p <= n; ++p)
    for (int d : gaps) {
      // Persons count from 1, so the wrap is taken on p - 1: with n = 60 and d = 10, p = 55 gives
      // q = 5, and list 5 receives 55. A gap of n / 2 meets each pair from both ends and lists it
      // twice.
      int q = (p - 1 + d) % n + 1;
      in.lists[p < q ? p : q].push_back(p < q ? q : p);
    }
  for (int p = 1; p <= n; ++p) in.lists[p].insert(in.lists[p].end(), extra, 0);
  return text(in);
}

std::string chain_seating(const char* line_end) {
  // Rows ended by "\n" here, by line_end in the text.
  constexpr std::string_view rows =
      "1 17 2 18 3 19 4 20 5 21 \n"
      "22 6 23 7 24 8 25 9 26 10 \n"
      "11 27 12 28 13 29 14 30 15 31 \n"
      "32 16 33 45 34 47 35 50 36 51 \n"
      "43 55 44 57 46 59 48 37 52 39 \n"
      "54 40 56 41 58 42 60 49 38 53 \n";
  std::string s;
  for (char c : rows)
    if (c == '\n')
      s += line_end;
    else
      s += c;
  return s;
}

}  // namespace testkit
