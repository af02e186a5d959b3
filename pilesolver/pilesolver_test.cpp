#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "blackbox.h"

namespace {

struct Case {
  const char* name;
  Files files;                    // the directory's content; no entry means no such file
  std::vector<std::string> args;  // the command line after the program
  std::string out;                // standard output, byte for byte
  std::string err;                // standard error
  int status;                     // exit status
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string usage = "usage: pilesolver [--budget SECONDS] [--nodes N] [--reference] [--answer FILE] PROBLEM\r\n";
const std::string example = "3 5 8\r\n3\r\n";
// (3, 5, 8): 3 -> 1 gives (6, 5, 5), then 2 -> 3 empties pile 2.
const std::string example_answer = "2\r\n3 1\r\n2 3\r\n";
const std::string example_shortest = "shortest: 2 moves\r\n";

Case solved(const char* name, const std::string& problem, const std::string& out, const std::string& err) {
  return {name, {{"p", problem}}, {"p"}, out, err, 0};
}

Case refused(const char* name, Files files, std::vector<std::string> args, const std::string& err) {
  return {name, std::move(files), std::move(args), "", err, 2};
}

class Runs : public testing::TestWithParam<Case> {};

TEST_P(Runs, WritesTheAnswerOrRefuses) {
  const Case& c = GetParam();
  Result r = run(PILESOLVER, c.args, c.files);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.in_read, 0);
  Files left;  // the program writes no file
  for (const auto& [name, bytes] : c.files)
    if (!name.ends_with('/') && name.find('/') == std::string::npos) left[name] = bytes;
  EXPECT_EQ(r.files, left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Runs,
    testing::Values(
        solved("example", example, example_answer, example_shortest),
        Case{"reference", {{"p", example}}, {"--reference", "p"}, "3 5 8\r\n2\r\n", example_shortest, 0},
        Case{"reference_after_the_path", {{"p", example}}, {"p", "--reference"}, "3 5 8\r\n2\r\n", example_shortest, 0},
        solved("number_tokens_as_the_judge_reads_them", "0x3\n05 +8 x", example_answer, example_shortest),
        solved("text_mode", "3\r\n5\x1a 8", "0\r\n", "shortest: 0 moves\r\n"),
        solved("one_move", "7 2 7 0", "1\r\n1 3\r\n", "shortest: 1 move\r\n"),
        solved("a_pile_empty", "0 4 5 9", "0\r\n", "shortest: 0 moves\r\n"),
        solved("reference_missing", "3 5 8", example_answer, example_shortest),
        // as in the judge, values that cannot be read are 0
        solved("problem_empty", "", "0\r\n", "shortest: 0 moves\r\n"),
        solved("problem_number_then_letters", "12abc 4 5", "0\r\n", "shortest: 0 moves\r\n"),
        solved("largest_total", "2147483647 0 0", "0\r\n", "shortest: 0 moves\r\n"),
        Case{"reference_of_an_empty_pile", {{"p", "5 0 5 7"}}, {"--reference", "p"}, "5 0 5\r\n0\r\n",
             "shortest: 0 moves\r\n", 0},
        // no time at all: the construction, and only the bound the start shows
        Case{"budget_zero", {{"p", example}}, {"--budget", "0", "p"}, "3\r\n2 1\r\n1 2\r\n1 2\r\n",
             "3 moves; none shorter than 2 exists\r\n", 0},
        Case{"budget_with_equals", {{"p", example}}, {"--budget=0.5", "p"}, example_answer, example_shortest, 0},
        Case{"path_after_double_dash", {{"-p", example}}, {"--", "-p"}, example_answer, example_shortest, 0},
        Case{"nodes", {{"p", example}}, {"--nodes", "1000", "p"}, example_answer, example_shortest, 0},
        // no nodes at all: as with no time
        Case{"nodes_zero", {{"p", example}}, {"--nodes=0", "p"}, "3\r\n2 1\r\n1 2\r\n1 2\r\n",
             "3 moves; none shorter than 2 exists\r\n", 0},
        Case{"nodes_and_budget", {{"p", example}}, {"--budget", "0", "--nodes", "1000", "p"}, "3\r\n2 1\r\n1 2\r\n1 2\r\n",
             "3 moves; none shorter than 2 exists\r\n", 0},

        // bad problem files: a message, status 2, nothing on standard output
        refused("missing", {}, {"p"}, "pilesolver: p cannot be read\r\n"),
        refused("directory", {{"p/", ""}}, {"p"}, "pilesolver: p cannot be read\r\n"),
        refused("negative_amount", {{"p", "3 -5 8 1"}}, {"p"}, "pilesolver: p: pile 2 holds -5, less than 0\r\n"),
        refused("negative_by_wrap_around", {{"p", "2147483648 1 1"}}, {"p"},
                "pilesolver: p: pile 1 holds -2147483648, less than 0\r\n"),
        refused("total_beyond_32_bits", {{"p", "2147483647 1 0"}}, {"p"},
                "pilesolver: p: the amounts add up to 2147483648, more than 2147483647\r\n"),
        refused("total_far_beyond", {{"p", "2147483647 2147483647 2147483647"}}, {"--reference", "p"},
                "pilesolver: p: the amounts add up to 6442450941, more than 2147483647\r\n"),

        // command line
        refused("no_arguments", {}, {}, usage),
        refused("two_problems", {{"p", example}, {"q", example}}, {"p", "q"}, usage),
        refused("unknown_option", {{"p", example}}, {"--fast", "p"}, usage),
        refused("unknown_short_option", {{"p", example}}, {"-r", "p"}, usage),
        refused("budget_without_value", {{"p", example}}, {"p", "--budget"},
                "pilesolver: --budget needs a number of seconds\r\n"),
        refused("budget_not_a_number", {{"p", example}}, {"--budget", "1s", "p"},
                "pilesolver: --budget 1s: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_negative", {{"p", example}}, {"--budget=-1", "p"},
                "pilesolver: --budget -1: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_empty", {{"p", example}}, {"--budget=", "p"},
                "pilesolver: --budget : not a number of seconds from 0 to 1000000\r\n"),
        // only plain decimal numbers: what strtod would also take is refused
        refused("budget_hexadecimal", {{"p", example}}, {"--budget", "0x10", "p"},
                "pilesolver: --budget 0x10: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_leading_space", {{"p", example}}, {"--budget", " 1", "p"},
                "pilesolver: --budget  1: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_trailing_space", {{"p", example}}, {"--budget", "1 ", "p"},
                "pilesolver: --budget 1 : not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_plus_sign", {{"p", example}}, {"--budget=+1", "p"},
                "pilesolver: --budget +1: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_exponent", {{"p", example}}, {"--budget=1e2", "p"},
                "pilesolver: --budget 1e2: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_infinite", {{"p", example}}, {"--budget=inf", "p"},
                "pilesolver: --budget inf: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_point_without_fraction", {{"p", example}}, {"--budget=1.", "p"},
                "pilesolver: --budget 1.: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_fraction_without_units", {{"p", example}}, {"--budget=.5", "p"},
                "pilesolver: --budget .5: not a number of seconds from 0 to 1000000\r\n"),
        refused("budget_beyond_the_largest", {{"p", example}}, {"--budget=1000000.5", "p"},
                "pilesolver: --budget 1000000.5: not a number of seconds from 0 to 1000000\r\n"),
        Case{"budget_largest", {{"p", example}}, {"--budget=1000000", "p"}, example_answer, example_shortest, 0},
        Case{"budget_leading_zeros", {{"p", example}}, {"--budget", "000.50", "p"}, example_answer, example_shortest,
             0},
        refused("nodes_without_value", {{"p", example}}, {"p", "--nodes"}, "pilesolver: --nodes needs a number of states\r\n"),
        refused("nodes_not_whole", {{"p", example}}, {"--nodes", "1e5", "p"},
                "pilesolver: --nodes 1e5: not a whole number from 0 to 1000000000000000000\r\n"),
        refused("nodes_negative", {{"p", example}}, {"--nodes=-1", "p"},
                "pilesolver: --nodes -1: not a whole number from 0 to 1000000000000000000\r\n"),
        refused("nodes_beyond_the_largest", {{"p", example}}, {"--nodes", "1000000000000000001", "p"},
                "pilesolver: --nodes 1000000000000000001: not a whole number from 0 to 1000000000000000000\r\n"),
        refused("answer_without_file", {{"p", example}}, {"p", "--answer"}, "pilesolver: --answer needs a file\r\n"),
        refused("answer_empty", {{"p", example}}, {"--answer=", "p"}, "pilesolver: --answer needs a file\r\n"),
        refused("answer_to_a_bad_problem", {{"p", "3 -5 8"}}, {"--answer", "a", "p"},
                "pilesolver: p: pile 2 holds -5, less than 0\r\n"),
        // --help and --version are taken alone only (the table of every program's is in textio/)
        refused("version_beside_a_path", {{"p", example}}, {"p", "--version"}, usage),
        refused("help_beside_a_path", {{"p", example}}, {"--help", "p"}, usage),
        refused("reference_twice", {{"p", example}}, {"--reference", "p", "--reference"}, usage),
        refused("nodes_twice", {{"p", example}}, {"--nodes", "1", "--nodes=2", "p"}, usage)),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// An organiser's round: the reference from --reference, the answer from a
// plain run, and the judge accepts the answer, with full marks where the
// count is proven (both runs then agree on it).  The large problem (evenly
// spaced, about a second to decide) is not decided within its budget: its
// line gives the bound instead.
TEST(WithTheJudge, ReferenceThenAnswer) {
  struct Problem {
    std::string amounts;  // as written in the problem file
    const char* budget;   // seconds
    const char* err;      // standard error of both runs, as a pattern; group 1 the count
  };
  const char* proven = R"(shortest: (\d+) moves?\r\n)";
  for (const Problem& p : std::vector<Problem>{{"3 5 8", "1", proven},
                                               {"1 1 1", "1", proven},
                                               {"41 97 388", "1", proven},
                                               {"559517638 657826345 756135052", "0.1",
                                                R"((\d+) moves; none shorter than \d+ exists\r\n)"}}) {
    auto start = std::chrono::steady_clock::now();
    Result answer = run(PILESOLVER, {"--budget", p.budget, "problem"}, {{"problem", p.amounts + " 99"}});
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Result reference = run(PILESOLVER, {"--budget", p.budget, "--reference", "problem"}, {{"problem", p.amounts}});
    EXPECT_LT(took, std::stod(p.budget) + 0.5) << p.amounts;
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(reference.status, 0);

    std::smatch said, count, stored;
    ASSERT_TRUE(std::regex_match(answer.err, said, std::regex(p.err))) << answer.err;
    ASSERT_TRUE(std::regex_match(answer.out, count, std::regex(R"((\d+)\r\n([1-3] [1-3]\r\n)*)"))) << answer.out;
    EXPECT_EQ(count[1], said[1]);
    EXPECT_EQ(std::count(answer.out.begin(), answer.out.end(), '\n'), std::stoi(count[1]) + 1);
    ASSERT_TRUE(std::regex_match(reference.err, std::regex(p.err))) << reference.err;
    ASSERT_TRUE(std::regex_match(reference.out, stored, std::regex(p.amounts + R"(\r\n(\d+)\r\n)")))
        << reference.out;
    if (p.err == proven) {
      EXPECT_EQ(stored[1], count[1]);
    }

    Result judged = run(PILEJUDGE, {"problem", "answer"}, {{"problem", reference.out}, {"answer", answer.out}});
    std::string head = "problem\r\n" + p.amounts + " " + std::string(stored[1]) + "\r\nanswer\r\nprep=" +
                       std::string(stored[1]) + " n=" + std::string(count[1]) + "\r\nO.K.!\r\nresult = ";
    EXPECT_TRUE(judged.out.starts_with(head)) << judged.out;
    if (p.err == proven) {
      EXPECT_EQ(judged.out, head + "10\r\n");
    }
  }
}

// A reader that has gone is a failed write, not a death by signal; the
// usage and the version are output like the answer.
TEST(CommandLine, ClosedPipeEndsWithStatusOne) {
  expect_closed_pipe(PILESOLVER, {{"p", example}}, {{"p"}, {"--reference", "p"}, {"--help"}, {"-h"}, {"--version"}}, 1,
                     "pilesolver: standard output cannot be written\r\n");
}


// Evenly spaced amounts beyond 10^8, among the slowest of pilebench's
// progressions: the search takes seconds (18 million nodes to prove 37
// moves), so a budget of a few million nodes stops it unproven.
const std::string slow = "559517638 657826345 756135052\n";
const char* unproven = R"((\d+) moves; none shorter than \d+ exists\r\n)";
const char* final_line = R"((shortest: \d+ moves|\d+ moves; none shorter than \d+ exists)\r\n)";

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --answer: one search gives the reference problem on standard output and
// the answer in the file, or the answer alone; a file that cannot be
// written is status 1 with nothing on standard output.
TEST(AnswerFile, OneRunWritesTheReferenceAndTheAnswer) {
  Result both = run(PILESOLVER, {"--reference", "--answer", "answer", "problem"}, {{"problem", "41 97 388"}});
  Result plain = run(PILESOLVER, {"problem"}, {{"problem", "41 97 388"}});
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.err, "shortest: 6 moves\r\n");
  EXPECT_EQ(both.out, "41 97 388\r\n6\r\n");
  EXPECT_EQ(both.files, (Files{{"problem", "41 97 388"}, {"answer", plain.out}}));

  // Unproven within its nodes, the two still agree, and the judge gives 10.
  Result cut = run(PILESOLVER, {"--nodes", "200000", "--reference", "--answer=a", "p"}, {{"p", slow}});
  std::smatch said, stored;
  ASSERT_TRUE(std::regex_match(cut.err, said, std::regex(unproven))) << cut.err;
  ASSERT_TRUE(std::regex_match(cut.out, stored, std::regex(R"(559517638 657826345 756135052\r\n(\d+)\r\n)"))) << cut.out;
  EXPECT_EQ(stored[1], said[1]);
  EXPECT_TRUE(cut.files["a"].starts_with(std::string(said[1]) + "\r\n"));
  Result judged = run(PILEJUDGE, {"p", "a"}, {{"p", cut.out}, {"a", cut.files["a"]}});
  EXPECT_TRUE(judged.out.ends_with("O.K.!\r\nresult = 10\r\n")) << judged.out;

  Result alone = run(PILESOLVER, {"--answer", "a", "p"}, {{"p", example}});
  EXPECT_EQ(alone.out, "");
  EXPECT_EQ(alone.err, example_shortest);
  EXPECT_EQ(alone.files, (Files{{"p", example}, {"a", example_answer}}));

  for (const char* bad : {"d", "/dev/full"}) {
    Result r = run(PILESOLVER, {"--reference", "--answer", bad, "p"}, {{"p", example}, {"d/", ""}});
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_EQ(r.out, "") << bad;
    EXPECT_EQ(r.err, "pilesolver: " + std::string(bad) + " cannot be written\r\n");
  }
}

// With --nodes alone the whole run, answer and line, is the same on every
// run; a time budget that does not end it first changes nothing, and one
// that does ends it in time.
TEST(NodeBudget, TheSameBytesOnEveryRun) {
  Result first = run(PILESOLVER, {"--nodes", "3000000", "p"}, {{"p", slow}});
  ASSERT_TRUE(std::regex_match(first.err, std::regex(unproven))) << first.err;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--nodes", "3000000", "p"}, {"--nodes", "3000000", "p"}, {"--budget", "1000", "--nodes=3000000", "p"}}) {
    Result again = run(PILESOLVER, args, {{"p", slow}});
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);
  }
  auto start = std::chrono::steady_clock::now();
  Result timed = run(PILESOLVER, {"--nodes", "1000000000000", "--budget", "0.3", "p"}, {{"p", slow}});
  EXPECT_LT(seconds_since(start), 0.8);
  EXPECT_TRUE(std::regex_match(timed.err, std::regex(unproven))) << timed.err;
}

