#include "seating.h"

#include <cassert>
#include <cstring>

#include "cli.h"
#include "textio.h"

i16 M, N;
i16 e[Mmax * Nmax + 1][ne + 1];
i16 t[Mmax][Nmax];

const i16 di[maxd] = {1, 0, -1, 0};
const i16 dj[maxd] = {0, 1, 0, -1};

i16 cells() { return static_cast<i16>(M * N); }

namespace {

// The instance's path and the parts, one line; then the process ends.
template <class... Part>
[[noreturn]] void refuse(const char* path, Part... parts) {
  put(out, path);
  (put(out, parts), ...);
  endl(out);
  quit();
}

// n counts on past enemies, but no slot beyond enemies is written: such a
// row is refused once its count is known.
void complete(const char* path, int enemies) {
  for (i16 i = 1; i <= cells(); ++i) {
    i16 n = e[i][0];
    for (i16 k = 1; k < i; ++k)
      for (i16 s = 1; s <= e[k][0]; ++s)
        if (e[k][s] == i && ++n <= enemies) e[i][n] = k;
    if (n > enemies) refuse(path, ": person ", i, " has ", n, " enemies, at most ", enemies);
    e[i][0] = n;
  }
}

}  // namespace

void input(Limits limits, const char* path) {
  assert(fits_model(limits));  // so that whatever passes the checks below fits e and t
  In f;
  open(f, path);
  if (!read(f, M) || !read(f, N)) refuse(path, " cannot be read");
  if (M > limits.rows) refuse(path, ": ", M, " rows, at most ", limits.rows);
  if (N > limits.cols) refuse(path, ": ", N, " columns, at most ", limits.cols);
  if (cells() > cells(limits)) refuse(path, ": ", cells(), " cells, at most ", cells(limits));
  i16 kn = 0, i = 0, c = 0;
  read(f, kn);
  for (i16 r = 0; r < kn; ++r) {
    // After a failed read i and c keep the last values, already checked.
    read(f, i);
    read(f, c);
    if (i < 0) refuse(path, ": person ", i, ", at least 0");
    if (i > cells(limits)) refuse(path, ": person ", i, ", at most ", cells(limits));
    if (c < 0) refuse(path, ": person ", i, " lists ", c, " enemies, at least 0");
    if (c > limits.enemies) refuse(path, ": person ", i, " lists ", c, " enemies, at most ", limits.enemies);
    e[i][0] = c;
    for (i16 s = 1; s <= c; ++s) read(f, e[i][s]);
  }
  close(f);
  complete(path, limits.enemies);
}

i16 fits(i16 p, i16 i, i16 j) {
  for (i16 s = 1; s <= e[p][0]; ++s)
    for (i16 d = 0; d < maxd; ++d) {
      int r = i + di[d], c = j + dj[d];
      if (r >= 0 && r < M && c >= 0 && c < N && t[r][c] != 0 && t[r][c] == e[p][s]) return 0;
    }
  return 1;
}

void input2(const char* path) {
  In f;
  open(f, path);
  input2(f);
  close(f);
}

void input2(In& f) {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) read(f, t[i][j]);
}

bool show(const char* path) {
  std::FILE* f = create(path);
  if (f) {
    for (i16 i = 0; i < M; ++i) {
      for (i16 j = 0; j < N; ++j) {
        put(f, t[i][j]);
        put(f, " ");
      }
      endl(f);
    }
    bool written = !std::ferror(f);
    if (std::fclose(f) == 0 && written) return true;
  }
  put(out, path);
  put(out, " cannot be written");
  endl(out);
  return false;
}

Refusal read_options(int argc, char** argv, Paths& paths) {
  const std::vector<Option> options = {path("--in", paths.instance), path("--out", paths.seating)};
  // Any number of other arguments, ignored; "-" alone is an unknown option.
  CommandLine line = read_command_line(argc, argv, options, {SIZE_MAX, false, true});
  paths.named = !line.given.empty();
  return line.refusal;
}
