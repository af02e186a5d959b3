#include "seating.h"

#include <cassert>
#include <cstring>
#include <string>

#include "cli.h"
#include "textio.h"

const i16 di[maxd] = {1, 0, -1, 0};
const i16 dj[maxd] = {0, 1, 0, -1};

i16 cells(const Instance& instance) { return static_cast<i16>(instance.rows * instance.cols); }

namespace {

std::string refusal_piece(const char* text) { return text; }
std::string refusal_piece(int number) { return std::to_string(number); }

// The refusal that names path and then the parts, text and numbers.
template <class... Part>
Refusal refusal(const char* path, Part... parts) {
  Refusal r{path};
  ((r.line += refusal_piece(parts)), ...);
  return r;
}

}  // namespace

std::variant<Instance, Refusal> read_instance(const char* path, Limits limits) {
  In f;
  open(f, path);  // a path that cannot be opened reads as an empty file: "cannot be read"
  return read_instance(f, path, limits);
}

std::variant<Instance, Refusal> read_instance(In& f, const char* path, Limits limits) {
  assert(fits_model(limits));  // so that whatever passes the checks below fits the Instance
  Instance in;
  auto& e = in.enemies;
  if (!read(f, in.rows) || !read(f, in.cols)) return refusal(path, " cannot be read");
  if (in.rows > limits.rows) return refusal(path, ": ", in.rows, " rows, at most ", limits.rows);
  if (in.cols > limits.cols) return refusal(path, ": ", in.cols, " columns, at most ", limits.cols);
  i16 n = cells(in);
  if (n > cells(limits)) return refusal(path, ": ", n, " cells, at most ", cells(limits));
  i16 kn = 0, i = 0, c = 0;
  read(f, kn);
  for (i16 r = 0; r < kn; ++r) {
    // After a failed read i and c keep the last values, already checked.
    read(f, i);
    read(f, c);
    if (i < 0) return refusal(path, ": person ", i, ", at least 0");
    if (i > cells(limits)) return refusal(path, ": person ", i, ", at most ", cells(limits));
    if (c < 0) return refusal(path, ": person ", i, " lists ", c, " enemies, at least 0");
    if (c > limits.enemies) return refusal(path, ": person ", i, " lists ", c, " enemies, at most ", limits.enemies);
    e[i][0] = c;
    for (i16 s = 1; s <= c; ++s) read(f, e[i][s]);
  }
  Overfull overfull = complete(in, limits);
  if (overfull.person != 0)
    return refusal(path, ": person ", overfull.person, " has ", overfull.enemies, " enemies, at most ", limits.enemies);
  return in;
}

Overfull complete(Instance& instance, Limits limits) {
  auto& e = instance.enemies;
  i16 n = cells(instance);
  // k counts on past the limit, but no slot beyond it is written: such a
  // row stops the completion once its count is known.
  for (i16 p = 1; p <= n; ++p) {
    i16 k = e[p][0];
    for (i16 q = 1; q < p; ++q)
      for (i16 s = 1; s <= e[q][0]; ++s)
        if (e[q][s] == p && ++k <= limits.enemies) e[p][k] = q;
    if (k > limits.enemies) return {p, k};
    e[p][0] = k;
  }
  return {0, 0};
}

bool no_enemy_beside(const Instance& instance, const Grid& grid, i16 p, i16 i, i16 j) {
  const i16* list = instance.enemies[p];
  for (i16 s = 1; s <= list[0]; ++s)
    for (i16 d = 0; d < maxd; ++d) {
      int r = i + di[d], c = j + dj[d];
      if (r >= 0 && r < instance.rows && c >= 0 && c < instance.cols && grid[r][c] != 0 && grid[r][c] == list[s])
        return false;
    }
  return true;
}

SeatingRead read_seating(In& f, const Instance& instance) {
  SeatingRead got{};
  for (i16 i = 0; i < instance.rows; ++i)
    for (i16 j = 0; j < instance.cols; ++j) got.read += read(f, got.grid[i][j]);
  got.all_read = !f.failed;
  return got;
}

SeatingRead read_seating(const char* path, const Instance& instance) {
  In f;
  open(f, path);
  SeatingRead got = read_seating(f, instance);
  close(f);
  return got;
}

std::string seating_text(const Instance& instance, const Grid& grid) {
  std::string text;
  for (i16 i = 0; i < instance.rows; ++i) {
    for (i16 j = 0; j < instance.cols; ++j) {
      text += std::to_string(grid[i][j]);
      text += ' ';
    }
    text += '\n';
  }
  return text;
}

bool write_seating(const char* path, const Instance& instance, const Grid& grid) {
  return write_file(path, seating_text(instance, grid).c_str());
}

CommandRefusal read_options(int argc, char** argv, Paths& paths) {
  const std::vector<Option> options = {path("--in", paths.instance), path("--out", paths.seating)};
  // Any number of other arguments, ignored; "-" alone is an unknown option.
  CommandLine line = read_command_line(argc, argv, options, {SIZE_MAX, false, true});
  paths.named = !line.given.empty();
  return line.refusal;
}
