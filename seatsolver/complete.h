// The completion search: whether the current partial seating can be
// completed at all, in any order of persons and cells.
#pragma once

// In the namespace of each version of the search (isa.h).

// Whether the current seating can be completed.  Call right after viable()
// said yes for this node.  Fills the person or the cell that has the fewest
// options first (see choose()), and prunes with viable() and the failed-state
// table, into which its failures go.  On yes, the completion found is kept in
// node.wit.  Stops early as the worker's control says (gave_up then set),
// and while a split is unfolded lists the nodes at its depth instead of
// searching them (split.cpp).
bool completable();

// viable() && completable() on the current node, in two turns: the plain
// order with a small node budget, then, if that ran out, the order guided by
// the last completion found, to the end.  The first turn's failures stay in
// the table for the second, so a no costs little more than in one order; a
// yes comes from the plain order when that finds it at once, and from the
// guided one when the plain one would wander.  A second turn that is long
// enough is split among drive.threads threads.
bool completion_exists();

// completion_exists() within at most `nodes` more nodes, and not split
// among threads unless that is unbounded: 1 yes, 0 no, -1 undecided, when
// drive.ran_out is set if drive.budget stopped it.
int completion_within(std::int64_t nodes);

// Forgets the completion in node.wit.
void forget_witness();
