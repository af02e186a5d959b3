#include "complete.h"

#include "bounds.h"
#include "state.h"

namespace seatsearch {

namespace {

// ---- Keys of failed states -----------------------------------------------------
// Partial seatings that agree on the empty cells and, for every unseated
// person, on which empty cells a seated enemy forbids, have the same future.

void make_key() {
  u64* key = scratch.key;
  key[0] = node.freec.w[0];
  key[1] = node.freec.w[1];
  key[2] = node.open.w[0];
  key[3] = node.open.w[1];
  int len = 4;
  for (int q : members(node.open)) {
    Set f = node.forb[q] & node.freec;
    if (!any(f)) continue;
    key[len++] = static_cast<u64>(q);
    key[len++] = f.w[0];
    key[len++] = f.w[1];
  }
  scratch.keylen = len;
}

bool failed_before() {
  if (failed.empty()) return false;  // nothing failed yet: spare the key
  make_key();
  return failed.holds(scratch.key, scratch.keylen);
}

void remember_failure() {
  make_key();
  failed.add(scratch.key, scratch.keylen);
}

void keep_witness() {
  for (int c = 0; c < fixed.persons; ++c) node.wit[t[c / N][c % N]] = c;
}

// ---- Branching -----------------------------------------------------------------

// What the node branches on: a person, seated on each cell of their dom in
// turn, or a cell, given to each of its takers in turn.
struct Branch {
  int person;  // the person to seat, when cell < 0
  int cell;    // the cell to fill, or -1
};

Branch choose() {
  // In a hard search the fewest cells win outright, and among equals the
  // most unseated enemies; otherwise the order stays that of the numbers.
  bool hard_now = node.nodes > fixed.hard;
  int q = first(node.open), fewest = count(node.dom[q]), enemies = count(fixed.foe[q] & node.open);
  for (int r : members(rest(node.open))) {
    if (fewest <= 1) break;
    int k = count(node.dom[r]);
    if (hard_now) {
      int g = count(fixed.foe[r] & node.open);
      if (k < fewest || (k == fewest && g > enemies)) q = r, fewest = k, enemies = g;
    } else if (k < fewest && k <= tuning::plenty) {
      q = r, fewest = k;
    }
  }
  if (!hard_now) return {q, -1};
  // The neighbour check of this node has listed who can take each cell; a
  // cell with fewer takers than q has cells is filled first.
  assert(node.takers_at == node.nodes - 1);
  int cell = -1;
  for (int c : members(node.freec))
    if (int k = count(node.takers[c]); k < fewest) cell = c, fewest = k;
  return {q, cell};
}

}  // namespace

bool completable() {
  if (!any(node.open)) {
    keep_witness();
    return true;
  }
  ++node.nodes;
  bool memo = count(node.open) >= tuning::memo_persons;
  if (memo && failed_before()) return false;
  Branch b = choose();
  if (b.cell >= 0) {
    for (int r : members(node.takers[b.cell])) {
      seat(r, b.cell);
      bool done = viable() && completable();
      unseat(r, b.cell);
      if (done) return true;
    }
  } else {
    for (int c : members(node.dom[b.person])) {
      seat(b.person, c);
      bool done = viable() && completable();
      unseat(b.person, c);
      if (done) return true;
    }
  }
  if (memo) remember_failure();
  return false;
}

void forget_witness() {
  for (int q = 0; q <= maxc; ++q) node.wit[q] = -1;
}

}  // namespace seatsearch
