// pilejudge's own checker tables on every build of its single files.
#include <gtest/gtest.h>

#include "checker_tables.h"
#include "single_builds.h"

namespace {

TEST(SinglePilejudge, PassesTheJudgesTables) {
  for (const std::string& build : single_builds()) {
    SCOPED_TRACE("pilejudge" + build);
    pilejudge_tables::testlib({single_file("pilejudge", "testlib", build)});
    pilejudge_tables::kattis({single_file("pilejudge", "kattis", build)});
    pilejudge_tables::cms({single_file("pilejudge", "cms", build)});
  }
}

}  // namespace
