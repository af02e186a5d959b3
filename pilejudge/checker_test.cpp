// pilejudge --checker: the tables of checker_table.cpp for each protocol.
#include <gtest/gtest.h>

#include "checker_table.h"

namespace {

TEST(PilejudgeChecker, Testlib) { expect_pile_checker_table("testlib", {PILEJUDGE, "--checker", "testlib"}); }
TEST(PilejudgeChecker, Kattis) { expect_pile_checker_table("kattis", {PILEJUDGE, "--checker", "kattis"}); }
TEST(PilejudgeChecker, Cms) { expect_pile_checker_table("cms", {PILEJUDGE, "--checker", "cms"}); }

}  // namespace
