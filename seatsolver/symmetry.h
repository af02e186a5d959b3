// The symmetries of the grid: the row flip, the column flip, both, and on a
// square grid the transpositions.  A symmetry that leaves every seated
// person where they sit turns a completion with a person on cell c into
// one with them on its image, so a cell whose image was refuted is refuted
// too.  Both searches use it: the ordered one for the cells of its next
// person (search.cpp), the completion search for the cells of a person it
// branches on (complete.cpp).
#pragma once

#include "cellset.h"
#include "state.h"

// In the namespace of each version of the search (isa.h).

struct Symmetries {
  int count;           // symmetries other than the identity: 3, or 7 when the grid is square
  int image[7][maxc];  // image[s][c]: the cell symmetry s takes cell c to
  Set moved[7];        // moved[s]: the cells symmetry s does not leave where they are
};
extern Symmetries symmetries;  // of the current grid; written only by find_symmetries()

// Fills symmetries for the rows x cols grid.
void find_symmetries(int rows, int cols);

// Whether a symmetry that leaves every seated person of the current node in
// place takes cell c to a cell of refuted, cells from which a person was
// shown to have no completion.
inline bool mirrors_refuted(int c, Set refuted) {
  if (!any(refuted)) return false;
  Set seated = ~self->node.freec;
  for (int s = 0; s < symmetries.count; ++s)
    if (!any(symmetries.moved[s] & seated) && has(refuted, symmetries.image[s][c])) return true;
  return false;
}
