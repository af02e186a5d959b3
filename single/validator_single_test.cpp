// The single-file validators against the programs they come from: each
// built JUDGE-validator-PROTOCOL runs as `JUDGE --validator PROTOCOL` does
// on a valid input, an invalid one and a bad flag, byte for byte and with
// the status the protocol gives each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox.h"
#include "single_builds.h"

namespace {

struct Input {
  const char* name;
  std::vector<std::string> flags;
  std::string input;
  int kattis, testlib;  // the status in each protocol
};

struct Judge {
  const char* name;
  const char* program;
  Input inputs[3];  // valid, invalid, a bad flag
};

const Judge judges[] = {
    {"seatjudge",
     SEATJUDGE,
     {{"valid", {"max_rows", "2"}, "2 2 1\n1 1 2\n", 42, 0},
      {"invalid", {}, "2 2 1\r\n1 1 2\r\n", 43, 3},
      {"bad_flag", {"max_rows", "12"}, "2 2 0\n", 2, 2}}},
    {"pilejudge",
     PILEJUDGE,
     {{"valid", {"max_total", "16"}, "3 5 8\n", 42, 0},
      {"invalid", {}, "3 5 8\n2\n", 43, 3},
      {"bad_flag", {"max_rows", "5"}, "3 5 8\n", 2, 2}}},
};

TEST(SingleValidators, AgreeWithTheProgram) {
  for (const Judge& judge : judges)
    for (const std::string protocol : {"kattis", "testlib"})
      for (const Input& r : judge.inputs) {
        std::vector<std::string> args{"--validator", protocol};
        args.insert(args.end(), r.flags.begin(), r.flags.end());
        Result program = run(judge.program, args, {}, r.input);
        EXPECT_EQ(program.status, protocol == "kattis" ? r.kattis : r.testlib) << program.err;
        EXPECT_EQ(program.err.empty(), std::string(r.name) == "valid");
        for (const std::string& build : single_builds()) {
          SCOPED_TRACE(judge.name + ("-validator-" + protocol) + build + " " + r.name);
          Result single = run(single_file(judge.name, "validator-" + protocol, build), r.flags, {}, r.input);
          EXPECT_EQ(single.status, program.status);
          EXPECT_EQ(single.out, program.out);
          EXPECT_EQ(single.err, program.err);
        }
      }
}

}  // namespace
