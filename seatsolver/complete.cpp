#include "complete.h"

#include <algorithm>
#include <cstdint>

#include "bounds.h"
#include "split.h"
#include "state.h"
#include "symmetry.h"

// In the namespace of each version of the search (isa.h).
namespace {

// ---- Keys of failed states -----------------------------------------------------
// A node's key: its empty cells, its unseated persons, and each person's
// dom where it is not every empty cell.  viable() removes from a dom only
// cells that no completion of the node uses, so every completion keeps to
// the doms.  A node whose doms are each within those of a node that failed,
// with the same empty cells and unseated persons, fails too: a completion of
// it would complete the other.  The table finds such nodes (it "covers" their
// keys), not only nodes with the same key.

// Builds in scratch.key the key of the current node with the given doms,
// or with the cells forward checking allows when dom is null.
void make_key(const Set* dom) {
  const Node& node = self->node;
  Scratch& scratch = self->scratch;
  u64* key = scratch.key;
  key[0] = node.freec.w[0];
  key[1] = node.freec.w[1];
  key[2] = node.open.w[0];
  key[3] = node.open.w[1];
  int len = 4;
  for (int q : members(node.open)) {
    Set d = dom ? dom[q] : allowed(q);
    if (d == node.freec) continue;
    key[len++] = static_cast<u64>(q);
    key[len++] = d.w[0];
    key[len++] = d.w[1];
  }
  scratch.keylen = len;
}

// Keeps the seating now complete as node.wit, node.last and node.last_at.
void keep_witness() {
  Node& node = self->node;
  for (int c = 0; c < fixed.persons; ++c) {
    int q = node.at[c];
    node.wit[q] = node.last[q] = c;
    node.last_at[c] = q;
  }
}

// ---- Branching -----------------------------------------------------------------

// What a node branches on: a person, seated on each cell of their dom in
// turn (cell -1), or a cell, given to each of its takers in turn.  Needs
// node.takers fresh from this node's viable().
Placement choose() {
  const Node& node = self->node;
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

// The takers of cell c in the order they are tried: the one whose unseated
// enemies lose the most cells of their doms beside c first (ties by number),
// so that the next nodes are the most constrained.  Fills taker; their
// number.
int order_takers(int c, const Set* dom, int* taker) {
  const Node& node = self->node;
  int loss[maxc + 1], n = 0;
  for (int r : members(node.takers[c])) {
    int k = 0;
    for (int f : members(fixed.foe[r] & node.open)) k += count(dom[f] & fixed.nb[c]);
    int at = n++;
    for (; at > 0 && loss[at - 1] < k; --at) taker[at] = taker[at - 1], loss[at] = loss[at - 1];
    taker[at] = r, loss[at] = k;
  }
  return n;
}

// Fills child with the children of the current node for branch b, in the
// order they are tried; within holds the node's doms.  Their number.
int children(Placement b, const Set* within, Placement* child) {
  const Node& node = self->node;
  bool guided = self->control.guided;
  int n = 0;
  if (b.cell >= 0) {
    int taker[maxc + 1];
    int k = order_takers(b.cell, within, taker);
    if (guided)  // the person the last completion put here goes first
      if (int* h = std::find(taker, taker + k, node.last_at[b.cell]); h != taker + k) std::rotate(taker, h, h + 1);
    for (int i = 0; i < k; ++i) child[n++] = {taker[i], b.cell};
    return n;
  }
  // A cell that a symmetry takes to an earlier child's cell is left out:
  // it is reached only once that child failed, and fails as it did.
  Set cells = node.dom[b.person], listed{};
  int h = guided ? node.last[b.person] : -1;
  if (h >= 0 && has(cells, h)) {
    child[n++] = {b.person, h};
    cells = cells & ~bit(h);
    listed = bit(h);
  }
  for (int c : members(cells)) {
    if (mirrors_refuted(c, listed)) continue;
    child[n++] = {b.person, c};
    listed = listed | bit(c);
  }
  return n;
}

}  // namespace

bool completable() {
  Worker& w = *self;
  Node& node = w.node;
  Control& control = w.control;
  if (!any(node.open)) {
    keep_witness();
    return true;
  }
  if (control.unfold && control.unfold->path.length == control.unfold->depth) {
    list_task();
    return false;
  }
  if (node.nodes >= control.limit || (control.stop && control.stop->load(std::memory_order_relaxed))) {
    control.gave_up = true;
    return false;
  }
  ++node.nodes;
  int unseated = count(node.open);
  bool memo = unseated >= tuning::memo_persons;
  if (memo && w.table && !w.table->empty()) {  // nothing failed yet: spare the key
    make_key(node.dom);
    if (w.table->covers(w.scratch.key, w.scratch.keylen)) return false;
  }
  Placement b = choose();
  // The children's viable() overwrites node.dom: keep this node's for them.
  // Only the neighbour check narrows a dom below what forward checking
  // allows, which a child allows no more of; without it there is nothing
  // to keep.
  Set* within = nullptr;
  if (node.nodes > fixed.hard) {  // viable() ran the neighbour check for this node
    within = w.scratch.parent_dom[unseated];
    for (int q : members(node.open)) within[q] = node.dom[q];
  }
  // Children in turn, until one completes or the search gives up; while a
  // split is unfolded, the path to the child is kept for its task.
  Placement* child = w.scratch.child[unseated];
  int n = children(b, within, child);
  for (int i = 0; i < n; ++i) {
    seat(child[i].person, child[i].cell);
    if (Unfold* u = control.unfold) u->path.step[u->path.length++] = child[i];
    bool done = viable(within) && completable();
    if (Unfold* u = control.unfold) --u->path.length;
    unseat(child[i].person, child[i].cell);
    if (done || control.gave_up) return done;
  }
  // A node whose children were only listed has not failed.
  if (memo && !control.unfold)
    if (FailedTable* table = failures()) {
      make_key(within);
      table->add(w.scratch.key, w.scratch.keylen);
    }
  return false;
}

int completion_within(std::int64_t nodes) {
  const Node& node = self->node;
  Control& control = self->control;
  // With no earlier completion the two orders are one; but where the rest
  // of the search could be split among threads, the first turn stops at its
  // budget all the same, so that only the longer ones are split.
  // A search with a budget is never split, so that where it stops is the
  // same on every run.
  bool bounded = nodes < INT64_MAX - node.nodes;
  std::int64_t end = std::min(bounded ? node.nodes + nodes : INT64_MAX, drive.budget);
  bool guidable = node.last[first(node.open)] >= 0;
  bool split = drive.threads > 1 && end == INT64_MAX && node.nodes + tuning::plain_turn_nodes > fixed.hard;
  std::int64_t turn = guidable || split ? node.nodes + tuning::plain_turn_nodes : INT64_MAX;
  control = {std::min(turn, end), nullptr, false, false, nullptr};
  bool done = viable() && completable();
  if (!control.gave_up) return done;
  control = {end, nullptr, false, guidable, nullptr};
  if (!viable()) return 0;
  if (split && node.nodes > fixed.hard) return completable_split();
  done = completable();
  if (!control.gave_up) return done;
  drive.ran_out = end == drive.budget;
  return -1;
}

bool completion_exists() { return completion_within(INT64_MAX) == 1; }

void forget_witness() {
  Node& node = self->node;
  for (int q = 0; q <= maxc; ++q) node.wit[q] = -1;
}
