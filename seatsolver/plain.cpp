#include "plain.h"

long long plain_steps;

int plain(i16 p) {
  if (p >= cells() + 1) return 1;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) {
      if (t[i][j] != 0 || !fits(p, i, j)) continue;
      if (--plain_steps < 0) return -1;
      t[i][j] = p;
      if (int r = plain(static_cast<i16>(p + 1))) return r;
      t[i][j] = 0;
    }
  return 0;
}
