#include "plain.h"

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

bool none_within(const Piles& a, int left) {
  if (left < 1) return true;
  if (a[0] == a[1] || a[0] == a[2] || a[1] == a[2]) return false;
  if (left == 1) return true;
  for (Move m : all_moves)
    if (legal(a, m) && !none_within(apply(a, m), left - 1)) return false;
  return true;
}

}  // namespace pilesearch
