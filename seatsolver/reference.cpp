// The search as it was before its failed-state keys and bounds grew: kept
// unchanged, as the reference the tests hold the program's search against on
// instances too hard for the plain search.  Never linked into the program.
#include "reference.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "solver_limits.h"

namespace reference {

namespace {

void nothing() {}

}  // namespace

void (*seated)() = nothing;

namespace {

using u64 = std::uint64_t;

constexpr int maxc = cells(solver_limits);  // cells of the largest grid, and persons

// A set of cells (bit c: the cell at row-major place c) or of persons (bit p).
struct Set {
  u64 w[2];
};

Set operator&(Set a, Set b) { return {{a.w[0] & b.w[0], a.w[1] & b.w[1]}}; }
Set operator|(Set a, Set b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }
Set operator~(Set a) { return {{~a.w[0], ~a.w[1]}}; }
bool operator==(Set a, Set b) { return a.w[0] == b.w[0] && a.w[1] == b.w[1]; }
bool any(Set a) { return (a.w[0] | a.w[1]) != 0; }
int count(Set a) { return std::popcount(a.w[0]) + std::popcount(a.w[1]); }
Set bit(int k) { return k < 64 ? Set{{u64{1} << k, 0}} : Set{{0, u64{1} << (k - 64)}}; }
bool has(Set a, int k) { return (a.w[k >> 6] >> (k & 63)) & 1; }
// The lowest member; a must not be empty.
int first(Set a) { return a.w[0] ? std::countr_zero(a.w[0]) : 64 + std::countr_zero(a.w[1]); }
// a without its lowest member.
Set rest(Set a) { return a.w[0] ? Set{{a.w[0] & (a.w[0] - 1), a.w[1]}} : Set{{0, a.w[1] & (a.w[1] - 1)}}; }

int persons;           // persons with a cell to sit on: M*N, or 0 when the grid has no cells
Set nb[maxc];          // nb[c]: edge neighbours of cell c
Set black;             // cells with i + j even; the grid graph is bipartite between them and the rest
Set foe[maxc + 1];     // foe[p]: p's enemies, both ways round
Set open;              // unseated persons
Set freec;             // empty cells
Set forb[maxc + 1];    // forb[q]: cells beside a seated enemy of q

// Undo log of forb: when p is seated, each unseated enemy's old value.
struct Saved {
  int q;
  Set forb;
};
Saved saved[maxc * ne + 1];  // an enemy pair is listed in the higher one's row, so at most maxc*ne
int top;                     // entries in use
int base[maxc + 1];          // base[p]: top before p was seated

Set allowed(int q) { return freec & ~forb[q]; }

// The cells each unseated person can still take, as far as the checks of the
// current node have found out; filled by viable().
Set dom[maxc + 1];

void seat(int p, int c) {
  t[c / N][c % N] = static_cast<i16>(p);
  freec = freec & ~bit(c);
  open = open & ~bit(p);
  base[p] = top;
  for (Set s = foe[p] & open; any(s); s = rest(s)) {
    int q = first(s);
    saved[top++] = {q, forb[q]};
    forb[q] = forb[q] | nb[c];
  }
}

void unseat(int p, int c) {
  while (top > base[p]) {
    --top;
    forb[saved[top].q] = saved[top].forb;
  }
  freec = freec | bit(c);
  open = open | bit(p);
  t[c / N][c % N] = 0;
}

// Matching of the unseated persons to the empty cells, each person to a
// cell of dom, repaired as the search moves.  A pair counts only while it is
// still allowed and both ends agree; anything else is stale.
int mp[maxc + 1];  // mp[q]: cell of person q, -1 for none
int mc[maxc];      // mc[c]: person of cell c
Set seen;          // cells visited by the current augmenting search

bool holds(int q, int c) { return has(open, q) && mp[q] == c && has(dom[q], c); }

bool augment(int q) {
  for (Set s = dom[q] & ~seen; any(s); s = rest(s)) {
    int c = first(s);
    seen = seen | bit(c);
    if (!holds(mc[c], c) || augment(mc[c])) {
      mp[q] = c;
      mc[c] = q;
      return true;
    }
  }
  return false;
}

// Every unseated person has a cell of their own among the empty cells
// (Hall's condition); this also fails when some empty cell suits nobody.
bool matched() {
  for (Set s = open; any(s); s = rest(s)) {
    int q = first(s);
    if (mp[q] >= 0 && holds(q, mp[q]) && mc[mp[q]] == q) continue;
    seen = {};
    if (!augment(q)) return false;
  }
  return true;
}

// Groups of persons who are all enemies of one another: such a group needs
// as many cells no two of which are side by side.
constexpr int maxg = 32;
Set group[maxg];
int groups;

// Largest number of pairwise non-adjacent cells in a: |a| minus a maximum
// matching of the grid graph on a (Konig), black cells against the others.
int mate[maxc];  // mate[w]: black cell matched to the non-black cell w
Set taken;       // non-black cells matched
Set visited;     // non-black cells visited by the current augmenting search

bool pair_off(int b, Set a) {
  for (Set s = nb[b] & a & ~visited; any(s); s = rest(s)) {
    int w = first(s);
    visited = visited | bit(w);
    if (!has(taken, w) || pair_off(mate[w], a)) {
      mate[w] = b;
      taken = taken | bit(w);
      return true;
    }
  }
  return false;
}

int apart(Set a) {
  int matching = 0;
  taken = {};
  for (Set s = a & black; any(s); s = rest(s)) {
    visited = {};
    matching += pair_off(first(s), a);
  }
  return count(a) - matching;
}

bool groups_fit() {
  for (int g = 0; g < groups; ++g) {
    Set u = group[g] & open;
    int k = count(u);
    if (k < 2) continue;
    Set a{};
    for (Set s = u; any(s); s = rest(s)) a = a | dom[first(s)];
    // Either colour alone is a set of cells no two side by side.
    if (count(a & black) >= k || count(a & ~black) >= k) continue;
    if (apart(a) < k) return false;
  }
  return true;
}

// Greedy cliques of the enemy graph, one grown from each person, the most
// connected candidate first; those of three or more are kept.
void find_groups() {
  groups = 0;
  for (int v = persons; v >= 1 && groups < maxg; --v) {
    Set clique = bit(v), cand = foe[v];
    while (any(cand)) {
      int best = -1, links = -1;
      for (Set s = cand; any(s); s = rest(s)) {
        int q = first(s), l = count(foe[q] & cand);
        if (l >= links) best = q, links = l;
      }
      clique = clique | bit(best);
      cand = cand & foe[best];
    }
    if (count(clique) < 3) continue;
    bool known = false;
    for (int g = 0; g < groups && !known; ++g) known = group[g] == clique;
    if (!known) group[groups++] = clique;
  }
}

// Partial seatings that agree on the empty cells and, for every unseated
// person, on which empty cells a seated enemy forbids, have the same future.
// Such states whose search failed are kept here, keys compared in full.
constexpr int slots = 1 << 19;   // hash table entries
constexpr int words = 1 << 22;   // key store, in 64-bit words
constexpr int probes = 8;        // slots looked at per key
struct Slot {
  u64 hash;
  std::uint32_t at;   // key's place in store: its length, then its words
  std::uint32_t gen;  // the search that stored it; an older one means empty
};
Slot slot[slots];
u64 store[words];
int used;              // words of store in use
std::uint32_t gen;     // the current search
u64 key[4 + 3 * maxc]; // the current state: empty cells, unseated persons, then (q, forb[q]) where it forbids something
int keylen;

u64 mix(u64 h) {
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ULL;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dULL;
  return h ^ (h >> 33);
}

u64 make_key() {
  key[0] = freec.w[0];
  key[1] = freec.w[1];
  key[2] = open.w[0];
  key[3] = open.w[1];
  keylen = 4;
  for (Set s = open; any(s); s = rest(s)) {
    int q = first(s);
    Set f = forb[q] & freec;
    if (!any(f)) continue;
    key[keylen++] = static_cast<u64>(q);
    key[keylen++] = f.w[0];
    key[keylen++] = f.w[1];
  }
  u64 h = 0;
  for (int k = 0; k < keylen; ++k) h = mix(h ^ key[k]);
  return h;
}

bool same_key(const Slot& s, u64 h) {
  if (s.hash != h || store[s.at] != static_cast<u64>(keylen)) return false;
  for (int k = 0; k < keylen; ++k)
    if (store[s.at + 1 + k] != key[k]) return false;
  return true;
}

bool failed_before() {
  if (used == 0) return false;  // nothing failed yet: spare the key
  u64 h = make_key();
  for (int k = 0; k < probes; ++k) {
    const Slot& s = slot[(h + k) & (slots - 1)];
    if (s.gen != gen) return false;
    if (same_key(s, h)) return true;
  }
  return false;
}

void remember_failure() {
  u64 h = make_key();
  if (used + 1 + keylen > words) return;
  for (int k = 0; k < probes; ++k) {
    Slot& s = slot[(h + k) & (slots - 1)];
    if (s.gen == gen) continue;
    s = {h, static_cast<std::uint32_t>(used), gen};
    store[used++] = static_cast<u64>(keylen);
    for (int w = 0; w < keylen; ++w) store[used++] = key[w];
    return;
  }
}

// Small subtrees are searched faster than looked up.
bool worth_remembering() { return count(open) >= 4; }

// Neighbour check, for searches that turn out hard: q can take cell c only
// if the empty neighbours of c can go to distinct persons other than q who
// are not q's enemies and can still take them.  Repeated when it removes
// cells.
Set takers[maxc];  // takers[c]: unseated persons whose dom held c when the last round began
long nodes;        // nodes of completable() in this search
long hard;         // nodes after which the search counts as hard: 0 when enemies are dense

// Whether the empty neighbours of cell c can go to distinct persons among
// `others`, each one that can still take that neighbour (Hall's condition
// on at most four cells, every subset checked).
bool neighbours_fit(int c, Set others) {
  Set side[maxd];
  int k = 0, least = maxc;
  for (Set y = nb[c] & freec; any(y); y = rest(y)) {
    side[k] = takers[first(y)] & others;
    least = std::min(least, count(side[k]));
    if (least == 0) return false;
    ++k;
  }
  if (least >= k) return true;  // every subset is covered by any one of its sets
  Set u[1 << maxd];             // u[subset]: union of its sets
  u[0] = {};
  for (int subset = 1; subset < (1 << k); ++subset) {
    int low = std::countr_zero(static_cast<unsigned>(subset));
    u[subset] = u[subset & (subset - 1)] | side[low];
    if (count(u[subset]) < std::popcount(static_cast<unsigned>(subset))) return false;
  }
  return true;
}

// Rounds of the neighbour check per node: a third one removes too little to
// pay for itself.
constexpr int rounds = 2;

bool pairs_fit() {
  bool changed = true;
  for (int round = 0; changed && round < rounds; ++round) {
    changed = false;
    for (Set s = freec; any(s); s = rest(s)) takers[first(s)] = {};
    for (Set s = open; any(s); s = rest(s)) {
      int q = first(s);
      for (Set d = dom[q]; any(d); d = rest(d)) takers[first(d)] = takers[first(d)] | bit(q);
    }
    for (Set s = open; any(s); s = rest(s)) {
      int q = first(s);
      Set others = ~(foe[q] | bit(q));
      for (Set d = dom[q]; any(d); d = rest(d)) {
        int c = first(d);
        if (!neighbours_fit(c, others)) {
          dom[q] = dom[q] & ~bit(c);
          changed = true;
        }
      }
      if (!any(dom[q])) return false;
    }
  }
  return true;
}

bool viable() {
  for (Set s = open; any(s); s = rest(s)) {
    int q = first(s);
    dom[q] = allowed(q);
    if (!any(dom[q])) return false;
  }
  return (nodes < hard || pairs_fit()) && matched() && groups_fit();
}

bool probing;  // the search is still on forward checking alone
long quick;    // placements it may still make that way

bool everyone_has_a_cell() {
  for (Set s = open; any(s); s = rest(s))
    if (!any(allowed(first(s)))) return false;
  return true;
}

// A complete seating that extends the current one, found the last time
// completable() said yes: wit[q] is q's cell in it, -1 when there is none.
int wit[maxc + 1];

void keep_witness() {
  for (int c = 0; c < persons; ++c) wit[t[c / N][c % N]] = c;
}

void forget_witness() {
  for (int q = 0; q <= maxc; ++q) wit[q] = -1;
}

// Options beyond this many count as plenty: in a search not yet hard, among
// persons who all have plenty the lowest-numbered is seated first, as the
// ordered search would, so that its completion is the ordered one.
constexpr int plenty = 3;

// Whether the current seating can be completed at all, in any order: the
// person with the fewest cells left, or the cell with the fewest takers, is
// filled first; failures go into the table.  On yes, the completion found is
// kept as the witness.
bool completable() {
  if (!any(open)) {
    keep_witness();
    return true;
  }
  ++nodes;
  bool memo = worth_remembering();
  if (memo && failed_before()) return false;
  // In a hard search the fewest cells win outright, and among equals the
  // most unseated enemies; otherwise the order stays that of the numbers.
  bool hard_now = nodes > hard;
  int q = first(open), fewest = count(dom[q]), enemies = count(foe[q] & open);
  for (Set s = rest(open); any(s) && fewest > 1; s = rest(s)) {
    int r = first(s), k = count(dom[r]);
    if (hard_now) {
      int g = count(foe[r] & open);
      if (k < fewest || (k == fewest && g > enemies)) q = r, fewest = k, enemies = g;
    } else if (k < fewest && k <= plenty) {
      q = r, fewest = k;
    }
  }
  // In a hard search the pairwise check has listed who can take each
  // cell; a cell with fewer takers than q has cells is filled first.
  int cell = -1;
  if (hard_now)
    for (Set s = freec; any(s); s = rest(s))
      if (int k = count(takers[first(s)]); k < fewest) cell = first(s), fewest = k;
  if (cell >= 0) {
    for (Set s = takers[cell]; any(s); s = rest(s)) {
      int r = first(s);
      seat(r, cell);
      bool done = viable() && completable();
      unseat(r, cell);
      if (done) return true;
    }
  } else {
    for (Set s = dom[q]; any(s); s = rest(s)) {
      int c = first(s);
      seat(q, c);
      bool done = viable() && completable();
      unseat(q, c);
      if (done) return true;
    }
  }
  if (memo) remember_failure();
  return false;
}

}  // namespace

void prepare() {
  persons = M > 0 && N > 0 ? M * N : 0;
  freec = black = {};
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < N; ++j) {
      int c = i * N + j;
      freec = freec | bit(c);
      if ((i + j) % 2 == 0) black = black | bit(c);
      nb[c] = {};
      for (int d = 0; d < maxd; ++d) {
        int r = i + di[d], k = j + dj[d];
        if (r >= 0 && r < M && k >= 0 && k < N) nb[c] = nb[c] | bit(r * N + k);
      }
      mc[c] = 0;
    }
  for (int p = 0; p <= maxc; ++p) foe[p] = forb[p] = {}, mp[p] = -1;
  forget_witness();
  // A lower-numbered q is p's enemy exactly when row p lists q; nothing
  // else in the rows can ever sit beside p.
  for (int p = 1; p <= persons; ++p)
    for (int s = 1; s <= e[p][0]; ++s) {
      int q = e[p][s];
      if (q >= 1 && q < p) foe[p] = foe[p] | bit(q), foe[q] = foe[q] | bit(p);
    }
  open = {};
  for (int p = 1; p <= persons; ++p) open = open | bit(p);
  // With a quarter of all pairs hostile the neighbour check pays from the
  // start; with fewer only once the search has shown itself hard.
  long pairs = 0;
  for (int p = 1; p <= persons; ++p) pairs += count(foe[p]);
  hard = 4 * pairs >= static_cast<long>(persons) * (persons - 1) ? 0 : 500;
  find_groups();
  top = 0;
  used = 0;
  nodes = 0;
  probing = true;
  quick = 2000;
  ++gen;
}

bool put(i16 p) {
  if (p >= cells() + 1) {
    seated();
    return true;
  }
  // Each cell is tried only once it is known that the seating can be
  // completed from it, so the first cell that passes is the answer.  With no
  // completion known yet, one is looked for first: when there is none, that
  // one search says so.  But first the search runs a while with forward
  // checking alone, which finds an easy seating sooner than any test could.
  if (!probing && wit[p] < 0 && !(viable() && completable())) return false;
  for (Set s = allowed(p); any(s); s = rest(s)) {
    int c = first(s);
    seat(p, c);
    bool go = probing ? everyone_has_a_cell() : wit[p] == c || (viable() && completable());
    if (go) {
      if (put(static_cast<i16>(p + 1))) return true;
      forget_witness();
    }
    unseat(p, c);
    if (probing && --quick <= 0) break;
  }
  if (p == 1 && probing && quick <= 0) {
    probing = false;  // the easy way took too long: start again the sure way
    return put(1);
  }
  return false;
}

}  // namespace reference
