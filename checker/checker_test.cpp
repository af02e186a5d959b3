// The protocols' statuses and channels, through a judge whose verdict is
// written in the test's input file (probe_judge.cpp).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox.h"

namespace {

struct Case {
  const char* name;
  std::string verdict;            // the probe's input: "OUTCOME POINTS MESSAGE"
  std::vector<std::string> args;  // after "--checker"
  int status;
  std::string out;  // standard output
  std::string err;  // standard error
  Files made;       // files the run adds, with their bytes
  std::string output = "x";  // the contestant's output: the probe takes one word of it
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
std::string case_name(const testing::TestParamInfo<Case>& c) { return c.param.name; }

// The test's files: the verdict as input, the contestant's output, the
// jury's answer and an empty feedback directory.
Files given(const std::string& verdict, const std::string& output) {
  return {{"in", verdict}, {"out", output}, {"ans", "y"}, {"fb/", ""}};
}

class Protocol : public testing::TestWithParam<Case> {};

TEST_P(Protocol, TellsTheVerdict) {
  const Case& c = GetParam();
  std::vector<std::string> args{"--checker"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  bool kattis = c.args[0] == "kattis";
  // Standard input is the contestant's output for kattis only, read once
  // its arguments are known; the others get other bytes there.
  std::string in = kattis ? c.output : "other";
  Result r = run(CHECKER_PROBE, args, given(c.verdict, c.output), in);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.in_read, kattis && c.args.size() >= 4 ? static_cast<long>(in.size()) : 0);
  Files after = given(c.verdict, c.output);
  after.erase("fb/");
  after.insert(c.made.begin(), c.made.end());
  EXPECT_EQ(r.files, after);
}

const std::vector<std::string> testlib{"testlib", "in", "out", "ans"};
const std::vector<std::string> kattis{"kattis", "in", "ans", "fb"};
const std::vector<std::string> cms{"cms", "in", "ans", "out"};

std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The verdicts that testlib's own checkers also give are in TestlibReports
// below; these are the protocol's own refusals.
INSTANTIATE_TEST_SUITE_P(
    Testlib, Protocol,
    testing::Values(Case{"output_missing", "0 10 O.K.!", {"testlib", "in", "none", "ans"}, 2, "",
                         "wrong output format the contestant's output cannot be read\n", {}},
                    Case{"too_few_arguments", "0 10 O.K.!", {"testlib", "in", "out"}, 3, "",
                         "FAIL usage: probe --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\n", {}},
                    Case{"not_appes", "0 10 O.K.!", plus(testlib, {"rep", "-x"}), 3, "",
                         "FAIL usage: probe --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\n", {}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Kattis, Protocol,
    testing::Values(
        Case{"accepted", "0 10 O.K.!", kattis, 42, "", "",
             {{"fb/judgemessage.txt", "O.K.!\n"}, {"fb/teammessage.txt", "O.K.!\n"}}},
        Case{"accepted_scored", "0 10 O.K.!", plus(kattis, {"x", "scoring"}), 42, "", "",
             {{"fb/judgemessage.txt", "O.K.!\n"}, {"fb/teammessage.txt", "O.K.!\n"}, {"fb/score.txt", "10\n"}}},
        Case{"partial_scored", "1 7 O.K.! result = 7", plus(kattis, {"scoring"}), 42, "", "",
             {{"fb/judgemessage.txt", "O.K.! result = 7\n"},
              {"fb/teammessage.txt", "O.K.! result = 7\n"},
              {"fb/score.txt", "7\n"}}},
        Case{"partial_not_scored", "1 7 O.K.! result = 7", kattis, 43, "", "",
             {{"fb/judgemessage.txt", "O.K.! result = 7; accepted only with 10 of 10\n"},
              {"fb/teammessage.txt", "O.K.! result = 7; accepted only with 10 of 10\n"}}},
        // a solved answer worth nothing: accepted with the score 0 where
        // there are scores, rejected where there are none
        Case{"no_points_scored", "1 0 valid but worth 0 of 10", plus(kattis, {"scoring"}), 42, "", "",
             {{"fb/judgemessage.txt", "valid but worth 0 of 10\n"},
              {"fb/teammessage.txt", "valid but worth 0 of 10\n"},
              {"fb/score.txt", "0\n"}}},
        Case{"no_points_not_scored", "1 0 valid but worth 0 of 10", kattis, 43, "", "",
             {{"fb/judgemessage.txt", "valid but worth 0 of 10; accepted only with 10 of 10\n"},
              {"fb/teammessage.txt", "valid but worth 0 of 10; accepted only with 10 of 10\n"}}},
        Case{"wrong_scored", "2 0 2,3 is not correct", plus(kattis, {"scoring"}), 43, "", "",
             {{"fb/judgemessage.txt", "2,3 is not correct\n"}, {"fb/teammessage.txt", "2,3 is not correct\n"}}},
        Case{"presentation", "3 0 a is too short", kattis, 43, "", "",
             {{"fb/judgemessage.txt", "a is too short\n"}, {"fb/teammessage.txt", "a is too short\n"}}},
        Case{"failure", "4 0 enemy.inp cannot be read", kattis, 1, "", "enemy.inp cannot be read\n",
             {{"fb/judgemessage.txt", "enemy.inp cannot be read\n"}}},
        // more after the answer: rejected, with what follows, however it
        // would have been judged
        Case{"more_after_accepted", "0 10 O.K.!", plus(kattis, {"scoring"}), 43, "", "",
             {{"fb/judgemessage.txt", "Extra information in the output file after the answer: the word y\n"},
              {"fb/teammessage.txt", "Extra information in the output file after the answer: the word y\n"}},
             "x\r\n y"},
        Case{"more_after_no_points", "1 0 valid but worth 0 of 10", plus(kattis, {"scoring"}), 43, "", "",
             {{"fb/judgemessage.txt", "Extra information in the output file after the answer: the byte 0x00\n"},
              {"fb/teammessage.txt", "Extra information in the output file after the answer: the byte 0x00\n"}},
             std::string("x \0", 3)},
        Case{"white_space_and_the_end_after_the_answer", "0 10 O.K.!", kattis, 42, "", "",
             {{"fb/judgemessage.txt", "O.K.!\n"}, {"fb/teammessage.txt", "O.K.!\n"}}, "x \r\n\t\x1a more"},
        Case{"more_after_wrong", "2 0 2,3 is not correct", kattis, 43, "", "",
             {{"fb/judgemessage.txt", "2,3 is not correct\n"}, {"fb/teammessage.txt", "2,3 is not correct\n"}}, "x y"},
        Case{"feedback_missing", "0 10 O.K.!", {"kattis", "in", "ans", "none"}, 1, "", "none cannot be written\n",
             {}},
        Case{"feedback_is_a_file", "0 10 O.K.!", {"kattis", "in", "ans", "in"}, 1, "", "in cannot be written\n", {}},
        Case{"too_few_arguments", "0 10 O.K.!", {"kattis", "in", "ans"}, 1, "",
             "usage: probe --checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\n", {}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Cms, Protocol,
    testing::Values(Case{"accepted", "0 10 O.K.!", cms, 0, "1.0\n", "O.K.!\n", {}},
                    Case{"partial", "1 7 O.K.! result = 7", cms, 0, "0.7\n", "O.K.! result = 7\n", {}},
                    Case{"no_points", "1 0 valid but worth 0 of 10", cms, 0, "0.0\n", "valid but worth 0 of 10\n", {}},
                    Case{"wrong", "2 0 2,3 is not correct", cms, 0, "0.0\n", "2,3 is not correct\n", {}},
                    Case{"presentation", "3 0 a is too short", cms, 0, "0.0\n", "a is too short\n", {}},
                    Case{"failure", "4 0 enemy.inp cannot be read", cms, 1, "", "enemy.inp cannot be read\n", {}},
                    Case{"more_after_accepted", "0 10 O.K.!", cms, 0, "0.0\n",
                         "Extra information in the output file after the answer: the word 12345678901234567890...\n",
                         {}, "x 12345678901234567890123456789"},
                    Case{"output_missing", "0 10 O.K.!", {"cms", "in", "ans", "none"}, 0, "0.0\n",
                         "the contestant's output cannot be read\n", {}},
                    Case{"message_not_printable", "2 0 caf\xc3\xa9\t!", cms, 0, "0.0\n", "caf??\?!\n", {}},
                    // BatchAndOutput passes one more argument; any more are taken alike
                    Case{"batch", "1 7 O.K.! result = 7", plus(cms, {"batch"}), 0, "0.7\n", "O.K.! result = 7\n", {}},
                    Case{"output_only", "0 10 O.K.!", plus(cms, {"outputonly"}), 0, "1.0\n", "O.K.!\n", {}},
                    Case{"more_arguments", "0 10 O.K.!", plus(cms, {"x", "-y", ""}), 0, "1.0\n", "O.K.!\n", {}},
                    Case{"too_few_arguments", "0 10 O.K.!", {"cms", "in", "ans"}, 1, "",
                         "usage: probe --checker cms INPUT ANSWER OUTPUT [ARGS...]\n", {}}),
    case_name);

TEST(Protocol, UnknownNameIsAUsageError) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--checker"}, {"--checker", "icpc", "in"}}) {
    Result r = run(CHECKER_PROBE, args, given("0 10 O.K.!", "x"), "output");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "usage: probe --checker NAME ARGS...\r\n");  // the program's own refusal, not a protocol's
    EXPECT_EQ(r.in_read, 0);
  }
}

// testlib's report and standard error, byte for byte as a checker built
// from testlib.h wrote them for the same files (testlib_reports/README.md):
// every outcome, partial results of several points and of none, the
// report as text and as XML, escaping, and more output after the answer.
struct Report {
  std::string name;      // the files' name in testlib_reports
  std::string verdict;   // the probe's input
  std::string output;    // the contestant's output
  std::vector<std::string> report;  // after INPUT OUTPUT ANSWER
};

std::vector<Report> reports() {
  const std::vector<Report> verdicts = {
      {"accepted", "0 10 O.K.!", "x", {}},
      {"partial_1", "1 1 O.K.! result = 1", "x", {}},
      {"partial_7", "1 7 O.K.! result = 7", "x", {}},
      {"partial_9", "1 9 O.K.! result = 9", "x", {}},
      {"zero_points", "1 0 valid but worth 0 of 10", "x", {}},
      {"wrong", "2 0 2,3 is not correct", "x", {}},
      {"presentation", "3 0 the contestant's output: expected 4 numbers, read the word NOT", "x", {}},
      {"failure", "4 0 the jury answer cannot be read", "x", {}},
      {"escaped", "2 0 <a> & \"b\" \x01 caf\xe9", "x", {}},
      {"more_after_accepted", "0 10 O.K.!", "x y", {}},
      {"more_after_partial", "1 7 O.K.! result = 7", "x\n\n7", {}},
      {"more_after_wrong", "2 0 2,3 is not correct", "x y", {}},
  };
  std::vector<Report> all;
  for (const Report& v : verdicts) {
    all.push_back(v);
    all.push_back({v.name + "-report", v.verdict, v.output, {"rep"}});
    all.push_back({v.name + "-appes", v.verdict, v.output, {"rep", "-appes"}});
  }
  all.push_back({"accepted-APPES", "0 10 O.K.!", "x", {"rep", "-APPES"}});
  all.push_back({"unwritable-report", "0 10 O.K.!", "x", {"none/rep"}});
  all.push_back({"unwritable-appes", "2 0 2,3 is not correct", "x", {"none/rep", "-appes"}});
  return all;
}

// The bytes of a stored file; false when there is none.
bool stored(const std::string& name, std::string& bytes) {
  std::ifstream file(std::string(TESTLIB_REPORTS) + "/" + name, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  bytes = text.str();
  return true;
}

TEST(TestlibReports, AsTestlibWritesThem) {
  std::string list;
  ASSERT_TRUE(stored("statuses.txt", list));
  std::map<std::string, int> statuses;
  std::istringstream lines(list);
  for (std::string name; lines >> name;) lines >> statuses[name];
  for (const Report& c : reports()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(statuses.count(c.name), 1u);
    Files files{{"in", c.verdict + "\n"}, {"out", c.output}, {"ans", "y"}};
    std::vector<std::string> args{"--checker", "testlib", "in", "out", "ans"};
    args.insert(args.end(), c.report.begin(), c.report.end());
    Result r = run(CHECKER_PROBE, args, files);
    std::string err, report;
    ASSERT_TRUE(stored(c.name + ".stderr", err));
    EXPECT_EQ(r.status, statuses[c.name]);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, "");
    if (stored(c.name + ".report", report)) files["rep"] = report;
    EXPECT_EQ(r.files, files);
  }
}

}  // namespace
