// Bounds of the completion search: tests that the current node cannot lead
// to a complete seating, each one sound on its own.  They read the node and
// node.dom, and some narrow node.dom.
#pragma once

#include "cellset.h"

// In the namespace of each version of the search (isa.h).

// Every unseated person has a cell of their own among the empty cells
// (Hall's condition), by a matching of persons to cells of their dom that is
// repaired from node to node; this also fails when some empty cell suits
// nobody.
bool matched();

// Every group of mutual enemies still unseated has as many cells, no two
// side by side, among the cells its members can take.
bool groups_fit();

// The neighbour check: q can take cell c only if the empty neighbours of c
// can go to distinct persons other than q who are not q's enemies and can
// still take them.  Removes the cells that fail from dom, for tuning::rounds
// rounds while it removes any, and fills node.takers; false when a dom
// becomes empty.
bool pairs_fit();

// Fills node.dom for every unseated person with the cells that forward
// checking allows, then applies the bounds (the neighbour check only in a
// hard search): false when one shows that the node has no completion.  With
// `within`, the doms of the node's parent, each dom starts as no more than
// that: a cell no completion of the parent uses is used by none of the
// node's.
bool viable(const Set* within = nullptr);

// Fills fixed.group with greedy cliques of the enemy graph; needs fixed.foe
// and fixed.persons.
void find_groups();
