// The protocols' statuses and channels, through a judge whose verdict is
// written in the test's input file (probe_judge.cpp).
#include <gtest/gtest.h>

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
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
std::string case_name(const testing::TestParamInfo<Case>& c) { return c.param.name; }

// The test's files: the verdict as input, the contestant's output, the
// jury's answer and an empty feedback directory.
Files given(const std::string& verdict) { return {{"in", verdict}, {"out", "x"}, {"ans", "y"}, {"fb/", ""}}; }

class Protocol : public testing::TestWithParam<Case> {};

TEST_P(Protocol, TellsTheVerdict) {
  const Case& c = GetParam();
  std::vector<std::string> args{"--checker"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  bool kattis = c.args[0] == "kattis";
  Result r = run(CHECKER_PROBE, args, given(c.verdict), "output");
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  // Standard input is the contestant's output for kattis only, read once
  // its arguments are known.
  EXPECT_EQ(r.in_read, kattis && c.args.size() >= 4 ? 6 : 0);
  Files after = given(c.verdict);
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

INSTANTIATE_TEST_SUITE_P(
    Testlib, Protocol,
    testing::Values(Case{"accepted", "0 10 O.K.!", testlib, 0, "", "ok O.K.!\r\n", {}},
                    Case{"partial", "1 7 O.K.! result = 7", testlib, 7, "", "points 7 O.K.! result = 7\r\n", {}},
                    Case{"wrong", "2 0 2,3 is not correct", testlib, 1, "", "wrong answer 2,3 is not correct\r\n", {}},
                    Case{"presentation", "3 0 a is too short", testlib, 2, "", "wrong output format a is too short\r\n",
                         {}},
                    Case{"failure", "4 0 enemy.inp cannot be read", testlib, 3, "",
                         "FAIL enemy.inp cannot be read\r\n", {}},
                    Case{"report", "2 0 2,3 is not correct", plus(testlib, {"rep"}), 1, "",
                         "wrong answer 2,3 is not correct\r\n", {{"rep", "2,3 is not correct"}}},
                    Case{"report_partial", "1 7 O.K.! result = 7", plus(testlib, {"rep"}), 7, "",
                         "points 7 O.K.! result = 7\r\n", {{"rep", "7 O.K.! result = 7"}}},
                    Case{"appes_partial", "1 7 O.K.! result = 7", plus(testlib, {"rep", "-appes"}), 7, "",
                         "points 7 O.K.! result = 7\r\n",
                         {{"rep", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                  "<result outcome = \"points\" points = \"7\">O.K.! result = 7</result>\r\n"}}},
                    Case{"appes_escaped", "3 0 <a> & \"b\"\x01", plus(testlib, {"rep", "-APPES"}), 2, "",
                         "wrong output format <a> & \"b\"\x01\r\n",
                         {{"rep", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = "
                                  "\"presentation-error\">&lt;a&gt; &amp; &quot;b&quot;?</result>\r\n"}}},
                    Case{"report_not_writable", "0 10 O.K.!", plus(testlib, {"fb"}), 3, "",
                         "FAIL fb cannot be written\r\n", {}},
                    Case{"output_missing", "0 10 O.K.!", {"testlib", "in", "none", "ans"}, 2, "",
                         "wrong output format none cannot be read\r\n", {}},
                    Case{"too_few_arguments", "0 10 O.K.!", {"testlib", "in", "out"}, 3, "",
                         "FAIL usage: probe --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\r\n", {}},
                    Case{"not_appes", "0 10 O.K.!", plus(testlib, {"rep", "-x"}), 3, "",
                         "FAIL usage: probe --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\r\n", {}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Kattis, Protocol,
    testing::Values(
        Case{"accepted", "0 10 O.K.!", kattis, 42, "", "",
             {{"fb/judgemessage.txt", "O.K.!\r\n"}, {"fb/teammessage.txt", "O.K.!\r\n"}}},
        Case{"accepted_scored", "0 10 O.K.!", plus(kattis, {"x", "scoring"}), 42, "", "",
             {{"fb/judgemessage.txt", "O.K.!\r\n"}, {"fb/teammessage.txt", "O.K.!\r\n"}, {"fb/score.txt", "10\r\n"}}},
        Case{"partial_scored", "1 7 O.K.! result = 7", plus(kattis, {"scoring"}), 42, "", "",
             {{"fb/judgemessage.txt", "O.K.! result = 7\r\n"},
              {"fb/teammessage.txt", "O.K.! result = 7\r\n"},
              {"fb/score.txt", "7\r\n"}}},
        Case{"partial_not_scored", "1 7 O.K.! result = 7", kattis, 43, "", "",
             {{"fb/judgemessage.txt", "O.K.! result = 7\r\n"}, {"fb/teammessage.txt", "O.K.! result = 7\r\n"}}},
        Case{"wrong_scored", "2 0 2,3 is not correct", plus(kattis, {"scoring"}), 43, "", "",
             {{"fb/judgemessage.txt", "2,3 is not correct\r\n"}, {"fb/teammessage.txt", "2,3 is not correct\r\n"}}},
        Case{"presentation", "3 0 a is too short", kattis, 43, "", "",
             {{"fb/judgemessage.txt", "a is too short\r\n"}, {"fb/teammessage.txt", "a is too short\r\n"}}},
        Case{"failure", "4 0 enemy.inp cannot be read", kattis, 1, "", "enemy.inp cannot be read\r\n",
             {{"fb/judgemessage.txt", "enemy.inp cannot be read\r\n"}}},
        Case{"feedback_missing", "0 10 O.K.!", {"kattis", "in", "ans", "none"}, 1, "", "none cannot be written\r\n",
             {}},
        Case{"feedback_is_a_file", "0 10 O.K.!", {"kattis", "in", "ans", "in"}, 1, "", "in cannot be written\r\n",
             {}},
        Case{"too_few_arguments", "0 10 O.K.!", {"kattis", "in", "ans"}, 1, "",
             "usage: probe --checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\r\n", {}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Cms, Protocol,
    testing::Values(Case{"accepted", "0 10 O.K.!", cms, 0, "1.0\r\n", "O.K.!\r\n", {}},
                    Case{"partial", "1 7 O.K.! result = 7", cms, 0, "0.7\r\n", "O.K.! result = 7\r\n", {}},
                    Case{"wrong", "2 0 2,3 is not correct", cms, 0, "0.0\r\n", "2,3 is not correct\r\n", {}},
                    Case{"presentation", "3 0 a is too short", cms, 0, "0.0\r\n", "a is too short\r\n", {}},
                    Case{"failure", "4 0 enemy.inp cannot be read", cms, 1, "", "enemy.inp cannot be read\r\n", {}},
                    Case{"output_missing", "0 10 O.K.!", {"cms", "in", "ans", "none"}, 0, "0.0\r\n",
                         "none cannot be read\r\n", {}},
                    Case{"message_not_printable", "2 0 caf\xc3\xa9\t!", cms, 0, "0.0\r\n", "caf??\?!\r\n", {}},
                    Case{"too_many_arguments", "0 10 O.K.!", plus(cms, {"x"}), 1, "",
                         "usage: probe --checker cms INPUT ANSWER OUTPUT\r\n", {}}),
    case_name);

TEST(Protocol, UnknownNameIsAUsageError) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--checker"}, {"--checker", "icpc", "in"}}) {
    Result r = run(CHECKER_PROBE, args, given("0 10 O.K.!"), "output");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "usage: probe --checker NAME ARGS...\r\n");
    EXPECT_EQ(r.in_read, 0);
  }
}

}  // namespace
