// The relation bound (see search.h): the relations of a state, a reduced
// basis of their plane lattice, followed along moves, and the least number
// of moves that their norms leave.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "search.h"
#include "solve_state.h"

namespace pilesearch {

using solving::dot, solving::has_empty, solving::i128, solving::i64, solving::u64;

namespace {

// The bits of n, as std::bit_width counts them; written out so that the
// contest submission builds as C++17.
int bits_of(u64 n) { return n == 0 ? 0 : 64 - __builtin_clzll(n); }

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
    i128 ss, tt, st;
    // Entries below 2^29 keep every sum below in 64 bits, which is faster:
    // nearly every basis the search carries.
    i64 bits = 0;
    for (int i = 0; i < 3; ++i) bits |= std::abs(r.s[i]) | std::abs(r.t[i]);
    if (bits < i64{1} << 29) {
      ss = r.s[0] * r.s[0] + r.s[1] * r.s[1] + r.s[2] * r.s[2];
      tt = r.t[0] * r.t[0] + r.t[1] * r.t[1] + r.t[2] * r.t[2];
      st = r.s[0] * r.t[0] + r.s[1] * r.t[1] + r.s[2] * r.t[2];
    } else {
      ss = dot(r.s, r.s);
      tt = dot(r.t, r.t);
      st = dot(r.s, r.t);
    }
    if (ss > tt) {
      std::swap(r.s, r.t);
      std::swap(ss, tt);
    }
    // the integer nearest s . t / |s|^2, a half rounded down
    i64 k = floor_div(2 * st + ss, 2 * ss);
    if (k == 0) return;
    for (int i = 0; i < 3; ++i) r.t[i] -= k * r.s[i];
  }
}

}  // namespace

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
  return open_norm(r);
}

u64 open_norm(const Relations& r) {
  // Whether x s + y t has its three entries congruent modulo 3, by x and y
  // modulo 3: such a relation never becomes a unit vector along moves (see
  // search.h).
  int sm[3], tm[3];
  for (int i = 0; i < 3; ++i) {
    sm[i] = mod_3(r.s[i]);
    tm[i] = mod_3(r.t[i]);
  }
  bool congruent_by[3][3];  // [x mod 3][y mod 3]
  for (int xm = 0; xm < 3; ++xm)
    for (int ym = 0; ym < 3; ++ym) {
      int e[3];
      for (int i = 0; i < 3; ++i) e[i] = (xm * sm[i] + ym * tm[i]) % 3;
      congruent_by[xm][ym] = e[0] == e[1] && e[1] == e[2];
    }
  auto congruent = [&](i64 x, i64 y) { return congruent_by[mod_3(x)][mod_3(y)]; };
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
    // Where |x| < 2^29 the products stay below 2^61 (entries below 2^32)
    // and the sum of the three below 2^63: 64 bits, which is faster, nearly
    // always.
    bool narrow = from > -(i64{1} << 29) && from + 7 < (i64{1} << 29);
    const bool* skip = congruent_by[0] + mod_3(y);  // skip[3 * (x mod 3)]
    for (i64 x = from, xm = mod_3(from); x <= from + 7; ++x, xm = xm == 2 ? 0 : xm + 1) {
      if (skip[3 * xm]) continue;
      i128 norm = 0;
      if (narrow) {
        norm = std::abs(x * r.s[0] + y * r.t[0]) + std::abs(x * r.s[1] + y * r.t[1]) + std::abs(x * r.s[2] + y * r.t[2]);
      } else {
        for (int i = 0; i < 3; ++i) {
          i128 e = i128{x} * r.s[i] + i128{y} * r.t[i];
          norm += e < 0 ? -e : e;
        }
      }
      best_open = std::min(best_open, norm);
    }
  }
  return static_cast<u64>(best_open);
}

int least_moves(const Relations& r) { return bits_of(unit_norm(r) - 1); }

bool within_bound(const Relations& r, int left) {
  if (left >= 40) return true;  // unit_norm is below 2^35 (see there)
  // A relation not congruent among the small combinations of the basis
  // short enough is enough: unit_norm is at most its norm.  It nearly
  // always is one where the bound leaves a move to spare.  Otherwise, as in
  // unit_norm: where the least of them all is not congruent it is
  // unit_norm, too long; where it is, open_norm decides.
  i64 limit = i64{1} << left, least = INT64_MAX;
  bool least_open = false;  // the first of least norm is not congruent
  for (i64 y = 0; y <= 2; ++y)
    for (i64 x = y == 0 ? 1 : -2; x <= 2; ++x) {
      i64 e0 = x * r.s[0] + y * r.t[0], e1 = x * r.s[1] + y * r.t[1], e2 = x * r.s[2] + y * r.t[2];
      i64 norm = std::abs(e0) + std::abs(e1) + std::abs(e2);
      bool open = (e0 - e1) % 3 != 0 || (e1 - e2) % 3 != 0;
      if (norm <= limit && open) return true;
      if (norm >= least) continue;
      least = norm;
      least_open = open;
    }
  return !least_open && bits_of(open_norm(r) - 1) <= left;
}

u64 relation_norm(const Piles& a) { return has_empty(a) ? 1 : relation_norm(relations(a)); }

u64 unit_norm(const Piles& a) { return has_empty(a) ? 1 : unit_norm(relations(a)); }

int least_moves(const Piles& a) { return has_empty(a) ? 0 : least_moves(relations(a)); }

}  // namespace pilesearch
