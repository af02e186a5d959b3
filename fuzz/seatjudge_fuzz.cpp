// seatjudge's whole run on an arbitrary "enemy.inp" and "enemy.out" (the
// input split at a line "=="; without it "enemy.out" is missing).  The
// verdict must be one of the program's texts, and it must be the right one
// for the instance and grid the run loaded: the model's M, N, e and t are
// checked after the run against the verdict.
#include <regex>
#include <string>

#include "harness.h"
#include "judge_limits.h"
#include "seating.h"
#include "seating_kit.h"
#include "seatjudge.h"

namespace {

// e[p] names q, as the judge reads it: q among p's first e[p][0] slots.
bool lists(int p, int q) {
  for (int s = 1; s <= e[p][0]; ++s)
    if (e[p][s] == q) return true;
  return false;
}

bool in_range(int i, int j) { return t[i][j] >= 1 && t[i][j] <= cells(); }

bool clashes(int i, int j) {
  const int di4[] = {1, 0, -1, 0}, dj4[] = {0, 1, 0, -1};
  for (int d = 0; d < 4; ++d) {
    int r = i + di4[d], c = j + dj4[d];
    if (r >= 0 && r < M && c >= 0 && c < N && t[r][c] != 0 && lists(t[i][j], t[r][c])) return true;
  }
  return false;
}

// The first cell, row-major, where bad holds; -1 when none.
template <class Bad>
int first_cell(Bad bad) {
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < N; ++j)
      if (bad(i, j)) return i * N + j;
  return -1;
}

int seated(int k) {
  int n = 0;
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < N; ++j) n += t[i][j] == k;
  return n;
}

// The smallest person not seated exactly once, 0 when all are.
int first_unmet() {
  for (int k = 1; k <= cells() && M > 0 && N > 0; ++k)
    if (seated(k) != 1) return k;
  return 0;
}

void judge(const std::string& output) {
  // Never destroyed: the fuzzer exits from anywhere.
  static const std::regex& cell = *new std::regex(R"((\d+),(\d+) (not in a range|is not correct)\r\n)");
  static const std::regex& unmet = *new std::regex(R"((\d+) is not met just once)");
  std::smatch m;
  // Only looked at once the grid is known to be within the limits.
  auto range_fault = [] { return first_cell([](int i, int j) { return !in_range(i, j); }); };
  if (output == "O.K.!\r\n") {
    expect(range_fault() < 0 && first_unmet() == 0 && first_cell(clashes) < 0, "O.K. for a faulty seating", output);
  } else if (std::regex_match(output, m, cell)) {
    int i = std::stoi(m[1]), j = std::stoi(m[2]);
    expect(i < M && j < N, "cell outside the grid", output);
    if (m[3] == "not in a range")
      expect(range_fault() == i * N + j, "not the first cell out of range", output);
    else
      expect(range_fault() < 0 && first_unmet() == 0 && first_cell(clashes) == i * N + j,
             "not the first cell beside an enemy", output);
  } else if (std::regex_match(output, m, unmet)) {
    expect(range_fault() < 0 && first_unmet() == std::stoi(m[1]), "not the smallest unmet person", output);
  } else {
    expect(testkit::is_refusal(output, judge_limits), "not a verdict", output);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  auto [instance, grid] = split_pair(data, size);
  testkit::put_file("enemy.inp", instance);
  testkit::put_file("enemy.out", grid);
  testkit::reset_model();  // as a fresh process finds it
  char program[] = "seatjudge";
  char* argv[] = {program, nullptr};
  judge(run_program([&] { expect(seatjudge_main(1, argv) == 0, "main returned non-zero", ""); }));
  return 0;
}
