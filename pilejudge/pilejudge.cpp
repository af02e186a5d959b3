// Judges an answer to the three-pile task.  The problem file holds the three
// starting amounts and a reference move count, the answer file a move count
// and the moves.  The program echoes what it read, replays the moves and
// prints the first illegal one, or "O.K.!" and a score from 0 to 10.
//
//   pilejudge PROBLEM ANSWER
#include "pilejudge.h"

#include <cstdint>

#include "textio.h"

namespace pilejudge {

i32 a[4];
i16 max;
i16 n;
i16 x[maxN];
i16 y[maxN];
i16 i;

namespace {

using u32 = std::uint32_t;

// Amounts wrap around in 32 bits; unsigned arithmetic keeps that defined.
i32 wrap(u32 v) { return static_cast<i32>(v); }

void line(const char* s) {
  put(out, s);
  endl(out);
}

// Echoes the path, then the amounts and the reference count.  False when the
// file does not open; then nothing but the path has been written.
bool problem(const char* path) {
  line(path);
  In fin;
  if (!open(fin, path)) return false;
  // Unread values stay 0: every read after a failed one fails too.
  read(fin, a[1]);
  read(fin, a[2]);
  read(fin, a[3]);
  read(fin, max);
  put(out, a[1]);
  put(out, " ");
  put(out, a[2]);
  put(out, " ");
  put(out, a[3]);
  put(out, " ");
  put(out, max);
  endl(out);
  close(fin);
  return true;
}

// Reads the count and every move before any is replayed, so a short answer
// is reported even when an earlier move is illegal.  False after a message
// when the answer does not open or ends before its last move.
bool answer(const char* path) {
  line(path);
  In f;
  if (!open(f, path)) {
    put(out, path);
    put(out, " does not exist\n");
    return false;
  }
  // An answer without a readable count holds nothing: it is too short, not
  // an answer of 0 moves.
  bool whole = read(f, n);
  put(out, "prep=");
  put(out, max);
  put(out, " n=");
  put(out, n);
  endl(out);
  for (i = 0; whole && i < n; ++i) {
    read(f, x[i]);
    whole = read(f, y[i]);
  }
  close(f);
  if (!whole) {
    put(out, path);
    put(out, " is too short\n");
  }
  return whole;
}

bool refuse(const char* before, i32 k, const char* after) {
  put(out, before);
  put(out, k);
  put(out, after);
  return false;
}

// Replays the moves in order; false after a message at the first refused one.
bool replay() {
  for (i = 0; i < n; ++i) {
    i16 p = x[i], q = y[i];
    i32 k = i + 1;
    if (p < 1 || p > 3 || q < 1 || q > 3) {
      put(out, "not in the range\n");
      return false;
    }
    if (p == q) return refuse("move: ", k, " not possible to do\n");
    // The wrapped difference, not a[p] < a[q]: they differ only when the
    // amounts are so far apart that the difference leaves 32 bits.
    i32 rest = wrap(static_cast<u32>(a[p]) - static_cast<u32>(a[q]));
    if (rest < 0) return refuse("move ", k, " is not possible to do\n");
    a[p] = rest;
    if (a[p] == 0 && i < n - 1) return refuse("move ", k, " is too early finishing\n");
    a[q] = wrap(2u * static_cast<u32>(a[q]));
  }
  return true;
}

// 10 up to the reference count, then 5/max less per extra move, cut to a
// whole number, down to 0 at three times the reference count.  The triple is
// taken in full width: it never wraps, so a negative max never reaches the
// division and no score leaves 0..10.
i32 score() {
  if (n <= max) return 10;
  if (3 * max >= n) return (15 * max - 5 * n) / max;  // here max >= 1
  return 0;
}

}  // namespace
}  // namespace pilejudge

int pilejudge_main(int argc, char** argv) {
  using namespace pilejudge;
  if (argc != 3) return 0;
  if (!problem(argv[1]) || !answer(argv[2]) || !replay()) return 0;
  line("O.K.!");
  put(out, "result = ");
  put(out, score());
  endl(out);
  return 0;
}
