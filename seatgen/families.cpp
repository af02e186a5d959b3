#include "families.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "solver_limits.h"

namespace {

DrawnInstance empty(const std::string& family, int rows, int cols) {
  return blank(rows, cols, family + " " + std::to_string(rows) + "x" + std::to_string(cols));
}

// The pair p, q, listed by the higher one, which the reader keeps as it is.
void hostile(DrawnInstance& in, int p, int q) {
  if (p == q) return;
  auto& list = in.lists[std::max(p, q)];
  if (std::find(list.begin(), list.end(), std::min(p, q)) == list.end()) list.push_back(std::min(p, q));
}

}  // namespace

std::vector<int> degrees(const DrawnInstance& in) {
  std::vector<int> degree(in.rows * in.cols + 1);
  for (int p = 1; p <= in.rows * in.cols; ++p)
    for (int q : in.lists[p]) ++degree[p], ++degree[q];
  return degree;
}

bool fits_capacity(const DrawnInstance& in) {
  int n = in.rows * in.cols;
  std::vector<int> size(n + 1);
  for (int p = 1; p <= n; ++p) {
    size[p] += static_cast<int>(in.lists[p].size());
    for (int q : in.lists[p])
      if (q > p && q <= n) ++size[q];
  }
  return std::all_of(size.begin(), size.end(), [](int s) { return s <= solver_limits.enemies; });
}

DrawnInstance random_pairs(int rows, int cols, double chance, Draws& rng) {
  DrawnInstance in = empty("random " + std::to_string(chance).substr(0, 4), rows, cols);
  int n = rows * cols;
  for (int p = 1; p <= n; ++p)
    for (int q = p + 1; q <= n; ++q)
      if (rng.chance(chance)) hostile(in, p, q);
  return in;
}

DrawnInstance next_d(int rows, int cols, int d) {
  DrawnInstance in = empty("next " + std::to_string(d), rows, cols);
  int n = rows * cols;
  for (int p = 1; p <= n; ++p)
    for (int q = p + 1; q <= std::min(n, p + d); ++q) hostile(in, p, q);
  return in;
}

DrawnInstance hostile_group(int rows, int cols, int k, double chance, Draws& rng) {
  DrawnInstance in = random_pairs(rows, cols, chance, rng);
  in.family = "group " + std::to_string(k) + " " + in.family.substr(7);
  int n = rows * cols;
  for (int p = n - k + 1; p <= n; ++p)
    for (int q = p + 1; q <= n; ++q) hostile(in, p, q);
  return in;
}

DrawnInstance haters(int rows, int cols, int k, int spare, Draws& rng) {
  DrawnInstance in = empty("haters " + std::to_string(k) + " spare " + std::to_string(spare), rows, cols);
  int n = rows * cols;
  // A row holds every lower-numbered enemy, so the haters are drawn from
  // the low numbers when the grid is large.
  std::vector<int> low(std::min(n, solver_limits.enemies + 1));
  std::iota(low.begin(), low.end(), 1);
  rng.shuffle(low);
  for (int h = 0; h < k && h < static_cast<int>(low.size()); ++h) {
    std::vector<int> others;
    for (int q = 1; q <= n; ++q)
      if (q != low[h]) others.push_back(q);
    rng.shuffle(others);
    for (std::size_t o = spare; o < others.size(); ++o) hostile(in, low[h], others[o]);
  }
  return in;
}

DrawnInstance regular(int rows, int cols, int d, Draws& rng) {
  DrawnInstance in = empty("regular " + std::to_string(d), rows, cols);
  int n = rows * cols;
  std::vector<int> cycle(n);
  std::iota(cycle.begin(), cycle.end(), 1);
  for (int c = 0; c < d / 2; ++c) {
    rng.shuffle(cycle);
    for (int k = 0; k < n; ++k) hostile(in, cycle[k], cycle[(k + 1) % n]);
  }
  return in;
}

DrawnInstance exactly_regular(int rows, int cols, int d, int draws, Draws& rng) {
  int n = rows * cols;
  for (int k = 0; k < draws; ++k) {
    DrawnInstance in = regular(rows, cols, d, rng);
    std::vector<int> count = degrees(in);
    if (std::all_of(count.begin() + 1, count.end(), [d](int c) { return c == d; })) return in;
  }
  // Two random cycles share a pair about as often as not on any grid, so
  // for d of 6 and more nearly every union does.  The circulant below has
  // no pair twice for d < n, and each switch (a b, c e) -> (a c, b e) keeps
  // every person's count and never makes a pair twice.
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 1);
  rng.shuffle(order);
  std::vector<std::vector<char>> paired(n + 1, std::vector<char>(n + 1));  // paired[p][q]: p, q enemies
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < n; ++i)
    for (int j = 1; j <= d / 2; ++j) {
      int p = order[i], q = order[(i + j) % n];
      paired[p][q] = paired[q][p] = 1;
      pairs.push_back({p, q});
    }
  auto pick = [&]() -> std::pair<int, int>& { return pairs[static_cast<std::size_t>(rng.between(0, static_cast<double>(pairs.size())))]; };
  for (std::size_t s = 0; s < 10 * pairs.size(); ++s) {
    auto& [a, b] = pick();
    auto& [c, e] = pick();
    if (rng.chance(0.5)) std::swap(c, e);
    if (a == c || a == e || b == c || b == e || paired[a][c] || paired[b][e]) continue;
    paired[a][b] = paired[b][a] = paired[c][e] = paired[e][c] = 0;
    paired[a][c] = paired[c][a] = paired[b][e] = paired[e][b] = 1;
    std::swap(b, c);  // a b, c e become a c, b e
  }
  DrawnInstance in = empty("regular " + std::to_string(d), rows, cols);
  for (auto [p, q] : pairs) hostile(in, p, q);
  return in;
}

DrawnInstance dense(int rows, int cols, double chance, int tries, Draws& rng) {
  for (int k = 1;; ++k) {
    DrawnInstance in = random_pairs(rows, cols, chance, rng);
    if (k < tries && !fits_capacity(in)) continue;
    in.family = "dense " + in.family.substr(7);
    return in;
  }
}

std::vector<DrawnInstance> dense_threshold(int count, Draws& rng) {
  // 5 x 5 and 4 x 6 are the slowest; on the larger grids rows fit the
  // capacity only at lower chances.
  struct Kind {
    int rows, cols;
    double low, high;  // range of the chance
  };
  const Kind kinds[] = {{5, 5, 0.68, 0.75}, {4, 6, 0.68, 0.75}, {4, 5, 0.68, 0.75},
                        {5, 5, 0.68, 0.75}, {4, 6, 0.68, 0.75}, {5, 6, 0.60, 0.66}, {6, 6, 0.48, 0.52}};
  std::vector<DrawnInstance> all;
  for (int k = 0; static_cast<int>(all.size()) < count; ++k) {
    const Kind& kind = kinds[k % std::size(kinds)];
    double chance = rng.between(kind.low, kind.high);
    all.push_back(dense(kind.rows, kind.cols, chance, INT_MAX, rng));
  }
  return all;
}

std::vector<DrawnInstance> chains() {
  std::vector<DrawnInstance> all;
  for (int rows = 6; rows <= 11; ++rows)
    for (int cols = 6; cols <= 11; ++cols)
      for (int d = 8; d <= 10; ++d) all.push_back(next_d(rows, cols, d));
  return all;
}
