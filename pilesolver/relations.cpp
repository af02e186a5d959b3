// The relation bound (see search.h): the relations of a state, a reduced
// basis of their plane lattice, followed along moves, and the least number
// of moves that their norms leave.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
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

namespace {

// The least 1-norm among the small combinations of the reduced basis, and
// the first relation that has it: the least 1-norm of all (relation_norm).
i64 least_relation(const Relations& r, i64 w[3]) {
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
    for (i64 x = y == 0 ? 1 : -2; x <= 2; ++x) {
      i64 e0 = x * r.s[0] + y * r.t[0], e1 = x * r.s[1] + y * r.t[1], e2 = x * r.s[2] + y * r.t[2];
      i64 norm = std::abs(e0) + std::abs(e1) + std::abs(e2);
      if (norm >= least) continue;
      least = norm;
      w[0] = e0;
      w[1] = e1;
      w[2] = e2;
    }
  return least;
}

}  // namespace

u64 relation_norm(const Relations& r) {
  i64 w[3] = {0, 0, 0};
  return static_cast<u64>(least_relation(r, w));
}

u64 odd_common_factor(i64 w0, i64 w1, i64 w2) {
  u64 g = std::gcd(static_cast<u64>(w0 > w1 ? w0 - w1 : w1 - w0), static_cast<u64>(w1 > w2 ? w1 - w2 : w2 - w1));
  return g == 0 ? 0 : g >> __builtin_ctzll(g);
}

namespace {

solving::OddPrimes held;  // the primes last asked for

}  // namespace

const solving::OddPrimes& solving::primes_of(const Relations& r) {
  // The determinant is at most the total, below 2^32, so its products may
  // wrap modulo 2^64: the difference is right all the same.
  auto wrapped = [](i64 v) { return static_cast<u64>(v); };
  u64 det = wrapped(r.s[0] - r.s[1]) * wrapped(r.t[1] - r.t[2]) - wrapped(r.s[1] - r.s[2]) * wrapped(r.t[0] - r.t[1]);
  u64 odd = static_cast<i64>(det) < 0 ? 0 - det : det;
  if (odd == 0) odd = 1;  // not a basis: no primes
  odd >>= __builtin_ctzll(odd);
  if (held.of == odd) return held;
  held = {odd, 0, {}, {}, {}};
  auto add = [](u64 p) {
    u64 inverse = p;  // right in the lowest 3 bits; each step doubles them
    for (int k = 0; k < 5; ++k) inverse *= 2 - p * inverse;
    held.inverse[held.count] = inverse;
    held.most[held.count] = UINT64_MAX / p;
    held.p[held.count++] = p;
  };
  if (odd % 3 == 0) add(3);
  while (odd % 3 == 0) odd /= 3;
  for (u64 d = 5; d * d <= odd; d += 6)  // 6k - 1 and 6k + 1
    for (u64 f : {d, d + 2})
      if (odd % f == 0) {
        add(f);
        while (odd % f == 0) odd /= f;
      }
  if (odd > 1) add(odd);
  return held;
}

u64 unit_norm(const Relations& r) {
  // First the least relation of all (see relation_norm): where it counts, it
  // is the answer; nearly always, away from evenly spaced amounts and piles
  // nearly in the ratio of small numbers.
  const solving::OddPrimes& primes = solving::primes_of(r);
  i64 w[3] = {0, 0, 0};
  i64 least = least_relation(r, w);
  if (solving::counts(primes, w[0], w[1], w[2])) return static_cast<u64>(least);
  return open_norm(r);
}

namespace {

// Bit i set where s is congruent modulo primes.p[i]: then so is every
// relation of the rows y that primes.p[i] divides.
unsigned congruent_bits(const solving::OddPrimes& primes, const Relation& s) {
  unsigned bits = 0;
  u64 ds = static_cast<u64>(std::abs(s[0] - s[1])), es = static_cast<u64>(std::abs(s[1] - s[2]));
  for (int i = 0; i < primes.count; ++i)
    if (solving::divides_both(primes, i, ds, es)) bits |= 1u << i;
  return bits;
}

// Whether some prime leaves the whole row y congruent.
bool whole_row(const solving::OddPrimes& primes, unsigned congruent_s, i64 y) {
  for (unsigned c = congruent_s; c != 0; c &= c - 1)
    if (y % static_cast<i64>(primes.p[__builtin_ctz(c)]) == 0) return true;
  return false;
}

}  // namespace

