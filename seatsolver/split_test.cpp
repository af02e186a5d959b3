// Searches one after another in one process, each on its own number of
// threads: the seating is the same whatever the numbers before it were.
// Under ThreadSanitizer this is the test of what the threads of a split
// share between searches.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "families.h"
#include "scratch.h"
#include "search.h"
#include "seating_kit.h"
#include "solver_limits.h"

namespace {

const testkit::Scratch scratch("split_test");

std::string solve(const Instance& in, const SearchVersion& v, int threads) {
  v.prepare(in, threads);
  std::optional<Grid> seating = v.first_seating();
  return seating ? seating_text(in, *seating) : "none";
}

TEST(Split, RepeatedSearchesWithChangingThreadCounts) {
  // Each person an enemy of the next 10 numbers on 6 x 10: long enough to
  // be split, short enough to repeat.
  const Instance in = testkit::load(text(next_d(6, 10, 10)), solver_limits);
  for (const SearchVersion& v : search_versions()) {
    if (!v.runs) continue;
    SCOPED_TRACE(v.name);
    const std::string want = solve(in, v, 1);
    ASSERT_NE(want, "none");
    long before = v.splits_opened();
    for (int threads : {4, 2, 8, 1, 3, 8, 2, 6, 1, 4}) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(solve(in, v, threads), want);
    }
    // Or no test was split, and the loop says nothing about the threads.
    EXPECT_GT(v.splits_opened() - before, 8);
  }
}

}  // namespace
