// The completion search: whether the current partial seating can be
// completed at all, in any order of persons and cells.
#pragma once

namespace seatsearch {

// Whether the current seating can be completed.  Call right after viable()
// said yes for this node.  Fills the person or the cell that has the fewest
// options first (see choose()), and prunes with viable() and the failed-state
// table, into which its failures go.  On yes, the completion found is kept in
// node.wit.
bool completable();

// Forgets the completion in node.wit.
void forget_witness();

}  // namespace seatsearch
