// pilejudge's whole run on an arbitrary problem file and answer file (the
// input split at a line "=="; without it the answer file is missing).  The
// output must be the program's echo followed by one of its verdicts, and the
// verdict must be the one a replay of this file's own gives for the amounts
// echoed and the moves the judge's reader reads from the answer.
//
// With --status the text is the same and the exit status tells the verdict.
// Then the checker modes' judge on the same files, with a jury answer after
// a second line "==" (without one the answer is its own jury): its verdict
// must be the one the default mode's runs on the jury answer and on the
// answer give (the problem file of three amounts taking the jury's count as
// its reference), and it writes nothing to standard output.
#include "pilejudge.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using pilejudge::i16, pilejudge::i32;

std::string number(long long v) { return std::to_string(v); }

// The answer file at path as the judge reads it: the checks replay its moves
// on their own.
pilejudge::Answer answer_read(const char* path) {
  In file;
  open(file, path);
  return pilejudge::read_answer(file);
}

// The verdict after the "prep=" line for the starting amounts start and the
// moves as the run read them.
std::string verdict(const long long (&start)[4], const std::vector<pilejudge::Move>& moves) {
  i32 pile[4] = {0, static_cast<i32>(start[1]), static_cast<i32>(start[2]), static_cast<i32>(start[3])};
  int count = static_cast<int>(moves.size());
  for (int k = 0; k < count; ++k) {
    int p = moves[k].source, q = moves[k].target;
    if (p < 1 || p > 3 || q < 1 || q > 3) return "not in the range\r\n";
    if (p == q) return "move: " + number(k + 1) + " not possible to do\r\n";
    std::uint32_t rest = static_cast<std::uint32_t>(pile[p]) - static_cast<std::uint32_t>(pile[q]);
    if (rest >> 31) return "move " + number(k + 1) + " is not possible to do\r\n";
    pile[p] = static_cast<i32>(rest);
    if (rest == 0 && k < count - 1) return "move " + number(k + 1) + " is too early finishing\r\n";
    pile[q] = static_cast<i32>(2u * static_cast<std::uint32_t>(pile[q]));
  }
  if (pile[1] != 0 && pile[2] != 0 && pile[3] != 0) return "no pile is empty\r\n";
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
  const pilejudge::Answer answer = answer_read("answer");
  int n = answer.count;
  expect(std::stoi(p[1]) == reference && std::stoi(p[2]) == n, "prep= line differs from the values read", output);
  expect(answer.too_short || answer.moves.size() == static_cast<std::size_t>(std::max(n, 0)),
         "a whole answer does not hold its count of moves", output);
  std::string said = p[3];
  expect((said == "answer is too short\r\n") == answer.too_short, "not too short as read", output);
  if (answer.too_short) return;
  std::string want = verdict(start, answer.moves);
  if (want.compare(0, 5, "O.K.!") != 0) {
    expect(said == want, "not the first refused move", output);
    return;
  }
  expect(std::regex_match(said, r, result) && score_fits(std::stoll(r[1]), reference, n), "not O.K. and the score",
         output);
}

// The default mode's run on the problem file and the answer at path: the
// prep= line's count and the verdict after it, as one line (a solved
// answer's two lines joined by a space).  False when the run did not get
// that far.
bool judged_by_default(const char* problem, const char* path, int& count, std::string& verdict) {
  static const std::regex& tail = *new std::regex(R"([\s\S]*\r\nprep=-?\d+ n=(-?\d+)\r\n([\s\S]*)\r\n)");
  char program[] = "pilejudge";
  char* argv[] = {program, const_cast<char*>(problem), const_cast<char*>(path), nullptr};
  std::string output = run_program([&] { pilejudge_main(3, argv); });
  std::smatch m;
  if (!std::regex_match(output, m, tail)) {
    verdict = output.substr(output.rfind("\r\n", output.size() - 3) + 2);
    verdict.resize(verdict.size() - 2);
    return false;
  }
  count = std::stoi(m[1]);
  verdict = std::regex_replace(std::string(m[2]), std::regex("\r\n"), " ");
  return true;
}

