// seatjudge's own checker tables on every build of its single files.
#include <gtest/gtest.h>

#include "checker_tables.h"
#include "single_builds.h"

namespace {

TEST(SingleSeatjudge, PassesTheJudgesTables) {
  for (const std::string& build : single_builds()) {
    SCOPED_TRACE("seatjudge" + build);
    seatjudge_tables::testlib({single_file("seatjudge", "testlib", build)});
    seatjudge_tables::kattis({single_file("seatjudge", "kattis", build)});
    seatjudge_tables::cms({single_file("seatjudge", "cms", build)});
  }
}

}  // namespace
