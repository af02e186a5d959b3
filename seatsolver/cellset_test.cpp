// Cell sets across both words, and the members() loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cellset.h"

namespace seatsearch {
namespace {

Set of(const std::vector<int>& ks) {
  Set s{};
  for (int k : ks) s = s | bit(k);
  return s;
}

// Goes through members(), so comparing the result with a list checks the order of the walk as well
// as the membership.
std::vector<int> listed(Set s) {
  std::vector<int> out;
  for (int k : members(s)) out.push_back(k);
  return out;
}

TEST(CellSet, MembersInIncreasingOrderAcrossTheWords) {
  // Each list must be increasing and free of repeats to equal what listed() gives back. 63 is the
  // top bit of w[0] and 64 the lowest of w[1].
  for (const std::vector<int>& ks : std::vector<std::vector<int>>{
           {}, {0}, {63}, {64}, {127}, {0, 1, 2}, {5, 63, 64, 65, 100, 127}, {62, 63, 64}}) {
    Set s = of(ks);
    EXPECT_EQ(listed(s), ks);
    EXPECT_EQ(count(s), static_cast<int>(ks.size()));
    EXPECT_EQ(any(s), !ks.empty());
    if (!ks.empty()) {
      EXPECT_EQ(first(s), ks.front());
      EXPECT_EQ(listed(rest(s)), std::vector<int>(ks.begin() + 1, ks.end()));
    }
    for (int k = 0; k < 128; ++k) EXPECT_EQ(has(s, k), std::find(ks.begin(), ks.end(), k) != ks.end()) << k;
  }
}

TEST(CellSet, OperatorsWorkOnBothWords) {
  Set a = of({1, 70, 100}), b = of({70, 2, 127});
  EXPECT_EQ(a & b, of({70}));
  EXPECT_EQ(a | b, of({1, 2, 70, 100, 127}));
  // The complement flips all 128 bits, not just those of the grid's cells: 128 - 3 = 125.
  EXPECT_EQ(count(~a), 125);
  EXPECT_EQ(a & ~b, of({1, 100}));
}

TEST(CellSet, LoopVisitsTheSetAsItWasWhenItStarted) {
  Set s = of({3, 64, 90});
  std::vector<int> seen;
  for (int k : members(s)) {
    seen.push_back(k);
    // At 3 this drops 90, still ahead, yet 90 is visited and 120 is not: the iterator walks its
    // own copy.
    s = s & ~bit(90);  // the search narrows a domain while it walks it
    s = s | bit(120);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 64, 90}));
}

}  // namespace
}  // namespace seatsearch
