/*
 * Makes the empty instance that a generator fills, and turns a filled one into text.
 */
#include "instance_text.h"

#include <utility>

DrawnInstance blank(int rows, int cols, std::string family) {
  // One list more than persons, so that p indexes directly: 2 x 3 gives 7, lists[0] to lists[6].
  return {std::move(family), rows, cols, std::vector<std::vector<int>>(rows * cols + 1)};
}

std::string text(const DrawnInstance& in, const std::function<bool(int)>& record_empty) {
  // Appended piece by piece: a temporary built by + trips GCC's -Wrestrict
  // at -O3.
  std::string records;
  int count = 0;
  for (std::size_t p = 1; p < in.lists.size(); ++p) {
    const std::vector<int>& list = in.lists[p];
    // A skipped person must not reach ++count, or the header would promise more records than
    // follow.
    if (list.empty() && record_empty && !record_empty(static_cast<int>(p))) continue;
    ++count;
    records += std::to_string(p);
    records += ' ';
    records += std::to_string(list.size());
    for (int q : list) {
      records += ' ';
      records += std::to_string(q);
    }
    records += '\n';
  }
  std::string s = std::to_string(in.rows);
  s += ' ';
  s += std::to_string(in.cols);
  s += ' ';
  s += std::to_string(count);
  s += '\n';
  s += records;
  return s;
}
