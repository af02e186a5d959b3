// The solvers' single-file submissions, as a contest system runs them: on
// each test of a set from seatgen or pilegen, every build of
// SOLVER-submission reads the input from standard input and writes the
// jury's answer byte for byte, status 0, and the judge's single-file
// kattis checker accepts what it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox.h"
#include "single_builds.h"

namespace {

struct Set {
  const char* solver;             // "seatsolver" or "pilesolver"
  const char* judge;              // whose checker takes its answers
  const char* generator;          // the path of seatgen or pilegen
  std::vector<std::string> args;  // the generator's, writing the set into "set/"
  Files files;                    // the generator's directory
  int inputs;                     // the tests the set holds
};

// Instances with seatings and without, of each family that makes the search
// work differently: a dense one without a seating is the search's hardest
// kind; pile problems of every kind, the hardest of small totals among
// them, all shortest within the search's budget.
const char* const seating_plan =
    "2 --family random --rows 5 --cols 5 --chance 0.3 --want seated\n"
    "1 --family dense --rows 5 --cols 5 --chance 0.72 --want none\n"
    "1 --family dense --rows 6 --cols 6 --chance 0.5 --want seated\n"
    "1 --family chain --rows 4 --cols 6 --enemies 4\n";

const Set sets[] = {
    {"seatsolver", "seatjudge", SEATGEN, {"--suite", "set", "--plan", "plan.txt", "--seed", "5", "--plain-cap", "1000"},
     {{"plan.txt", seating_plan}},
     5},
    {"pilesolver", "pilejudge", PILEGEN,
     {"--suite", "set", "--count", "2", "--bits", "24", "--hardest", "2000", "--total", "100000"},
     {},
     6},
};

TEST(Submissions, WriteTheJurysAnswerToEveryTest) {
  for (const Set& set : sets) {
    Result made = run(set.generator, set.args, set.files);
    ASSERT_EQ(made.status, 0) << made.err;
    int inputs = 0;
    for (const auto& [name, in] : made.files) {
      if (!name.ends_with(".in")) continue;
      ++inputs;
      const std::string& ans = made.files.at(name.substr(0, name.size() - 3) + ".ans");
      for (const std::string& build : single_builds()) {
        SCOPED_TRACE(set.solver + ("-submission" + build) + " on " + name);
        Result solved = run(SINGLE_DIR "/" + std::string(set.solver) + "-submission" + build + SINGLE_EXE, {}, {}, in);
        EXPECT_EQ(solved.status, 0);
        EXPECT_EQ(solved.out, ans);
        EXPECT_EQ(solved.err, "");
        Result checked = run(single_file(set.judge, "kattis", build), {"input", "answer", "feedback"},
                             {{"input", in}, {"answer", ans}, {"feedback/", ""}}, solved.out);
        EXPECT_EQ(checked.status, 42) << checked.err;
      }
    }
    EXPECT_EQ(inputs, set.inputs) << set.solver;  // the set asked for, not an empty one
  }
}

// Input that the solver refuses: the reason on standard error, naming
// standard input, nothing on standard output, and still status 0.
struct Refused {
  const char* solver;
  const char* in;
  const char* err;
};

const Refused refused[] = {
    {"seatsolver", "13 2 0\n", "standard input: 13 rows, at most 11\n"},
    {"seatsolver", "2 2 1\n1 22\n", "standard input: person 1 lists 22 enemies, at most 21\n"},
    {"pilesolver", "3 -5 8\n", "standard input: pile 2 holds -5, less than 0\n"},
    {"pilesolver", "2000000000 2000000000 1\n", "standard input: the amounts add up to 4000000001, more than 2147483647\n"},
};

TEST(Submissions, RefuseWhatTheSolverRefusesWithStatusZero) {
  for (const Refused& r : refused)
    for (const std::string& build : single_builds()) {
      SCOPED_TRACE(r.solver + ("-submission" + build) + " on " + r.in);
      Result solved = run(SINGLE_DIR "/" + std::string(r.solver) + "-submission" + build + SINGLE_EXE, {}, {}, r.in);
      EXPECT_EQ(solved.status, 0);
      EXPECT_EQ(solved.out, "");
      EXPECT_EQ(solved.err, r.err);
    }
}

}  // namespace