// Beyond a second of search, no progress where standard error is not a
// terminal: the one final line.
TEST(Progress, NoneWhenStandardErrorIsNotATerminal) {
  auto start = std::chrono::steady_clock::now();
  Result r = run(PILESOLVER, {"--budget", "2", "p"}, {{"p", slow}});
  EXPECT_GT(seconds_since(start), 1.1);  // long enough for progress to show
  EXPECT_TRUE(std::regex_match(r.err, std::regex(final_line))) << r.err;
}

#if !defined(_WIN32)  // no pseudo-terminals there
// On a terminal: from a second on, one line rewritten in place, then blanked
// before the final line, which ends in CR LF (whose LF the terminal turns
// into CR LF).
TEST(Progress, OnATerminalOneLineRewrittenThenErased) {
  std::string path = testing::TempDir() + "pilesolver_progress_problem";
  std::ofstream(path) << slow;
  int terminal = -1;
  pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execl(PILESOLVER, PILESOLVER, "--budget", "2.5", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  std::remove(path.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      seen, m,
      std::regex(R"(((\rpilesolver: \d+\.\d s of 2\.5 s: \d+ moves found, none shorter than \d+ *)+)\r +\r)"
                 R"((shortest: \d+ moves|\d+ moves; none shorter than \d+ exists)\r\r\n)")))
      << seen;
  EXPECT_GE(std::count(seen.begin(), seen.end(), '\r'), 5);  // some 14 lines, a tenth of a second apart
  EXPECT_TRUE(std::string(m[1]).starts_with("\rpilesolver: 1.")) << seen;
}
#endif

// Memory stays within what the manual page states, 48 MB, on a search that
// runs every beam search.
TEST(Memory, WithinTheStatedBound) {
  Result r = run(PILESOLVER, {"--nodes", "6000000", "p"}, {{"p", slow}});
  EXPECT_EQ(r.status, 0);
  EXPECT_GT(r.peak_kb, 0);
  EXPECT_LT(r.peak_kb, 48 * 1024);
}

}  // namespace
