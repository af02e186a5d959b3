#include "bounds.h"

#include <algorithm>

#include "bits.h"
#include "state.h"

// In the namespace of each version of the search (isa.h).

namespace {

// ---- Matching of unseated persons to empty cells --------------------------------

// Whether q's pair in the matching still counts: only while q is unseated,
// both ends agree and the cell is still in q's dom; anything else is stale.
bool holds(const Node& node, int q, int c) { return has(node.open, q) && node.mp[q] == c && has(node.dom[q], c); }

bool augment(int q) {
  Node& node = self->node;
  Scratch& scratch = self->scratch;
  for (int c : members(node.dom[q] & ~scratch.augment_seen)) {
    scratch.augment_seen = scratch.augment_seen | bit(c);
    if (!holds(node, node.mc[c], c) || augment(node.mc[c])) {
      node.mp[q] = c;
      node.mc[c] = q;
      return true;
    }
  }
  return false;
}

// The same on a grid of fewer than 64 cells, where every set lies in its
// low word: `held` holds the cells whose pair in the matching counts, and
// a free cell of q's dom is taken before any path through a held one is
// tried.  Any augmenting path does: the matching serves only to say
// whether one exists.
bool augment_small(int q, u64& seen, u64& held) {
  Node& node = self->node;
  u64 open = node.dom[q].w[0] & ~seen;
  if (u64 free = open & ~held) {
    int c = countr_zero(free);
    node.mp[q] = c, node.mc[c] = q;
    held |= free & (~free + 1);
    return true;
  }
  for (u64 left = open; left; left &= left - 1) {
    u64 c = left & (~left + 1);
    if (seen & c) continue;  // seen by a path tried since
    seen |= c;
    int cell = countr_zero(c);
    if (augment_small(node.mc[cell], seen, held)) {
      node.mp[q] = cell, node.mc[cell] = q;
      return true;
    }
  }
  return false;
}

// ---- Groups of mutual enemies ----------------------------------------------------

bool pair_off(int b, Set a) {
  Scratch& scratch = self->scratch;
  for (int w : members(fixed.nb[b] & a & ~scratch.apart_visited)) {
    scratch.apart_visited = scratch.apart_visited | bit(w);
    if (!has(scratch.apart_taken, w) || pair_off(scratch.apart_mate[w], a)) {
      scratch.apart_mate[w] = b;
      scratch.apart_taken = scratch.apart_taken | bit(w);
      return true;
    }
  }
  return false;
}

// Largest number of pairwise non-adjacent cells in a: |a| minus a maximum
// matching of the grid graph on a (Konig), black cells against the others.
int apart(Set a) {
  Scratch& scratch = self->scratch;
  int matching = 0;
  scratch.apart_taken = {};
  for (int b : members(a & fixed.black)) {
    scratch.apart_visited = {};
    matching += pair_off(b, a);
  }
  return count(a) - matching;
}

// ---- Neighbour check -------------------------------------------------------------

// The operations distinct() needs, for one word: on grids of fewer than 64
// cells every set of cells or persons lies in its low word.
bool any(u64 a) { return a != 0; }
int count(u64 a) { return popcount(a); }
u64 lowest(u64 a) { return a & (~a + 1); }
Set lowest(Set a) { return bit(first(a)); }

// Whether the k sets in side, none of them empty, have distinct
// representatives (Hall's condition on at most four sets).  S is a Set, or
// a u64 for small grids.
template <class S>
bool distinct(const S* side, int k) {
  int least = maxc;
  for (int i = 0; i < k; ++i) least = std::min(least, count(side[i]));
  if (least >= k) return true;  // every subset is covered by any one of its sets
  // Representatives picked greedily, the lowest free one for each set in
  // turn, settle most cases without the subsets.
  S used{};
  int placed = 0;
  for (; placed < k; ++placed) {
    S free = side[placed] & ~used;
    if (!any(free)) break;
    used = used | lowest(free);
  }
  if (placed == k) return true;
  S u[1 << maxd];  // u[subset]: union of its sets
  u[0] = S{};
  for (int subset = 1; subset < (1 << k); ++subset) {
    u[subset] = u[subset & (subset - 1)] | side[countr_zero(static_cast<unsigned>(subset))];
    if (count(u[subset]) < popcount(static_cast<unsigned>(subset))) return false;
  }
  return true;
}

// Whether the empty neighbours of cell c can go to distinct persons among
// `others`, each one that can still take that neighbour.  One function for
// each size of grid, so that each is inlined where it is called.
bool neighbours_fit(int c, Set others) {
  const Node& node = self->node;
  int k = 0;
  Set side[maxd];
  for (int y : members(fixed.nb[c] & node.freec))
    if (!any(side[k++] = node.takers[y] & others)) return false;
  return distinct(side, k);
}

// The same on a grid of fewer than 64 cells, where every set lies in its
// low word.
bool neighbours_fit_small(int c, u64 others) {
  const Node& node = self->node;
  int k = 0;
  u64 side[maxd];
  for (u64 y = fixed.nb[c].w[0] & node.freec.w[0]; y; y &= y - 1)
    if (!(side[k++] = node.takers[countr_zero(y)].w[0] & others)) return false;
  return distinct(side, k);
}

// The neighbour check's round on a grid of fewer than 64 cells, where
// every set of cells or persons lies in its low word.  For each person q,
// the doms of q's possible neighbours (unseated persons other than q and
// q's enemies) are added up bit-parallel into the cells that at least 1,
// 2, 3 and 4 of them can take, the cells' takers among them.  A cell of q
// beside an empty cell none of them can take fails at once, and so does
// one beside two that only the same person can take.  Otherwise some j
// of its empty neighbours whose takers together are fewer than j each have
// fewer than j takers, j at least 3, so a cell with fewer than 3 such
// neighbours with at most 2 takers and not 4 with at most 3 passes; only
// the rest are checked one by one, as on larger grids.  The round fills
// node.takers too.  The doms this leaves are the same as that check's on
// every cell.  Sets changed when a dom lost a cell; false when one became
// empty.
bool pairs_fit_round_small(bool& changed) {
  Node& node = self->node;
  u64 open = node.open.w[0], free = node.freec.w[0];
  u64 start[maxc + 1];  // start[r]: r's dom as the round began, which the takers hold
  u64 takers[64] = {};   // takers[c]: node.takers[c], filled here first
  for (u64 o = open; o; o &= o - 1) {
    int r = countr_zero(o);
    u64 me = o & (~o + 1);
    start[r] = node.dom[r].w[0];
    for (u64 c = start[r]; c; c &= c - 1) takers[countr_zero(c)] |= me;
  }
  for (u64 c = free; c; c &= c - 1) node.takers[countr_zero(c)] = {{takers[countr_zero(c)], 0}};
  u64 left = fixed.has_left.w[0], right = fixed.has_right.w[0];
  int cols = fixed.cols;
  for (u64 o = open; o; o &= o - 1) {
    int q = countr_zero(o);
    u64 others = open & ~fixed.foe[q].w[0] & ~(u64{1} << q);
    u64 one = 0, two = 0, three = 0, four = 0;  // cells at least that many of them can take
    for (u64 r = others; r; r &= r - 1) {
      u64 d = start[countr_zero(r)];
      four |= three & d, three |= two & d, two |= one & d, one |= d;
    }
    // e, w, s, n: the cells whose neighbour in the next column, the
    // previous column, the next row, the previous row is in x.
    u64 e, w, s, n;
    auto beside = [&](u64 x) { e = (x >> 1) & right, w = (x << 1) & left, s = x >> cols, n = x << cols; };
    auto two_of = [&] { return (e & w) | (s & n) | ((e | w) & (s | n)); };
    beside(free & ~one);
    u64 fails = (e | w | s | n) & start[q];
    // Two neighbours with one taker each fail together only when it is
    // the same one: a cell beside two that only r can take.
    u64 only = one & ~two;
    beside(only);
    if (two_of())
      for (u64 r = others; r; r &= r - 1) {
        u64 mine = only & start[countr_zero(r)];
        if (!(mine & (mine - 1))) continue;  // fewer than two
        beside(mine);
        fails |= two_of() & start[q];
      }
    beside(free & ~three);
    u64 doubt = (e & w & (s | n)) | (s & n & (e | w));
    beside(free & ~four);
    doubt |= e & w & s & n;
    for (u64 c = doubt & start[q] & ~fails; c; c &= c - 1)
      if (!neighbours_fit_small(countr_zero(c), others)) fails |= c & (~c + 1);
    if (fails) {
      node.dom[q].w[0] &= ~fails;
      changed = true;
      if (!node.dom[q].w[0]) return false;
    }
  }
  return true;
}

}  // namespace

