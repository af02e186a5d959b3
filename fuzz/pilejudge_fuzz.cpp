// pilejudge's whole run on an arbitrary problem file and answer file (the
// input split at a line "=="; without it the answer file is missing).  The
// output must be the program's echo followed by one of its verdicts, and the
// verdict must be the one a replay of this file's own gives for the amounts
// echoed and the moves the run read.
#include "pilejudge.h"

#include <cstring>
#include <regex>
#include <string>

#include "harness.h"

namespace {

// The judge's state: zeroed before each run; the checks read n, x and y after it.
using pilejudge::a, pilejudge::i, pilejudge::max, pilejudge::n, pilejudge::x, pilejudge::y;
using pilejudge::i16, pilejudge::i32;

std::string number(long long v) { return std::to_string(v); }

// The verdict after the "prep=" line for the starting amounts start and the
// first count moves of x, y, as the run read them.
std::string verdict(const long long (&start)[4], int count) {
  i32 pile[4] = {0, static_cast<i32>(start[1]), static_cast<i32>(start[2]), static_cast<i32>(start[3])};
  for (int k = 0; k < count; ++k) {
    int p = x[k], q = y[k];
    if (p < 1 || p > 3 || q < 1 || q > 3) return "not in the range\r\n";
    if (p == q) return "move: " + number(k + 1) + " not possible to do\r\n";
    std::uint32_t rest = static_cast<std::uint32_t>(pile[p]) - static_cast<std::uint32_t>(pile[q]);
    if (rest >> 31) return "move " + number(k + 1) + " is not possible to do\r\n";
    pile[p] = static_cast<i32>(rest);
    if (rest == 0 && k < count - 1) return "move " + number(k + 1) + " is too early finishing\r\n";
    pile[q] = static_cast<i32>(2u * static_cast<std::uint32_t>(pile[q]));
  }
  return "O.K.!\r\n";
}

// The score as the formula gives it, with the triple of the reference count
// either in full width or wrapped to 16 bits: how that triple is taken is
// the program's choice.
bool score_fits(long long score, int reference, int count) {
  if (score < 0 || score > 10) return false;
  if (count <= reference) return score == 10;
  auto formula = [&](long long triple) {
    if (triple < count) return 0ll;
    return static_cast<long long>((reference * 15.0f - count * 5.0f) / reference);
  };
  return score == formula(3ll * reference) || score == formula(static_cast<i16>(3 * reference));
}

void check(const std::string& output, bool answer_exists) {
  // Never destroyed: the fuzzer exits from anywhere.
  static const std::regex& echo =
      *new std::regex(R"(problem\r\n(-?\d+) (-?\d+) (-?\d+) (-?\d+)\r\nanswer\r\n([\s\S]*))");
  static const std::regex& prep = *new std::regex(R"(prep=(-?\d+) n=(-?\d+)\r\n([\s\S]*))");
  static const std::regex& result = *new std::regex(R"(O\.K\.!\r\nresult = (-?\d+)\r\n)");
  std::smatch m, p, r;
  expect(std::regex_match(output, m, echo), "no echo of the files", output);
  if (!answer_exists) {
    expect(m[5] == "answer does not exist\r\n", "a missing answer is not named", output);
    return;
  }
  std::string tail = m[5];
  expect(std::regex_match(tail, p, prep), "no prep= line", output);
  long long start[4] = {0, std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3])};
  int reference = std::stoi(m[4]);
  expect(std::stoi(p[1]) == reference && std::stoi(p[2]) == n, "prep= line differs from the values read", output);
  std::string said = p[3];
  if (said == "answer is too short\r\n") return;
  std::string want = verdict(start, n);
  if (want != "O.K.!\r\n") {
    expect(said == want, "not the first refused move", output);
    return;
  }
  expect(std::regex_match(said, r, result) && score_fits(std::stoll(r[1]), reference, n), "not O.K. and the score",
         output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  auto [problem_file, answer_file] = split_pair(data, size);
  testkit::put_file("problem", problem_file);
  testkit::put_file("answer", answer_file);
  // A fresh process starts with all of this zero.
  std::memset(a, 0, sizeof a);
  std::memset(x, 0, sizeof x);
  std::memset(y, 0, sizeof y);
  max = n = i = 0;
  char program[] = "pilejudge", problem_path[] = "problem", answer_path[] = "answer";
  char* argv[] = {program, problem_path, answer_path, nullptr};
  check(run_program([&] { expect(pilejudge_main(3, argv) == 0, "main returned non-zero", ""); }),
        answer_file.has_value());
  return 0;
}
