#include "search.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using Clock = std::chrono::steady_clock;

// A state shown to need more than `left` moves.  The total is fixed within one
// solve, so the two smaller amounts name the state up to the order of piles.
struct Slot {
  u32 low, mid;  // the smallest and the middle amount
  u32 stamp;     // the solve that wrote it; other stamps are empty slots
  int left;      // no answer from here has at most this many moves
};

constexpr std::size_t table_bits = 20;
constexpr int table_from = 3;  // left below this: cheaper to search than to look up
constexpr int look_from = 10;  // the search depth at which the construction is tried after a few moves
constexpr int look_depth = 7;  // how many moves before the construction it tries

Slot table[std::size_t{1} << table_bits];  // states that need more moves, by hash of low and mid
u32 stamp;                                 // the current solve's mark in table
std::vector<Move> path;                    // moves from the start to the current state
Clock::time_point deadline;                // the search gives up from here on
long nodes;                                // states expanded, to space the clock reads
bool out_of_time;                          // the deadline passed; the search is unwinding

// The three moves between distinct piles: always from the larger to the
// smaller, the only legal direction.
constexpr int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};

Slot& slot(const Piles& a) {
  u32 low = std::min({a[0], a[1], a[2]});
  u32 high = std::max({a[0], a[1], a[2]});
  u32 mid = a[0] ^ a[1] ^ a[2] ^ low ^ high;
  u64 h = (u64{low} * 0x9e3779b97f4a7c15u) ^ (u64{mid} * 0xc2b2ae3d27d4eb4fu);
  Slot& s = table[(h ^ (h >> 29)) >> (64 - table_bits)];
  if (s.stamp != stamp || s.low != low || s.mid != mid) s = {low, mid, stamp, 0};
  return s;
}

// True when some answer from a (no pile empty) has at most left >= 1 moves;
// path then ends with one.
bool down(const Piles& a, int left) {
  Move m;
  if (finishing(a, m)) {
    path.push_back(m);
    return true;
  }
  if (left == 1) return false;
  if ((++nodes & 1023) == 0 && Clock::now() >= deadline) out_of_time = true;
  if (out_of_time) return false;
  Slot* known = left >= table_from ? &slot(a) : nullptr;
  if (known && known->left >= left) return false;
  for (const auto& pair : pairs) {
    int p = pair[0], q = pair[1];
    if (a[p] < a[q]) std::swap(p, q);
    m = {p + 1, q + 1};
    path.push_back(m);
    if (down(apply(a, m), left - 1)) return true;
    path.pop_back();
    if (out_of_time) return false;
  }
  // Looked up again: the slot may have been taken by a state below.
  if (known) slot(a).left = left;
  return false;
}

bool has_empty(const Piles& a) { return a[0] == 0 || a[1] == 0 || a[2] == 0; }

// The construction after every sequence of up to `more` moves from a; best
// keeps the shortest answer seen.
void look(const Piles& a, int more, std::vector<Move>& best) {
  if (path.size() >= best.size() || Clock::now() >= deadline) return;
  std::vector<Move> rest = construct(a);
  if (path.size() + rest.size() < best.size()) {
    best = path;
    best.insert(best.end(), rest.begin(), rest.end());
  }
  Move m;
  if (more == 0 || finishing(a, m)) return;
  for (const auto& pair : pairs) {
    int p = pair[0], q = pair[1];
    if (a[p] < a[q]) std::swap(p, q);
    m = {p + 1, q + 1};
    path.push_back(m);
    look(apply(a, m), more - 1, best);
    path.pop_back();
  }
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
  for (const auto& pair : pairs)
    if (a[pair[0]] == a[pair[1]]) {
      m = {pair[0] + 1, pair[1] + 1};
      return true;
    }
  return false;
}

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

Answer solve(Piles a, double seconds) {
  if (has_empty(a)) return {{}, 0};
  Clock::time_point start = Clock::now();
  deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  ++stamp;
  nodes = 0;
  out_of_time = false;

  Answer best{construct(a), 1};
  for (int d = 1; d < static_cast<int>(best.moves.size()); ++d) {
    // Depth 1 only compares the starting piles: even a budget of 0 proves
    // whether one move is enough.
    if (d > 1 && Clock::now() >= deadline) return best;
    path.clear();
    // Only worth its time where the search is going to take long.
    if (d == look_from) look(a, look_depth, best.moves);
    if (down(a, d)) {
      best.moves = path;
      break;
    }
    if (out_of_time) return best;
    best.bound = d + 1;
  }
  best.bound = static_cast<int>(best.moves.size());
  return best;
}
