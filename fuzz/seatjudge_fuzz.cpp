// seatjudge's whole run on an arbitrary "enemy.inp" and "enemy.out" (the
// input split at a line "=="; without it "enemy.out" is missing).  The
// verdict must be one of the program's texts, and it must be the right one
// for the instance and grid the files hold as the reader reads them,
// checked here by this file's own walk over them.
//
// The same files under other names then go through the script mode (--in,
// --out), whose text must be the verdict with the instance's path in place
// of "enemy.inp" and whose status must match it, and through the checker's
// check, with the grid as the contestant's output and as the jury's answer
// or with a jury answer of none.
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "harness.h"
#include "judge_limits.h"
#include "seating.h"
#include "seating_kit.h"
#include "seatjudge.h"
#include "textio.h"

namespace {

// The files as the judge reads them.
struct Model {
  Instance in;  // "enemy.inp"
  Grid t;       // "enemy.out"
};

// e[p] names q, as the judge reads it: q among p's first e[p][0] slots.
bool lists(const Model& m, int p, int q) {
  const auto& e = m.in.enemies;
  for (int s = 1; s <= e[p][0]; ++s)
    if (e[p][s] == q) return true;
  return false;
}

bool in_range(const Model& m, int i, int j) { return m.t[i][j] >= 1 && m.t[i][j] <= cells(m.in); }

bool clashes(const Model& m, int i, int j) {
  const int di4[] = {1, 0, -1, 0}, dj4[] = {0, 1, 0, -1};
  for (int d = 0; d < 4; ++d) {
    int r = i + di4[d], c = j + dj4[d];
    if (r >= 0 && r < m.in.rows && c >= 0 && c < m.in.cols && m.t[r][c] != 0 && lists(m, m.t[i][j], m.t[r][c]))
      return true;
  }
  return false;
}

// The first cell, row-major, where bad holds; -1 when none.
template <class Bad>
int first_cell(const Model& m, Bad bad) {
  for (int i = 0; i < m.in.rows; ++i)
    for (int j = 0; j < m.in.cols; ++j)
      if (bad(m, i, j)) return i * m.in.cols + j;
  return -1;
}

int seated(const Model& m, int k) {
  int n = 0;
  for (int i = 0; i < m.in.rows; ++i)
    for (int j = 0; j < m.in.cols; ++j) n += m.t[i][j] == k;
  return n;
}

// The smallest person not seated exactly once, 0 when all are.
int first_unmet(const Model& m) {
  for (int k = 1; k <= cells(m.in) && m.in.rows > 0 && m.in.cols > 0; ++k)
    if (seated(m, k) != 1) return k;
  return 0;
}

// The verdict against the files, read here as the judge reads them.
void judge(const std::string& output) {
  // Never destroyed: the fuzzer exits from anywhere.
  static const std::regex& cell = *new std::regex(R"((\d+),(\d+) (not in a range|is not correct)\r\n)");
  static const std::regex& unmet = *new std::regex(R"((\d+) is not met just once)");
  std::variant<Instance, Refusal> read = read_instance("enemy.inp", judge_limits);
  if (std::holds_alternative<Refusal>(read)) {
    expect(output == std::get<Refusal>(read).line + "\r\n", "not the refusal", output);
    expect(testkit::is_refusal(output, judge_limits), "not a verdict", output);
    return;
  }
  Model m{std::get<Instance>(read), Grid{}};
  m.t = read_seating("enemy.out", m.in).grid;
  const int cols = m.in.cols;
  std::smatch match;
  // Only looked at once the grid is known to be within the limits.
  auto range_fault = [&] { return first_cell(m, [](const Model& model, int i, int j) { return !in_range(model, i, j); }); };
  if (output == "O.K.!\r\n") {
    expect(range_fault() < 0 && first_unmet(m) == 0 && first_cell(m, clashes) < 0, "O.K. for a faulty seating", output);
  } else if (std::regex_match(output, match, cell)) {
    int i = std::stoi(match[1]), j = std::stoi(match[2]);
    expect(i < m.in.rows && j < cols, "cell outside the grid", output);
    if (match[3] == "not in a range")
      expect(range_fault() == i * cols + j, "not the first cell out of range", output);
    else
      expect(range_fault() < 0 && first_unmet(m) == 0 && first_cell(m, clashes) == i * cols + j,
             "not the first cell beside an enemy", output);
  } else if (std::regex_match(output, match, unmet)) {
    expect(range_fault() < 0 && first_unmet(m) == std::stoi(match[1]), "not the smallest unmet person", output);
  } else {
    expect(false, "not a verdict", output);
  }
}

// A seating file by its words, as the checker modes take them: CR dropped,
// the data cut at byte 26, split at white space.
std::vector<std::string> words_of(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == 26) break;
    if (c != '\r') text += c;
  }
  std::istringstream words(text);
  std::vector<std::string> all;
  for (std::string w; words >> w;) all.push_back(w);
  return all;
}