bool matched() {
  Node& node = self->node;
  if (fixed.persons < 64) {
    u64 held = 0, unmatched = 0;
    for (u64 o = node.open.w[0]; o; o &= o - 1) {
      int q = countr_zero(o), c = node.mp[q];
      if (c >= 0 && (node.dom[q].w[0] >> c & 1) && node.mc[c] == q)
        held |= u64{1} << c;
      else
        unmatched |= o & (~o + 1);
    }
    for (u64 o = unmatched; o; o &= o - 1) {
      u64 seen = 0;
      if (!augment_small(countr_zero(o), seen, held)) return false;
    }
    return true;
  }
  for (int q : members(node.open)) {
    if (node.mp[q] >= 0 && holds(node, q, node.mp[q]) && node.mc[node.mp[q]] == q) continue;
    self->scratch.augment_seen = {};
    if (!augment(q)) return false;
  }
  return true;
}

bool groups_fit() {
  const Node& node = self->node;
  for (int g = 0; g < fixed.groups; ++g) {
    Set u = fixed.group[g] & node.open;
    int k = count(u);
    if (k < 2) continue;
    Set a{};
    for (int q : members(u)) a = a | node.dom[q];
    // Either colour alone is a set of cells no two side by side.
    if (count(a & fixed.black) >= k || count(a & ~fixed.black) >= k) continue;
    if (apart(a) < k) return false;
  }
  return true;
}

