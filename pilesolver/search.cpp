#include "search.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numeric>
#include <unordered_set>
#include <utility>

namespace pilesearch {
namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;
__extension__ typedef __int128 i128;  // products of two 62-bit coefficients
using Clock = std::chrono::steady_clock;

// A state shown to need more than `left` moves.  The total is fixed within one
// solve, so the two smaller amounts name the state up to the order of piles.
struct Slot {
  u32 low, mid;  // the smallest and the middle amount
  u32 stamp;     // the solve that wrote it; other stamps are empty slots
  int left;      // no answer from here has at most this many moves
};

constexpr std::size_t table_bits = 20;       // the table holds 2^20 states, 16 MB
constexpr int table_from = 3;                // left below this: cheaper to search than to look up
constexpr int beam_from = 10;                // the search depth from which beam searches are worth their time
constexpr double beam_share = 0.4;           // beam time at most this much of the deepening's own time
constexpr double beam_cost = 2.5;            // a state of a beam search takes about this many times one of down
constexpr std::size_t first_width = 256;     // states kept per move by the first beam search, each next one 4 times more
constexpr u64 first_beam_after = 1 << 16;    // nodes of the deepening before the first beam search, some 10 ms
constexpr std::size_t last_width = 1 << 12;  // and at most this many
constexpr std::size_t beam_depth = 64;       // moves a beam search follows at most

Slot table[std::size_t{1} << table_bits];  // states that need more moves, by hash of low and mid
u32 stamp;                                 // the current solve's mark in table
std::vector<Move> path;                    // moves from the start to the current state
Answer best;                               // the shortest answer known and the bound shown so far
Clock::time_point started;                 // when the solve began
Clock::time_point deadline;                // the search gives up from here on
u64 nodes;                                 // states visited: expanded by down, scored by beam
u64 node_limit;                            // nodes may not pass this
bool out_of_budget;                        // the time or the nodes ran out; the search is unwinding
Watch watcher;                             // told of the progress at every clock read, or null

// One more state visited; true when the budget has run out, and from then
// on.  The clock is read every 1024 states, so that where only nodes are
// limited nothing depends on it but the progress shown.
bool spend() {
  if (out_of_budget) return true;
  if (nodes == node_limit) return out_of_budget = true;
  if ((++nodes & 1023) == 0) {
    Clock::time_point now = Clock::now();
    if (now >= deadline) return out_of_budget = true;
    if (watcher) watcher({std::chrono::duration<double>(now - started).count(), nodes, best.moves.size(), best.bound});
  }
  return false;
}

// Whether the budget has run out, without visiting a state.
bool spent() { return out_of_budget || nodes == node_limit || Clock::now() >= deadline; }

// The smallest and the middle amount, which name a state of a known total up
// to the order of its piles.
void order(const Piles& a, u32& low, u32& mid) {
  low = std::min({a[0], a[1], a[2]});
  u32 high = std::max({a[0], a[1], a[2]});
  mid = a[0] ^ a[1] ^ a[2] ^ low ^ high;
}

Slot& slot(const Piles& a) {
  u32 low, mid;
  order(a, low, mid);
  u64 h = (u64{low} * 0x9e3779b97f4a7c15u) ^ (u64{mid} * 0xc2b2ae3d27d4eb4fu);
  Slot& s = table[(h ^ (h >> 29)) >> (64 - table_bits)];
  if (s.stamp != stamp || s.low != low || s.mid != mid) s = {low, mid, stamp, 0};
  return s;
}

bool has_empty(const Piles& a) { return a[0] == 0 || a[1] == 0 || a[2] == 0; }

i128 dot(const Relation& u, const Relation& v) {
  return i128{u[0]} * v[0] + i128{u[1]} * v[1] + i128{u[2]} * v[2];
}

// The largest integer at most n / d, for d > 0; in 64 bits where both fit,
// which is nearly always and much faster.
i64 floor_div(i128 n, i128 d) {
  if (n >= INT64_MIN && n <= INT64_MAX && d <= INT64_MAX) {
    i64 n64 = static_cast<i64>(n), d64 = static_cast<i64>(d);
    return n64 / d64 - (n64 % d64 != 0 && n64 < 0);
  }
  return static_cast<i64>(n / d - (n % d != 0 && n < 0));
}

// Gauss's reduction of a basis of a plane lattice, exact: it ends with
// |s| <= |t| and -1/2 <= s . t / |s|^2 < 1/2.  Each step shortens t or, at a
// half, keeps its length and ends the next round.  Entries below 2^61 and
// steps whose k s stay below 2^62, which the callers' bases keep.
void gauss(Relations& r) {
  for (;;) {
    i128 ss = dot(r.s, r.s), tt = dot(r.t, r.t);
    if (ss > tt) {
      std::swap(r.s, r.t);
      std::swap(ss, tt);
    }
    // the integer nearest s . t / |s|^2, a half rounded down
    i64 k = floor_div(2 * dot(r.s, r.t) + ss, 2 * ss);
    if (k == 0) return;
    for (int i = 0; i < 3; ++i) r.t[i] -= k * r.s[i];
  }
}

// How far a state (no pile empty) looks from finished: the squared length of
// the shortest relation.  Two equal piles give (1, -1, 0); a state one move
// earlier satisfies a relation with coefficients up to 3, and so on: each
// move before roughly doubles them.
double tangle(const Piles& a) {
  Relations r = relations(a);
  return static_cast<double>(dot(r.s, r.s));
}

// True when some answer from a (no pile empty) has at most left >= 1 moves;
// path then ends with one.  r: the relations of a, unless left is 1.
bool down(const Piles& a, const Relations& r, int left) {
  Move m;
  if (finishing(a, m)) {
    path.push_back(m);
    return true;
  }
  if (left == 1) return false;
  if (spend()) return false;
  // Consistent: a move lowers it by at most one, so a state it prunes has
  // no answer within left and no state it keeps is cut by it later.
  if (least_moves(r) > left) return false;
  Slot* known = left >= table_from ? &slot(a) : nullptr;
  if (known && known->left >= left) return false;
  // No two piles are equal here: of each pair's two moves exactly one is
  // legal.  Unrolled, the moves are constants; a loop over the table is
  // slower by a fifth.
  Relations below{};  // of the state after the move, where it is searched deeper
#pragma GCC unroll 6
  for (Move move : all_moves) {
    if (!legal(a, move)) continue;
    path.push_back(move);
    if (left > 2) below = relations_after(r, move);
    if (down(apply(a, move), below, left - 1)) return true;
    path.pop_back();
    if (out_of_budget) return false;
  }
  // Looked up again: the slot may have been taken by a state below.
  if (known) slot(a).left = left;
  return false;
}

// A state of a beam search and how it was reached.
struct Step {
  Piles a;       // the amounts
  int parent;    // index of the state before, -1 for the start
  Move move;     // the move from there
  double score;  // tangle(a): lower looks closer to finished
};

// Moves from the start to steps[at].
std::vector<Move> moves_to(const std::vector<Step>& steps, int at) {
  std::vector<Move> moves;
  for (; steps[at].parent >= 0; at = steps[at].parent) moves.push_back(steps[at].move);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

// Keeps, move after move, the width states with the lowest tangle, distinct
// up to the order of piles, and stops at the first finished one, or where
// the budget runs out; shortest becomes its answer when that is shorter.  The
// construction from the lowest state of each move is tried as well, for
// when none finishes.
void beam(const Piles& start, std::size_t width, std::vector<Move>& shortest) {
  // At most three states after each of width states per move, reserved at
  // once so that growing never holds two copies: with last_width and
  // beam_depth 25 MB, the most the solve needs beside the table.
  std::vector<Step> steps;
  steps.reserve(3 * width * std::min(shortest.size(), beam_depth) + 1);
  steps.push_back({start, -1, {0, 0}, 0});
  std::vector<int> layer{0}, next;
  std::unordered_set<u64> seen;
  for (std::size_t depth = 1; depth < std::min(shortest.size(), beam_depth) && !layer.empty(); ++depth) {
    next.clear();
    for (std::size_t k = 0; k < layer.size(); ++k) {
      int at = layer[k];
      // A state kept has no two piles equal, as in down.
      for (Move m : all_moves) {
        if (!legal(steps[at].a, m)) continue;
        if (spend()) return;
        Piles a = apply(steps[at].a, m);
        steps.push_back({a, at, m, 0});
        int here = static_cast<int>(steps.size()) - 1;
        Move last;
        if (has_empty(a) || finishing(a, last)) {
          std::vector<Move> found = moves_to(steps, here);
          if (!has_empty(a)) found.push_back(last);
          if (found.size() < shortest.size()) shortest = found;
          return;
        }
        steps.back().score = tangle(a);
        next.push_back(here);
      }
    }
    std::sort(next.begin(), next.end(), [&](int i, int j) { return steps[i].score < steps[j].score; });
    layer.clear();
    seen.clear();
    for (int i : next) {
      u32 low, mid;
      order(steps[i].a, low, mid);
      if (!seen.insert(u64{low} << 32 | mid).second) continue;
      layer.push_back(i);
      if (layer.size() == width) break;
    }
    std::vector<Move> tried = moves_to(steps, layer[0]), rest = construct(steps[layer[0]].a);
    if (tried.size() + rest.size() < shortest.size()) {
      tried.insert(tried.end(), rest.begin(), rest.end());
      shortest = tried;
    }
  }
}

// Whether some answer from a (no pile empty) has at most n moves; if so, the
// first in the order of the moves becomes best's.  Pruning only cuts states
// with no answer within the moves left, so which answer is first does not
// depend on what the table holds.
bool first_within(const Piles& a, int n) {
  path.clear();
  if (!down(a, relations(a), n)) return false;
  best.moves = path;
  return true;
}

}  // namespace

Piles apply(Piles a, Move m) {
  u32& source = a[m.source - 1];
  u32& target = a[m.target - 1];
  source -= target;
  target *= 2;
  return a;
}

bool finishing(const Piles& a, Move& m) {
  // Unrolled as in down: this runs on every state the search reaches.
#pragma GCC unroll 6
  for (Move between : all_moves)
    if (a[between.source - 1] == a[between.target - 1]) {
      m = between;
      return true;
    }
  return false;
}

Relations relations(const Piles& a) {
  i64 p = a[0], q = a[1], r = a[2];
  // u p + v q = g, by the extended Euclidean algorithm: |u| <= q / g and
  // |v| <= p / g
  i64 g = p, g1 = q, u = 1, u1 = 0, v = 0, v1 = 1;
  while (g1) {
    i64 k = g / g1;
    g = std::exchange(g1, g - k * g1);
    u = std::exchange(u1, u - k * u1);
    v = std::exchange(v1, v - k * v1);
  }
  i64 h = std::gcd(g, r);
  // (q, -p, 0) / g, and one with the coefficient g / h on r: its x p + y q
  // must be -(g / h) r, which u and v give times -r / h.  Every relation's
  // coefficient on r is a multiple of g / h, and those with 0 there are the
  // multiples of the first.  The entries are below q r <= 2^60 and the first
  // step of the reduction takes a multiple of s no longer than t.
  Relations b{{q / g, -p / g, 0}, {-u * (r / h), -v * (r / h), g / h}};
  gauss(b);
  return b;
}

Relations relations_after(const Relations& r, Move m) {
  int p = m.source - 1, q = m.target - 1;
  // The relations w of a with w_p + w_q even, those that are M^T r' for a
  // relation r' of M a: a sublattice of index 1 or 2, with a basis from s, t.
  auto odd = [&](const Relation& w) { return ((w[p] + w[q]) & 1) != 0; };
  Relations b = r;
  if (odd(b.s) && odd(b.t)) {
    for (int i = 0; i < 3; ++i) b.t[i] += b.s[i];
    for (int i = 0; i < 3; ++i) b.s[i] *= 2;
  } else if (odd(b.s)) {
    for (int i = 0; i < 3; ++i) b.s[i] *= 2;
  } else if (odd(b.t)) {
    for (int i = 0; i < 3; ++i) b.t[i] *= 2;
  }
  // r' = M^-T w: the same but r'_q = (w_p + w_q) / 2.  The entries of a
  // reduced basis are below 2^32 (see relation_norm), so these stay below 2^34.
  b.s[q] = (b.s[p] + b.s[q]) / 2;
  b.t[q] = (b.t[p] + b.t[q]) / 2;
  gauss(b);
  return b;
}

u64 relation_norm(const Relations& r) {
  // The relation w = x s + y t of least 1-norm has |w|_2 <= |w|_1 <= |s|_1
  // <= sqrt(3) |s|_2.  With mu = s . t / |s|^2 and t* = t - mu s, which is
  // orthogonal to s, |w|^2 = (x + mu y)^2 |s|^2 + y^2 |t*|^2, where |mu| <= 1/2
  // and |t*|^2 = |t|^2 - mu^2 |s|^2 >= 3/4 |s|^2.  So y^2 3/4 <= 3, |y| <= 2,
  // and |x + mu y| <= sqrt(3), |x| <= sqrt(3) + 1 < 3: the combinations with
  // |x|, |y| <= 2 hold it, and w, -w have the same norm.
  // Reduced, |s| |t| <= 2/sqrt(3) |s| |t*|, and |s| |t*| is the area of the
  // lattice's cell, the length of a over the gcd of its amounts, below 2^31:
  // the entries are below 2^32 and these sums fit in 64 bits.
  i64 least = INT64_MAX;
  for (i64 y = 0; y <= 2; ++y)
    for (i64 x = y == 0 ? 1 : -2; x <= 2; ++x)
      least = std::min(least, std::abs(x * r.s[0] + y * r.t[0]) + std::abs(x * r.s[1] + y * r.t[1]) +
                                  std::abs(x * r.s[2] + y * r.t[2]));
  return static_cast<u64>(least);
}

namespace {

int mod_3(i64 v) { return static_cast<int>((v % 3 + 3) % 3); }

}  // namespace

u64 unit_norm(const Relations& r) {
  // First the least relation of all (see relation_norm): when its entries
  // are not all congruent modulo 3, it is the answer; nearly always, away
  // from evenly spaced amounts.
  i64 least = INT64_MAX, w[3] = {0, 0, 0};
  for (i64 y = 0; y <= 2; ++y)
    for (i64 x = y == 0 ? 1 : -2; x <= 2; ++x) {
      i64 e0 = x * r.s[0] + y * r.t[0], e1 = x * r.s[1] + y * r.t[1], e2 = x * r.s[2] + y * r.t[2];
      i64 norm = std::abs(e0) + std::abs(e1) + std::abs(e2);
      if (norm >= least) continue;
      least = norm;
      w[0] = e0;
      w[1] = e1;
      w[2] = e2;
    }
  if ((w[0] - w[1]) % 3 != 0 || (w[1] - w[2]) % 3 != 0) return static_cast<u64>(least);
  // Whether x s + y t has its three entries congruent modulo 3: such a
  // relation never becomes a unit vector along moves (see search.h).
  int sm[3], tm[3];
  for (int i = 0; i < 3; ++i) {
    sm[i] = mod_3(r.s[i]);
    tm[i] = mod_3(r.t[i]);
  }
  auto congruent = [&](i64 x, i64 y) {
    int xm = mod_3(x), ym = mod_3(y), e[3];
    for (int i = 0; i < 3; ++i) e[i] = (xm * sm[i] + ym * tm[i]) % 3;
    return e[0] == e[1] && e[1] == e[2];
  };
  // Otherwise: the relations that congruent refuses form a sublattice,
  // holding s or t or both.  Not both: then every relation would be
  // congruent, and the construction finishes every state.  So the least w
  // has |w|_1 <= |s|_1 or |t|_1, at most sqrt(3) |t|_2, and as in
  // relation_norm |y| <= 2: y^2 |t*|^2 <= |w|^2 <= 3 |t|^2 <= 4 |t*|^2.  But
  // x is not small when t is much longer than s.  For each y the 1-norm is
  // convex in x, least at a weighted median of the points where an entry
  // crosses 0; whether w is congruent depends on x modulo 3 only, so the
  // least of each class is within 3 of that median.  The products take 128
  // bits: x can reach 2^34.  The relations w and -w have the same norm.
  // y = 0: the multiples of s, of which s is the shortest, and all
  // congruent or none.
  i128 best_open = congruent(1, 0) ? i128{INT64_MAX} : i128{std::abs(r.s[0]) + std::abs(r.s[1]) + std::abs(r.s[2])};
  for (i64 y = 1; y <= 2; ++y) {
    // The entries' zeros -y t_i / s_i, weighted |s_i|, in order.
    double at[3], weight[3], total = 0;
    int n = 0;
    for (int i = 0; i < 3; ++i)
      if (r.s[i] != 0) {
        at[n] = -static_cast<double>(y) * static_cast<double>(r.t[i]) / static_cast<double>(r.s[i]);
        weight[n] = std::abs(static_cast<double>(r.s[i]));
        total += weight[n++];
      }
    for (int i = 1; i < n; ++i)
      for (int j = i; j > 0 && at[j] < at[j - 1]; --j) {
        std::swap(at[j], at[j - 1]);
        std::swap(weight[j], weight[j - 1]);
      }
    double median = at[0], sum = 0;
    for (int i = 0; i < n && sum < total / 2; ++i) {
      sum += weight[i];
      median = at[i];
    }
    i64 from = static_cast<i64>(std::floor(median)) - 3;
    for (i64 x = from; x <= from + 7; ++x) {
      if (congruent(x, y)) continue;
      i128 norm = 0;
      for (int i = 0; i < 3; ++i) {
        i128 e = i128{x} * r.s[i] + i128{y} * r.t[i];
        norm += e < 0 ? -e : e;
      }
      best_open = std::min(best_open, norm);
    }
  }
  return static_cast<u64>(best_open);
}

int least_moves(const Relations& r) { return std::bit_width(unit_norm(r) - 1); }

u64 relation_norm(const Piles& a) { return has_empty(a) ? 1 : relation_norm(relations(a)); }

u64 unit_norm(const Piles& a) { return has_empty(a) ? 1 : unit_norm(relations(a)); }

int least_moves(const Piles& a) { return has_empty(a) ? 0 : least_moves(relations(a)); }

std::vector<Move> construct(Piles a) {
  std::vector<Move> moves;
  Move m;
  while (!has_empty(a)) {
    if (finishing(a, m)) {
      moves.push_back(m);
      break;
    }
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int i, int j) { return a[i] < a[j]; });
    int small = order[0], middle = order[1], large = order[2];
    // The 1 digits of q take q*a from the middle pile, the 0 digits less than
    // that from the largest, which never runs out: it holds at least q*a.
    u32 q = a[middle] / a[small];
    for (; q; q >>= 1) {
      m = (q & 1) ? Move{middle + 1, small + 1} : Move{large + 1, small + 1};
      moves.push_back(m);
      a = apply(a, m);
      if (has_empty(a)) return moves;
      if (q > 1 && finishing(a, m)) {
        moves.push_back(m);
        return moves;
      }
    }
  }
  return moves;
}

