#include "symmetry.h"

#include <utility>

// In the namespace of each version of the search (isa.h).

Symmetries symmetries;

void find_symmetries(int rows, int cols) {
  symmetries = {};
  // Symmetry s + 1, read in binary: flip the rows, flip the columns, then
  // transpose, which only a square grid allows.
  symmetries.count = rows == cols ? 7 : 3;
  for (int s = 0; s < symmetries.count; ++s)
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        int how = s + 1, r = how & 1 ? rows - 1 - i : i, k = how & 2 ? cols - 1 - j : j;
        if (how & 4) std::swap(r, k);
        int c = i * cols + j;
        symmetries.image[s][c] = r * cols + k;
        if (symmetries.image[s][c] != c) symmetries.moved[s] = symmetries.moved[s] | bit(c);
      }
}