u64 open_norm(const Relations& r) {
  // The relations that count are x s + y t for some rows y >= 0 (w and -w
  // have the same norm; y = 0: s, since the multiples 2^k s count as s does
  // and are longer, and the odd ones do not count).  Each row's 1-norm is
  // convex in x, least at a weighted median of the points where an entry
  // crosses zero, and within a row the x whose relation some prime of the
  // state leaves congruent are, for each prime, none, all (where s is
  // congruent and the prime divides y) or one class modulo it.  So each row
  // is walked from its least outwards, by rising norm, to its first
  // relation that counts: a few steps, since at most 9 classes of distinct
  // odd prime moduli leave a gap within a few dozen integers (after 64
  // steps the walk stops at the norm it reached, a bound all the same).
  // And every relation of row y has |w|_1 >= |w|_2 >= y |t*|, t* the part
  // of t orthogonal to s, so the rows end where that passes the least
  // found.  In row 1 no prime leaves all congruent (s and t would both be,
  // and then every relation, while the construction finishes every state),
  // so the walk ends.  The products take 128 bits: x can reach 2^34; where
  // |x| < 2^28 and y < 8 they stay below 2^61 (entries below 2^32) and the
  // sums below 2^63, nearly always: 64 bits, which is faster.
  const solving::OddPrimes& primes = solving::primes_of(r);
  constexpr int walk_most = 64;
  i128 shortest = -1;  // none yet
  if (solving::counts(primes, r.s[0], r.s[1], r.s[2])) shortest = std::abs(r.s[0]) + std::abs(r.s[1]) + std::abs(r.s[2]);
  unsigned congruent_s = congruent_bits(primes, r.s);
  double across = solving::across(r);
  for (i64 y = 1; shortest < 0 || static_cast<double>(y) * across < static_cast<double>(shortest); ++y) {
    if (whole_row(primes, congruent_s, y)) continue;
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
    i64 centre = static_cast<i64>(std::floor(median));
    bool narrow = centre > -(i64{1} << 28) && centre < (i64{1} << 28) && y < 8;
    i128 w[3];
    auto at_x = [&](i64 x) {  // w = x s + y t; its norm
      i128 norm = 0;
      for (int i = 0; i < 3; ++i) {
        w[i] = narrow ? i128{x * r.s[i] + y * r.t[i]} : i128{x} * r.s[i] + i128{y} * r.t[i];
        norm += w[i] < 0 ? -w[i] : w[i];
      }
      return norm;
    };
    // The least over the integers: next to the median, which rounding may
    // have moved by a little.
    i64 low = centre - 1;
    i128 low_norm = at_x(low);
    for (i64 x = centre; x <= centre + 2; ++x) {
      i128 norm = at_x(x);
      if (norm < low_norm) low = x, low_norm = norm;
    }
    i64 high = low + 1;
    i128 high_norm = at_x(high);
    for (int step = 0; step < walk_most; ++step) {
      bool down = low_norm <= high_norm;
      i64 x = down ? low : high;
      i128 norm = down ? low_norm : high_norm;
      if (shortest >= 0 && norm >= shortest) break;
      at_x(x);
      // Entries of a relation this short fit in 64 bits.
      if (solving::counts(primes, static_cast<i64>(w[0]), static_cast<i64>(w[1]), static_cast<i64>(w[2]))) {
        shortest = norm;
        break;
      }
      if (step == walk_most - 1) shortest = shortest < 0 ? norm : std::min(shortest, norm);
      if (down) low_norm = at_x(--low);
      else high_norm = at_x(++high);
    }
  }
  return static_cast<u64>(shortest);
}

int least_moves(const Relations& r) { return bits_of(unit_norm(r) - 1); }

solving::SignSums solving::sign_sums(const Relations& r) {
  constexpr i64 signs[4][3] = {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};
  SignSums z{};
  for (int i = 0; i < 4; ++i) {
    z.s[i] = static_cast<double>(signs[i][0] * r.s[0] + signs[i][1] * r.s[1] + signs[i][2] * r.s[2]);
    z.t[i] = static_cast<double>(signs[i][0] * r.t[0] + signs[i][1] * r.t[1] + signs[i][2] * r.t[2]);
  }
  return z;
}

bool within_bound(const Relations& r, int left) {
  if (left >= 40) return true;  // unit_norm is below 2^35 (see there)
  // As unit_norm; where the least relation is too long, without the
  // primes.
  i64 limit = i64{1} << left, w[3] = {0, 0, 0};
  i64 least = least_relation(r, w);
  if (least > limit) return false;  // unit_norm is at least this
  const solving::OddPrimes& primes = solving::primes_of(r);
  if (solving::counts(primes, w[0], w[1], w[2])) return true;
  // Otherwise, as open_norm walks its rows, but only for some relation
  // within the limit: s, or in each row y >= 1 up to where y |t*| passes
  // the limit, the first x that counts among those within it (narrow_row).
  // Those relations' entries are below 2^40 and each product below 2^42
  // (|y t|_1 <= 2 limit, t being reduced): 64 bits.  After 64 of them in a
  // row without one, yes, which prunes nothing (open_norm stops there too).
  if (solving::counts(primes, r.s[0], r.s[1], r.s[2]) && std::abs(r.s[0]) + std::abs(r.s[1]) + std::abs(r.s[2]) <= limit)
    return true;
  unsigned congruent_s = congruent_bits(primes, r.s);
  double across = solving::across(r);
  solving::SignSums z = solving::sign_sums(r);
  for (i64 y = 1; static_cast<double>(y) * across <= static_cast<double>(limit); ++y) {
    if (whole_row(primes, congruent_s, y)) continue;
    double low = -HUGE_VAL, high = HUGE_VAL;
    if (!solving::narrow_row(z, static_cast<double>(y), static_cast<double>(limit), low, high)) continue;
    int tried = 0;
    for (i64 x = static_cast<i64>(std::floor(low)), to = static_cast<i64>(std::ceil(high)); x <= to; ++x) {
      i64 e0 = x * r.s[0] + y * r.t[0], e1 = x * r.s[1] + y * r.t[1], e2 = x * r.s[2] + y * r.t[2];
      if (std::abs(e0) + std::abs(e1) + std::abs(e2) > limit) continue;
      if (solving::counts(primes, e0, e1, e2) || ++tried == 64) return true;
    }
  }
  return false;
}

u64 relation_norm(const Piles& a) { return has_empty(a) ? 1 : relation_norm(relations(a)); }

u64 unit_norm(const Piles& a) { return has_empty(a) ? 1 : unit_norm(relations(a)); }

int least_moves(const Piles& a) { return has_empty(a) ? 0 : least_moves(relations(a)); }

}  // namespace pilesearch
