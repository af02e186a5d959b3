// seatsolver's whole run on arbitrary "enemy.inp" bytes.  The output must be
// one of the program's texts; a written "enemy.out" must be the first
// admissible seating in the search order, and "not found" must mean that
// there is none, both judged by a search of this file's own on the enemy
// table the reader makes of the file.
//
// An instance without a seating can make the search try nearly every
// placement of the persons, which takes far too long on a large grid.  So the
// instance is read first and searched here with a budget of placements; only
// when that search decides within the budget, which bounds the program's
// plain search as well, is the program run on it.  Instances above max_cells
// cells are only read.
//
// Each instance the program runs on goes through the script mode too (--in,
// --out, on other names): the same text but for the instance's path, the
// same seating, and the status that tells the outcome.
#include <string>
#include <variant>
#include <vector>

#include "harness.h"
#include "seating.h"
#include "seating_kit.h"
#include "seatsolver.h"
#include "solver_limits.h"

namespace {

constexpr int max_cells = 16;
constexpr long budget = 20000;  // placements; the worst 8-cell instance takes about 10^5

// The enemy relation the search works with: a person placed beside an
// earlier-placed, lower-numbered one clashes when the higher one's completed
// row names the lower.
bool clash(const Instance& in, int p, int q) {
  int high = p > q ? p : q, low = p > q ? q : p;
  const auto& e = in.enemies;
  for (int s = 1; s <= e[high][0]; ++s)
    if (e[high][s] == low) return true;
  return false;
}

enum class Search { found, none, undecided };

// The first admissible seating, persons in increasing order, each in the
// earliest cell (row-major) from which the rest can still be seated; spends
// one unit of left per placement.
Search seat(const Instance& in, std::vector<int>& grid, int p, long& left) {
  int n = static_cast<int>(grid.size()), M = in.rows, N = in.cols;
  if (p > n) return Search::found;
  for (int c = 0; c < n; ++c) {
    if (grid[c] != 0) continue;
    int i = c / N, j = c % N;
    bool free = !(i > 0 && grid[c - N] && clash(in, p, grid[c - N])) &&
                !(i + 1 < M && grid[c + N] && clash(in, p, grid[c + N])) &&
                !(j > 0 && grid[c - 1] && clash(in, p, grid[c - 1])) &&
                !(j + 1 < N && grid[c + 1] && clash(in, p, grid[c + 1]));
    if (!free) continue;
    if (--left < 0) return Search::undecided;
    grid[c] = p;
    Search rest = seat(in, grid, p + 1, left);
    if (rest != Search::none) return rest;
    grid[c] = 0;
  }
  return Search::none;
}

// "enemy.out" as the program writes it.
std::string text(const Instance& in, const std::vector<int>& grid) {
  return testkit::grid_text(in.rows, in.cols, [&](int i, int j) { return grid[i * in.cols + j]; }, "\r\n");
}

// The script mode on the instance as "x.inp", with an earlier "x.out" that
// only a seating replaces: its text must be the default mode's output, the
// instance's path in place of "enemy.inp", and its seating the one written.
void script(const std::string& instance, const std::string& output, const std::optional<std::string>& written) {
  const std::string earlier = "earlier";
  testkit::put_file("enemy.inp", std::nullopt);
  testkit::put_file("enemy.out", std::nullopt);
  testkit::put_file("x.inp", instance);
  testkit::put_file("x.out", earlier);
  char program[] = "seatsolver", in[] = "--in=x.inp", out_option[] = "--out", out_path[] = "x.out";
  char* argv[] = {program, in, out_option, out_path, nullptr};
  int status = -1;
  std::string got = run_program([&] { status = seatsolver_main(4, argv); });
  bool refused = output.starts_with("enemy.inp");
  expect(got == (refused ? "x.inp" + output.substr(9) : output), "the script mode's text differs", got);
  expect(status == (refused ? 2 : written ? 0 : 1), "the script mode's status does not match", got);
  expect(testkit::get_file("x.out") == (written ? *written : earlier), "the script mode's seating differs", got);
  testkit::put_file("x.inp", std::nullopt);
  testkit::put_file("x.out", std::nullopt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  testkit::put_file("enemy.inp", std::string_view(reinterpret_cast<const char*>(data), size));
  testkit::put_file("enemy.out", std::nullopt);
  std::variant<Instance, Refusal> read = read_instance("enemy.inp", solver_limits);
  const Instance* in = std::get_if<Instance>(&read);
  if (!in)
    expect(testkit::is_refusal(std::get<Refusal>(read).line + "\r\n", solver_limits), "not a refusal",
           std::get<Refusal>(read).line);
  else if (in->rows > 0 && in->cols > 0 && cells(*in) > max_cells)
    return 0;
  // The answer for the table just read, and the seating when there is one.
  std::vector<int> grid;
  Search want;
  if (!in) {
    want = Search::undecided;  // refused: nothing to search
  } else if (cells(*in) <= 0) {
    want = Search::found;  // complete before anyone is seated
  } else if (in->rows > 0 && in->cols > 0) {
    grid.resize(static_cast<std::size_t>(cells(*in)));
    long left = budget;
    want = seat(*in, grid, 1, left);
    if (want == Search::undecided) return 0;
  } else {
    want = Search::none;  // persons to seat, but both sides negative: no cells
  }
  std::string seating = want == Search::found ? text(*in, grid) : "";

  char program[] = "seatsolver";
  char* argv[] = {program, nullptr};
  std::string output = run_program([&] { expect(seatsolver_main(1, argv) == 0, "main returned non-zero", ""); });
  std::optional<std::string> written = testkit::get_file("enemy.out");
  script(std::string(reinterpret_cast<const char*>(data), size), output, written);
  if (testkit::is_refusal(output, solver_limits)) {
    expect(want == Search::undecided && !written, "refused an instance it read, or wrote enemy.out", output);
    return 0;
  }
  expect(output.empty() || output == "not found\r\n", "not one of the texts", output);
  if (want == Search::found)
    expect(output.empty() && written == seating, "did not write the first seating",
           output + (written ? *written : ""));
  else
    expect(want == Search::none && output == "not found\r\n" && !written, "did not say not found", output);
  return 0;
}
