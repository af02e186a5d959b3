// The completion search: whether the current partial seating can be
// completed at all, in any order of persons and cells.
#pragma once

#include "cellset.h"

namespace seatsearch {

// Whether the current seating can be completed.  Call right after viable()
// said yes for this node.  Fills the person or the cell that has the fewest
// options first (see choose()), and prunes with viable() and the failed-state
// table, into which its failures go.  On yes, the completion found is kept in
// node.wit.
bool completable();

// viable() && completable() on the current node, in two turns: the plain
// order with a small node budget, then, if that ran out, the order guided by
// the last completion found, to the end.  The first turn's failures stay in
// the table for the second, so a no costs little more than in one order; a
// yes comes from the plain order when that finds it at once, and from the
// guided one when the plain one would wander.
bool completion_exists();

// Forgets the completion in node.wit.
void forget_witness();

// ---- The parts that split.cpp shares ----------------------------------------

// What a node branches on: a person, seated on each cell of their dom in
// turn, or a cell, given to each of its takers in turn.
struct Branch {
  int person;  // the person to seat, when cell < 0
  int cell;    // the cell to fill, or -1
};

// One child of a node: a person seated on a cell.
struct Child {
  int person;
  int cell;
};

// The branch completable() takes at the current node; needs node.takers
// fresh from this node's viable().
Branch choose();

// Fills child with the children of the current node for branch b, in the
// order completable() tries them; within holds the node's doms.  Their number.
int children(Branch b, const Set* within, Child* child);

// Builds in scratch.key the key of the current node with the given doms,
// or with the cells forward checking allows when dom is null.
void make_key(const Set* dom);

// Keeps the seating now complete as node.wit, node.last and node.last_at.
void keep_witness();

}  // namespace seatsearch
