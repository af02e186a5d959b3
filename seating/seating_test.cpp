#include "seating.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "scratch.h"
#include "seating_kit.h"

namespace {

// Instances are read from a scratch directory, as a program reads them.
const testkit::Scratch scratch("seating_test");
// Read under the model's own capacities, the widest limits a program may have.
Instance load(const std::string& instance) { return testkit::load(instance, {Mmax, Nmax, ne}); }

std::vector<int> row(const Instance& in, int p) { return {&in.enemies[p][1], &in.enemies[p][1] + in.enemies[p][0]}; }

struct Completion {
  std::string instance;
  std::vector<std::vector<int>> rows;  // rows 1, 2, ... after the completion
};

class Completes : public testing::TestWithParam<Completion> {};

TEST_P(Completes, AddsEachLowerNumberedListerToTheHigherRow) {
  Instance in = load(GetParam().instance);
  for (std::size_t p = 1; p <= GetParam().rows.size(); ++p)
    EXPECT_EQ(row(in, static_cast<int>(p)), GetParam().rows[p - 1]) << "row " << p;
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

// Limits below the tables' capacities in every field, as a program's may be.
constexpr Limits small{2, 3, 4};

// The reader's refusal of instance under limits, as a program prints it;
// empty when it reads it.
std::string refusal(const std::string& instance, Limits limits) {
  testkit::stage(instance);
  std::variant<Instance, Refusal> read = read_instance("enemy.inp", limits);
  const Refusal* refused = std::get_if<Refusal>(&read);
  return refused ? refused->line + "\r\n" : "";
}

struct RefusalCase {
  const char* name;
  std::string instance, output;  // output "": read, not refused
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refuses, NamesTheLimitsItWasGiven) { EXPECT_EQ(refusal(GetParam().instance, small), GetParam().output); }

// In "completed" persons 1 to 5 list person 6, whose row then holds 5; at
// the limits four do, and person 5 lists four.
INSTANTIATE_TEST_SUITE_P(
    Small, Refuses,
    testing::Values(RefusalCase{"rows", "3 1 0", "enemy.inp: 3 rows, at most 2\r\n"},
                    RefusalCase{"rows_before_columns", "3 4 0", "enemy.inp: 3 rows, at most 2\r\n"},
                    RefusalCase{"columns", "2 4 0", "enemy.inp: 4 columns, at most 3\r\n"},
                    RefusalCase{"cells", "-3 -3 0", "enemy.inp: 9 cells, at most 6\r\n"},
                    RefusalCase{"person", "2 3 1  7 0", "enemy.inp: person 7, at most 6\r\n"},
                    RefusalCase{"listed", "2 3 1  1 5", "enemy.inp: person 1 lists 5 enemies, at most 4\r\n"},
                    RefusalCase{"completed", "2 3 5  1 1 6  2 1 6  3 1 6  4 1 6  5 1 6",
                            "enemy.inp: person 6 has 5 enemies, at most 4\r\n"},
                    RefusalCase{"at_the_limits", "2 3 6  1 1 6  2 1 6  3 1 6  4 1 6  5 4 1 2 3 4  6 0", ""}),
    [](const testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

TEST(NoEnemyBeside, LooksAtTheFourNeighboursInsideTheGridOnly) {
  Instance in = load("2 3 1  5 3 1 3 0");  // person 5's enemies: 1, 3 and the number 0
  Grid t;
  t[0][0] = 1;
  t[0][2] = 3;
  t[0][3] = 1;  // outside the 2 x 3 grid, inside the capacity
  t[2][1] = 3;
  EXPECT_TRUE(no_enemy_beside(in, t, 5, 1, 1));  // 3 only at a corner; empty cells never match the 0
  EXPECT_FALSE(no_enemy_beside(in, t, 5, 0, 1));  // beside 1 and 3
  EXPECT_FALSE(no_enemy_beside(in, t, 5, 1, 0));  // below 1
  EXPECT_FALSE(no_enemy_beside(in, t, 5, 1, 2));  // below 3
  t[0][0] = 0;
  t[0][2] = 0;
  EXPECT_TRUE(no_enemy_beside(in, t, 5, 0, 2));
  EXPECT_TRUE(no_enemy_beside(in, t, 5, 1, 1));
  EXPECT_TRUE(no_enemy_beside(in, t, 4, 0, 1));  // a person without a row fits anywhere
}

struct SeatingCase {
  const char* name;
  std::string instance, seating;
  std::string grid;  // the grid read, as seating_text gives it
  bool all_read;
};

void PrintTo(const SeatingCase& c, std::ostream* os) { *os << c.name; }

class ReadsSeating : public testing::TestWithParam<SeatingCase> {};

TEST_P(ReadsSeating, FillsRowMajorAndStopsAtTheFirstFailedToken) {
  const SeatingCase& c = GetParam();
  Instance in = load(c.instance);
  testkit::put_file("enemy.out", c.seating);
  SeatingRead got = read_seating("enemy.out", in);
  EXPECT_EQ(seating_text(in, got.grid), c.grid);
  EXPECT_EQ(got.all_read, c.all_read);
  for (int i = 0; i < Mmax; ++i)
    for (int j = 0; j < Nmax; ++j) {
      if (i >= in.rows || j >= in.cols) {
        EXPECT_EQ(got.grid[i][j], 0) << i << "," << j;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ReadsSeating,
    testing::Values(SeatingCase{"all", "2 3 0", "1 2 3\n4 5 6 7", "1 2 3 \n4 5 6 \n", true},
                    SeatingCase{"short", "2 3 0", "1 2 3 4", "1 2 3 \n4 0 0 \n", false},
                    // a failed read is sticky: the 5 after the bad token is never taken
                    SeatingCase{"bad_token", "2 3 0", "1 2 x 5 6 7", "1 2 0 \n0 0 0 \n", false},
                    SeatingCase{"wraps_to_16_bits", "1 2 0", "65537 -0x8001", "1 32767 \n", true},
                    SeatingCase{"no_columns", "3 0 0", "", "\n\n\n", true},
                    SeatingCase{"negative_rows", "-2 -3 0", "", "", true}),
    [](const testing::TestParamInfo<SeatingCase>& p) { return std::string(p.param.name); });

// write_seating writes seating_text with each line end as CR LF.
TEST(WriteSeating, WritesTheTextWithCrLf) {
  Instance in = load("2 2 0");
  Grid g;
  g[0][0] = 4, g[0][1] = -3, g[1][0] = 0, g[1][1] = 12;
  ASSERT_TRUE(write_seating("enemy.out", in, g));
  EXPECT_EQ(testkit::get_file("enemy.out"), "4 -3 \r\n0 12 \r\n");
  EXPECT_FALSE(write_seating("no_such_directory/enemy.out", in, g));
}

}  // namespace
