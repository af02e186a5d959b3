// The plain exhaustive searches (plain.h) against problems worked out by
// hand and against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "plain.h"
#include "search_cases.h"

namespace pilesearch {
namespace {

using namespace cases;

// The reference itself, on problems worked out by hand.
TEST(Distances, MatchKnownProblems) {
  // (3, 5, 8): 3 -> 1 gives (6, 5, 5), then one move between the equal piles.
  EXPECT_EQ(Distances(16)(3, 5), 2);
  EXPECT_EQ(Distances(3)(1, 1), 1);
  EXPECT_EQ(Distances(7)(0, 3), 0);
  // (1, 2, 4): 3 -> 1 gives (2, 2, 3).
  EXPECT_EQ(Distances(7)(1, 2), 2);
  // (1, 4, 6): its three moves give (2, 3, 6), (2, 4, 5) and (1, 8, 2), no two
  // piles equal; 3 -> 1 on (2, 4, 5) gives (4, 4, 3).
  EXPECT_EQ(Distances(11)(1, 4), 3);
}

// The search over sorted states finds the same hardest count as the one
// over all ordered states, and a problem that needs it.
TEST(Distances, MostMovesOverSortedStatesAsOverAll) {
  for (int total = 0; total <= SWEEP_TOTAL; ++total) {
    Distances all(total);
    int most = 0;
    for (int a = 0; a <= total; ++a)
      for (int b = 0; a + b <= total; ++b) most = std::max(most, all(a, b));
    Piles hardest;
    ASSERT_EQ(most_moves(total, &hardest), most) << total;
    // One problem that needs them: sorted, of this total, and needing them.
    ASSERT_TRUE(hardest[0] <= hardest[1] && hardest[1] <= hardest[2]) << text(hardest);
    if (most > 0) {
      ASSERT_EQ(hardest[0] + hardest[1] + hardest[2], std::uint32_t(total)) << total;
      ASSERT_EQ(all(int(hardest[0]), int(hardest[1])), most) << text(hardest);
    }
  }
  EXPECT_EQ(most_moves(16000), 15);  // as bench/README measured with the plain search
}

}  // namespace
}  // namespace pilesearch
