// The ordered search and how it is pruned.
//
// put_from() keeps the plain order (persons by number, cells row-major) and
// cuts only branches without a complete seating, so the first seating it
// reaches is the plain search's.  It first makes up to tuning::quick_placements
// placements with forward checking alone, which is all an easy seating
// needs.  Past that it starts again, and a placement is kept only when a
// second search, completable() in complete.cpp, free to seat the most
// constrained person or fill the most constrained cell first, completes it;
// the completion it finds (the witness) spares the test on the next levels,
// as long as the ordered search follows it.  Each test runs the completion
// search first in its own order for a few hundred nodes, then guided by the
// last completion found (completion_exists()): the states the ordered search
// asks about differ little, so a completion near the last one is likely.
// A cell that a symmetry of the grid leaving every seated person in place
// takes to a refuted cell is refuted without a test (symmetry.h): for
// person 1 one proof per orbit of cells suffices.
//
// The completion search prunes each node with viable() (bounds.cpp):
// - forward checking: every unseated person has an empty cell beside no
//   seated enemy (node.dom);
// - a matching of unseated persons to empty cells, kept from node to node;
// - the bound for groups of mutual enemies: a group needs as many cells no
//   two side by side;
// - the neighbour check, once the search is hard: a cell's empty neighbours
//   must go to distinct non-enemies of the person on it;
// and where it branches on a person, the same symmetries as above spare
// the cells a refuted one mirrors.  Each node's doms start from its
// parent's, so that what the checks removed higher up stays removed.
// Failed nodes go into a fixed-size table (failtable.h) under their empty
// cells, unseated persons and doms; a node fails at once when the doms of a
// failed node with the same empty cells and unseated persons hold each of
// its own.  All of the state is listed in state.h.
//
// With more than one thread, a test that outlasts its first turn is
// split (split.cpp): the node is unfolded a few levels as completable()
// would, and the threads search the nodes reached there side by side, each
// with its own node, scratch space and failed-state table.  A test's answer
// is a fact about the node, so the seating found is the same for any number
// of threads; only the completion kept as the witness may differ.
#include "search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bounds.h"
#include "complete.h"
#include "split.h"
#include "state.h"
#include "symmetry.h"

// In the namespace of each version of the search (isa.h).
namespace {

bool everyone_has_a_cell() {
  const Node& node = self->node;
  for (int q : members(node.open))
    if (!any(allowed(q))) return false;
  return true;
}

void build_tables(const Instance& instance) {
  Node& node = self->node;
  int rows = instance.rows, cols = instance.cols;
  fixed.cols = cols;
  fixed.last = cells(instance);
  fixed.persons = rows > 0 && cols > 0 ? rows * cols : 0;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      int c = i * cols + j;
      node.freec = node.freec | bit(c);
      if ((i + j) % 2 == 0) fixed.black = fixed.black | bit(c);
      if (j > 0) fixed.has_left = fixed.has_left | bit(c);
      if (j + 1 < cols) fixed.has_right = fixed.has_right | bit(c);
      for (int d = 0; d < maxd; ++d) {
        int r = i + di[d], k = j + dj[d];
        if (r >= 0 && r < rows && k >= 0 && k < cols) fixed.nb[c] = fixed.nb[c] | bit(r * cols + k);
      }
    }
  // A lower-numbered q is p's enemy exactly when row p lists q; nothing
  // else in the rows can ever sit beside p.
  for (int p = 1; p <= fixed.persons; ++p)
    for (int s = 1; s <= instance.enemies[p][0]; ++s) {
      int q = instance.enemies[p][s];
      if (q >= 1 && q < p) fixed.foe[p] = fixed.foe[p] | bit(q), fixed.foe[q] = fixed.foe[q] | bit(p);
    }
  for (int p = 1; p <= fixed.persons; ++p) node.open = node.open | bit(p);
  long pairs = 0;  // each hostile pair twice
  for (int p = 1; p <= fixed.persons; ++p) pairs += count(fixed.foe[p]);
  bool dense = tuning::dense_share * pairs >= static_cast<long>(fixed.persons) * (fixed.persons - 1);
  fixed.hard = dense ? 0 : tuning::hard_after;
  find_groups();
  find_symmetries(rows, cols);
}

bool put_from(int p) {
  Node& node = self->node;
  if (p >= fixed.last + 1) return true;  // node.at holds the seating (seating_reached())
  // Each cell is tried only once it is known that the seating can be
  // completed from it, so the first cell that passes is the answer.  With no
  // completion known yet, one is looked for first: when there is none, that
  // one search says so.  But first the search runs a while with forward
  // checking alone, which finds an easy seating sooner than any test could.
  // That first test is bounded: undecided, each cell is tested on its own.
  if (!drive.probing && node.wit[p] < 0)
    if (completion_within(tuning::whole_grid_nodes) == 0 || drive.ran_out) return false;
  Set refuted{};  // cells of p from which no seating follows, as far as this loop has shown
  for (int c : members(allowed(p))) {
    if (mirrors_refuted(c, refuted)) continue;
    seat(p, c);
    bool go = drive.probing ? everyone_has_a_cell() : node.wit[p] == c || completion_exists();
    if (go) {
      if (put_from(p + 1)) return true;
      forget_witness();
    }
    unseat(p, c);
    if (drive.ran_out) return false;
    if (!drive.probing) refuted = refuted | bit(c);  // a probing search may have stopped short
    if (drive.probing && --drive.quick <= 0) break;
  }
  if (p == 1 && drive.probing && drive.quick <= 0) {
    drive.probing = false;  // the easy way took too long: start again the sure way
    return put_from(1);
  }
  return false;
}

// The seating on the current node once put_from() returned true: it
// returns straight up from there, unseating no one on the way.
Grid seating_reached() {
  const Node& node = self->node;
  Grid grid;
  for (int c = 0; c < fixed.persons; ++c) grid[c / fixed.cols][c % fixed.cols] = static_cast<i16>(node.at[c]);
  return grid;
}

}  // namespace

void prepare(const Instance& instance, int threads) {
  self = &lead;
  // Everything starts from zero but what is set here.
  std::memset(&fixed, 0, sizeof fixed);
  std::memset(&lead.node, 0, sizeof lead.node);
  if (lead.table) lead.table->forget();
  forget_split_failures();
  Node& node = lead.node;
  build_tables(instance);
  for (int p = 0; p <= maxc; ++p) node.mp[p] = node.last[p] = -1;
  forget_witness();
#ifndef NDEBUG
  node.takers_at = -1;
#endif
  lead.control = {};
  drive = {threads, true, tuning::quick_placements, INT64_MAX, false};
}

std::optional<Grid> first_seating() {
  if (!put_from(1)) return std::nullopt;
  return seating_reached();
}

SearchAnswer first_seating_within(std::int64_t nodes) {
  drive.budget = self->node.nodes + std::min(nodes, INT64_MAX - self->node.nodes);
  drive.ran_out = false;
  bool found = put_from(1);
  drive.budget = INT64_MAX;
  if (found) return {1, seating_reached()};
  return {drive.ran_out ? -1 : 0, Grid{}};
}

std::int64_t nodes_searched() { return lead.node.nodes; }
