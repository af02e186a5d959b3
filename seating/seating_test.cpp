#include "seating.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch.h"
#include "seating_kit.h"

namespace {

// Instances are read into the model from a scratch directory, as a freshly
// started program would read them.
const testkit::Scratch scratch("seating_test");
using testkit::load;

std::vector<int> row(int p) { return {&e[p][1], &e[p][1] + e[p][0]}; }

struct Completion {
  std::string instance;
  std::vector<std::vector<int>> rows;  // rows 1, 2, ... after the completion
};

class Completes : public testing::TestWithParam<Completion> {};

TEST_P(Completes, AddsEachLowerNumberedListerToTheHigherRow) {
  load(GetParam().instance);
  for (std::size_t p = 1; p <= GetParam().rows.size(); ++p)
    EXPECT_EQ(row(static_cast<int>(p)), GetParam().rows[p - 1]) << "row " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Completes,
    testing::Values(Completion{"1 2 1  1 1 2", {{2}, {1}}},
                    Completion{"1 2 1  2 1 1", {{}, {1}}},
                    Completion{"1 2 2  1 1 2  2 1 1", {{2}, {1, 1}}},
                    Completion{"1 3 2  3 2 1 2  1 1 3", {{3}, {}, {1, 2, 1}}},
                    // a count of 0 is followed directly by the next record
                    Completion{"1 3 2  2 0  1 1 3", {{3}, {}, {1}}},
                    // a later record replaces the count; its slots above stay unused
                    Completion{"1 3 2  1 2 2 3  1 1 3", {{3}, {}, {1}}},
                    // numbers outside 1..M*N stay and are never copied; a self-listing stays
                    Completion{"1 3 1  2 4 0 9 -1 2", {{}, {0, 9, -1, 2}, {}}},
                    Completion{"1 3 1  1 2 1 1", {{1, 1}, {}, {}}},
                    // a duplicated enemy reaches the other row twice
                    Completion{"1 3 1  1 2 3 3", {{3, 3}, {}, {1, 1}}}));

TEST(Fits, LooksAtTheFourNeighboursInsideTheGridOnly) {
  load("2 3 1  5 3 1 3 0");  // person 5's enemies: 1, 3 and the number 0
  t[0][0] = 1;
  t[0][2] = 3;
  t[0][3] = 1;  // outside the 2 x 3 grid, inside the capacity
  t[2][1] = 3;
  EXPECT_EQ(fits(5, 1, 1), 1);  // 3 only at a corner; empty cells never match the 0
  EXPECT_EQ(fits(5, 0, 1), 0);  // beside 1 and 3
  EXPECT_EQ(fits(5, 1, 0), 0);  // below 1
  EXPECT_EQ(fits(5, 1, 2), 0);  // below 3
  t[0][0] = 0;
  t[0][2] = 0;
  EXPECT_EQ(fits(5, 0, 2), 1);
  EXPECT_EQ(fits(5, 1, 1), 1);
  EXPECT_EQ(fits(4, 0, 1), 1);  // a person without a row fits anywhere
}

}  // namespace
