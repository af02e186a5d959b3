#include "plain.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace pilesearch {

// The finished states: a pile empty (0 moves), or two equal piles and no
// empty one (1 move, the one between them).  A state before a move (p, q)
// that does not empty its source holds a[q] / 2 in q and a[p] + a[q] / 2 in
// p, so every state one move before one at distance k is found from it.
Distances::Distances(int total) : total_(total), d_((total + 1) * (total + 1), -1) {
  std::vector<int> layer;
  for (int a = 0; a <= total; ++a)
    for (int b = 0; a + b <= total; ++b) {
      int c = total - a - b;
      if (a == 0 || b == 0 || c == 0) {
        d_[index(a, b)] = 0;
      } else if (a == b || a == c || b == c) {
        d_[index(a, b)] = 1;
        layer.push_back(index(a, b));
      }
    }
  for (int k = 1; !layer.empty(); ++k) {
    std::vector<int> next;
    for (int at : layer) {
      int s[3] = {at / (total + 1), at % (total + 1), 0};
      s[2] = total - s[0] - s[1];
      for (Move m : all_moves) {
        int p = m.source - 1, q = m.target - 1;
        if (s[q] % 2) continue;
        int before[3] = {s[0], s[1], s[2]};
        before[q] = s[q] / 2;
        before[p] = s[p] + s[q] / 2;
        int i = index(before[0], before[1]);
        if (d_[i] >= 0) continue;
        d_[i] = static_cast<signed char>(k + 1);
        next.push_back(i);
      }
    }
    layer = std::move(next);
  }
}

namespace {

// The sorted states x <= y <= z of one total at x * width + y.
struct Sorted {
  int total;
  int width;  // total / 2 + 1: y <= total / 2
  explicit Sorted(int t) : total(t), width(t / 2 + 1) {}
  Piles at(std::uint32_t index) const {
    auto x = index / static_cast<std::uint32_t>(width), y = index % static_cast<std::uint32_t>(width);
    return {x, y, static_cast<std::uint32_t>(total) - x - y};
  }
};

// The backward search over sorted states with no pile empty, one distance
// at a time from 1 on: before the states of a distance are expanded,
// keep_on(moves, states) is asked with them at the front of queue, in the
// order found, and false stops the search there.  Returns the distance of
// the states left at the front, which hold the hardest when keep_on never
// said no; 0 when the total has no such state.
template <class KeepOn>
int sorted_layers(const Sorted& sorted, std::deque<std::uint32_t>& queue, KeepOn keep_on) {
  const int total = sorted.total, width = sorted.width;
  // Only whether a state was reached is needed, its distance being that of
  // the states it was found with: a bit each (at total 10000, 2 MB where a
  // byte each took 17).
  std::vector<std::uint64_t> reached((static_cast<std::size_t>(total / 3 + 1) * width + 63) / 64);
  auto reach = [&reached](std::uint32_t at) {  // false when at was reached before
    std::uint64_t& word = reached[at / 64], bit = std::uint64_t{1} << (at % 64);
    if (word & bit) return false;
    word |= bit;
    return true;
  };
  // The states of one distance at its front, in the order found, then those
  // found from them, one more move away.  A deque grows block by block and
  // gives its blocks back as the front is taken: it never holds more than
  // two distances' states, nor a copy while it grows, as vectors would (at
  // total 10000 they took 25 MB).
  queue.clear();
  for (int x = 1; 3 * x <= total; ++x)
    for (int y = x; 2 * y <= total - x; ++y)
      if (x == y || y == total - x - y) {
        reach(static_cast<std::uint32_t>(x * width + y));
        queue.push_back(static_cast<std::uint32_t>(x * width + y));
      }
  int moves = queue.empty() ? 0 : 1;
  for (std::size_t layer = queue.size(); layer && keep_on(moves, layer); ++moves) {
    for (std::size_t k = 0; k < layer; ++k) {
      std::uint32_t at = queue[k];
      int s[3] = {static_cast<int>(at) / width, static_cast<int>(at) % width, 0};
      s[2] = total - s[0] - s[1];
      // As in Distances: the state before a move (p, q) that leaves s; no
      // pile of s is empty, so neither is one of those before it.
      for (Move m : all_moves) {
        int p = m.source - 1, q = m.target - 1;
        if (s[q] % 2) continue;
        int b[3] = {s[0], s[1], s[2]};
        b[q] = s[q] / 2;
        b[p] = s[p] + s[q] / 2;
        if (b[0] > b[1]) std::swap(b[0], b[1]);
        if (b[1] > b[2]) std::swap(b[1], b[2]);
        if (b[0] > b[1]) std::swap(b[0], b[1]);
        auto before = static_cast<std::uint32_t>(b[0] * width + b[1]);
        if (reach(before)) queue.push_back(before);
      }
    }
    // None found one move further: the front holds the hardest.
    if (queue.size() == layer) break;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(layer));
    layer = queue.size();
  }
  return moves;
}

}  // namespace

int most_moves(int total, std::vector<Piles>& hardest) {
  Sorted sorted(total);
  std::deque<std::uint32_t> queue;
  int most = sorted_layers(sorted, queue, [](int, std::size_t) { return true; });
  hardest.clear();
  for (std::uint32_t at : queue) hardest.push_back(sorted.at(at));
  return most;
}

Ranked ranked_problem(int total, std::uint64_t rank) {
  Sorted sorted(total);
  std::deque<std::uint32_t> queue;
  std::vector<std::uint64_t> sizes;  // sizes[k]: the problems of k + 1 moves
  sorted_layers(sorted, queue, [&sizes](int, std::size_t size) {
    sizes.push_back(size);
    return true;
  });
  std::uint64_t all = 0;
  for (std::uint64_t size : sizes) all += size;
  if (all == 0) return {{0, 0, 0}, 0, 0};
  std::uint64_t place = rank % all;
  int moves = static_cast<int>(sizes.size());
  while (place >= sizes[moves - 1]) place -= sizes[--moves];
  // Not among the hardest, left at the front: the same search again, up to
  // the distance of the one asked for.
  if (moves < static_cast<int>(sizes.size()))
    sorted_layers(sorted, queue, [moves](int at, std::size_t) { return at < moves; });
  return {sorted.at(queue[place]), moves, all};
}

int most_moves(int total, Piles* hardest) {
  std::vector<Piles> all;
  int most = most_moves(total, all);
  if (hardest) *hardest = all.empty() ? Piles{0, 0, 0} : all[0];
  return most;
}

bool none_within(const Piles& a, int left) {
  if (left < 1) return true;
  if (a[0] == a[1] || a[0] == a[2] || a[1] == a[2]) return false;
  if (left == 1) return true;
  for (Move m : all_moves)
    if (legal(a, m) && !none_within(apply(a, m), left - 1)) return false;
  return true;
}

}  // namespace pilesearch