namespace {

// The beam searches and the deepening from a, which has no pile empty,
// starting from best as the construction and the relation bound left it.
void search(const Piles& a) {
  bool first = false;               // best.moves is the first answer of its length in the order of the moves
  std::size_t width = first_width;  // of the next beam search
  u64 beamed = 0, last = 0;         // nodes of all beam searches, of the last one
  for (int d = best.bound;; ++d) {
    if (first && best.moves.size() == static_cast<std::size_t>(d)) return;
    // Depth 1 only compares the starting piles: even a budget of 0 proves
    // whether one move is enough.
    if (d > 1 && spent()) break;
    // Beam searches ever wider, 4 times the last, while the next one keeps
    // them within their share; only worth it where the search takes long,
    // so the first waits for the deepening to have taken some time.
    // Measured in nodes, not time, so that which of them run depends on
    // the problem alone.
    while (d >= beam_from && width <= last_width &&
           (width == first_width ? nodes - beamed >= first_beam_after
                                 : beam_cost * static_cast<double>(beamed + 4 * last) <=
                                       static_cast<double>(nodes - beamed) * beam_share)) {
      u64 before = nodes;
      std::size_t known = best.moves.size();
      beam(a, width, best.moves);
      if (best.moves.size() < known) first = false;
      last = nodes - before;
      beamed += last;
      width *= 4;
    }
    // Before the depth whose failure would prove the length known, the first
    // answer of that length, so that the proof comes with it.
    if (!first && best.moves.size() == static_cast<std::size_t>(d) + 1) {
      if (spent() || !first_within(a, d + 1)) break;
      first = true;
    }
    if (first_within(a, d)) {
      best.bound = d;
      return;
    }
    if (out_of_budget) break;
    best.bound = d + 1;
  }
  // Shown shortest, but not with the first answer: claimed one move less.
  if (!first && best.bound == static_cast<int>(best.moves.size())) --best.bound;
}

}  // namespace

Answer solve(Piles a, Budget budget, Watch watch) {
  if (has_empty(a)) return {{}, 0};
  started = Clock::now();
  // A hundredth of the budget is left for the clock's late reads and for
  // writing the answer.
  deadline = std::isfinite(budget.seconds)
                 ? started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget.seconds * 0.99))
                 : Clock::time_point::max();
  node_limit = budget.nodes;
  ++stamp;
  nodes = 0;
  out_of_budget = false;
  watcher = watch;
  // The relation bound needs no search: even a budget of 0 proves it.
  best = {construct(a), least_moves(a)};
  search(a);
  best.nodes = nodes;
  return best;
}

Answer solve(Piles a, double seconds) { return solve(a, {seconds, UINT64_MAX}); }

}  // namespace pilesearch