void find_groups() {
  fixed.groups = 0;
  // One clique grown from each person, the most connected candidate first;
  // those of three or more are kept.
  for (int v = fixed.persons; v >= 1 && fixed.groups < maxg; --v) {
    Set clique = bit(v), cand = fixed.foe[v];
    while (any(cand)) {
      int best = -1, links = -1;
      for (int q : members(cand))
        if (int l = count(fixed.foe[q] & cand); l >= links) best = q, links = l;
      clique = clique | bit(best);
      cand = cand & fixed.foe[best];
    }
    if (count(clique) < 3) continue;
    bool known = false;
    for (int g = 0; g < fixed.groups && !known; ++g) known = fixed.group[g] == clique;
    if (!known) fixed.group[fixed.groups++] = clique;
  }
}

bool pairs_fit() {
  Node& node = self->node;
  bool changed = true;
  for (int round = 0; changed && round < tuning::rounds; ++round) {
    changed = false;
#ifndef NDEBUG
    node.takers_at = node.nodes;
#endif
    if (fixed.persons < 64) {
      if (!pairs_fit_round_small(changed)) return false;
      continue;
    }
    for (int c : members(node.freec)) node.takers[c] = {};
    for (int q : members(node.open)) {
      Set me = bit(q);
      for (int c : members(node.dom[q])) node.takers[c] = node.takers[c] | me;
    }
    for (int q : members(node.open)) {
      Set others = ~(fixed.foe[q] | bit(q));
      for (int c : members(node.dom[q]))
        if (!neighbours_fit(c, others)) {
          node.dom[q] = node.dom[q] & ~bit(c);
          changed = true;
        }
      if (!any(node.dom[q])) return false;
    }
  }
  return true;
}

bool viable(const Set* within) {
  Node& node = self->node;
  for (int q : members(node.open)) {
    node.dom[q] = within ? allowed(q) & within[q] : allowed(q);
    if (!any(node.dom[q])) return false;
  }
  return (node.nodes < fixed.hard || pairs_fit()) && matched() && groups_fit();
}