// Whether the words say there is no seating: none at all, or "not found"
// first (what follows is the protocols' to judge).
bool says_none(const std::vector<std::string>& words) {
  return words.empty() || (words.size() >= 2 && words[0] == "not" && words[1] == "found");
}

// Whether a number can begin at the first word.
bool number_first(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  char c = words[0][0];
  return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// The verdict's first line, without its line end.
std::string first_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// The legacy verdict with "enemy.inp" at its start (a refusal) naming path.
std::string renamed(const std::string& verdict, const std::string& path) {
  return verdict.starts_with("enemy.inp") ? path + verdict.substr(9) : verdict;
}

// The script mode on the files as "x.inp" and "x.out".
void script(const std::string& verdict, bool refused) {
  char program[] = "seatjudge", in[] = "--in", in_path[] = "x.inp", out_option[] = "--out=x.out";
  char* argv[] = {program, in, in_path, out_option, nullptr};
  int status = -1;
  std::string output = run_program([&] { status = seatjudge_main(4, argv); });
  expect(output == renamed(verdict, "x.inp"), "the script mode's text differs", output);
  int want = refused ? 2 : verdict == "O.K.!\r\n" ? 0 : 1;
  expect(status == want, "the script mode's status does not match the verdict", output);
}

// The check with the grid as the contestant's output and answer as the
// jury's (the same file, or none.out, empty), against the verdict of the
// default mode.
void judge_as_checker(const std::string& verdict, bool refused, const std::vector<std::string>& words,
                      const char* answer) {
  using checker::Outcome;
  In contestant;
  open(contestant, "x.out");
  checker::Verdict got = seatjudge::check({"x.inp", answer, contestant});
  expect(got.points == (got.outcome == Outcome::accepted ? 1 : 0), "points not as the outcome", got.message);
  std::string line = first_line(verdict);
  auto expect_verdict = [&](Outcome outcome, const std::string& message, bool whole) {
    expect(got.outcome == outcome, "the check's outcome does not match the verdict", got.message);
    bool same = whole ? got.message == message : got.message.compare(0, message.size(), message) == 0;
    expect(same, "the check's message is not the one for the verdict", got.message);
  };
  if (refused) return expect_verdict(Outcome::failure, "the test input" + line.substr(9), true);
  bool jury_none = std::string(answer) == "none.out";
  if (says_none(words)) {
    if (!jury_none && words.size() > 2) return expect_verdict(Outcome::failure, "the jury answer: not found and then ", false);
    return expect_verdict(Outcome::accepted, "not found, as the jury answer says", true);
  }
  std::variant<Instance, Refusal> read = read_instance("x.inp", judge_limits);
  bool readable = number_first(words) && read_seating("x.out", std::get<Instance>(read)).all_read;
  bool ok = verdict == "O.K.!\r\n";
  if (!jury_none) {
    if (!readable) return expect_verdict(Outcome::failure, "the jury answer: expected ", false);
    if (!ok) return expect_verdict(Outcome::failure, "the jury answer: " + line, true);
    return expect_verdict(Outcome::accepted, line, true);
  }
  if (!readable) return expect_verdict(Outcome::presentation, "the contestant's output: expected ", false);
  if (!ok) return expect_verdict(Outcome::wrong, line, true);
  expect_verdict(Outcome::failure, line + ", but the jury answer has no seating", true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  auto [instance, grid] = split_pair(data, size);
  testkit::put_file("enemy.inp", instance);
  testkit::put_file("enemy.out", grid);
  char program[] = "seatjudge";
  char* argv[] = {program, nullptr};
  std::string verdict = run_program([&] { expect(seatjudge_main(1, argv) == 0, "main returned non-zero", ""); });
  judge(verdict);

  bool refused = testkit::is_refusal(verdict, judge_limits);
  testkit::put_file("enemy.inp", std::nullopt);
  testkit::put_file("enemy.out", std::nullopt);
  testkit::put_file("x.inp", instance);
  testkit::put_file("x.out", grid);
  script(verdict, refused);
  if (grid) {
    testkit::put_file("none.out", "");
    std::vector<std::string> words = words_of(*grid);
    judge_as_checker(verdict, refused, words, "x.out");
    judge_as_checker(verdict, refused, words, "none.out");
  }
  return 0;
}