bool starts(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The checker's verdict on the files against what the default mode says: on
// the jury answer, and on the answer with the problem file that holds the
// reference count the check takes (the jury's count for three amounts).
void check_checker(const char* jury_path) {
  using checker::Outcome;
  In problem_file;
  open(problem_file, "problem");
  i32 amounts[3] = {};
  i16 reference = 0;
  int numbers = 0;
  for (i32& amount : amounts) numbers += read(problem_file, amount);
  numbers += read(problem_file, reference);
  // Three numbers and then the end of the data, or four and then only white space.
  bool well_formed = numbers == 4 ? look(problem_file) < 0 : numbers == 3 && refused_word(problem_file).empty();
  close(problem_file);

  In contestant;
  open(contestant, "answer");
  checker::Files files{"problem", jury_path, contestant};
  checker::Verdict v{Outcome::accepted, 0, ""};
  std::string written = run_program([&] { v = pilejudge::check(files); });
  std::string said = v.message;
  expect(written.empty(), "the checker wrote to standard output", written);
  expect(v.points >= 0 && v.points <= 10, "points outside 0..10", said);
  if (!well_formed) {
    expect(v.outcome == Outcome::failure && starts(said, "the test input: expected 3 or 4 numbers, read "),
           "a test input of neither three nor four numbers is not a judge failure", said);
    return;
  }
  int jury_count = 0, count = 0;
  std::string jury_verdict, verdict;
  if (!judged_by_default("problem", jury_path, jury_count, jury_verdict) || jury_verdict.compare(0, 5, "O.K.!") != 0) {
    bool short_jury = jury_verdict == std::string(jury_path) + " is too short";
    bool no_jury = jury_verdict == std::string(jury_path) + " does not exist";
    expect(v.outcome == Outcome::failure && (no_jury      ? said == "the jury answer cannot be read"
                                             : short_jury ? starts(said, "the jury answer: expected ")
                                                          : said == "the jury answer: " + jury_verdict),
           "a jury answer that does not solve is not a judge failure with its verdict", said);
    return;
  }
  if (numbers == 3) reference = static_cast<i16>(std::max(jury_count, 0));
  std::string problem_with_reference = std::to_string(amounts[0]) + " " + std::to_string(amounts[1]) + " " +
                                       std::to_string(amounts[2]) + " " + std::to_string(reference);
  testkit::put_file("reference", problem_with_reference);
  judged_by_default("reference", "answer", count, verdict);  // the answer exists: it is the jury's or comes before it
  if (verdict == "answer is too short") {
    expect(v.outcome == Outcome::presentation && starts(said, "the contestant's output: expected "),
           "a short answer is not a presentation error", said);
    return;
  }
  if (verdict.compare(0, 5, "O.K.!") != 0) {
    expect(v.outcome == Outcome::wrong && v.points == 0 && said == verdict, "a fault is not a wrong answer", said);
    return;
  }
  if (std::max(count, 0) < std::max(jury_count, 0)) {
    expect(v.outcome == Outcome::failure, "an answer shorter than the jury's is not a judge failure", said);
    return;
  }
  int score = std::stoi(verdict.substr(verdict.rfind(' ') + 1));
  Outcome want = score == 10 ? Outcome::accepted : Outcome::partial;
  std::string message = score > 0 ? verdict : "valid but worth 0 of 10";
  expect(v.outcome == want && v.points == score && said == message, "not the verdict of the score", said);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  auto [problem_file, answer_part] = split_pair(data, size);
  std::optional<std::string_view> answer_file = answer_part, jury_file;
  if (answer_part) {
    auto [answer, jury] = split_pair(reinterpret_cast<const std::uint8_t*>(answer_part->data()), answer_part->size());
    answer_file = answer;
    jury_file = jury;
  }
  testkit::put_file("problem", problem_file);
  testkit::put_file("answer", answer_file);
  testkit::put_file("jury", jury_file);
  char program[] = "pilejudge", problem_path[] = "problem", answer_path[] = "answer";
  char* argv[] = {program, problem_path, answer_path, nullptr};
  std::string output = run_program([&] { expect(pilejudge_main(3, argv) == 0, "main returned non-zero", ""); });
  check(output, answer_file.has_value());

  // --status: the same text, and the status of its verdict.
  char status_option[] = "--status";
  char* status_argv[] = {program, status_option, problem_path, answer_path, nullptr};
  int status = -1;
  expect(run_program([&] { status = pilejudge_main(4, status_argv); }) == output, "--status changed the text", output);
  int want = output.find("\r\nresult = ") != std::string::npos ? 0 : !answer_file ? 2 : 1;
  expect(status == want, "--status does not tell the verdict", output);

  check_checker(jury_file ? "jury" : "answer");
  return 0;
}
