// The failed-state table on tables small enough to fill.
#include <gtest/gtest.h>

#include <vector>

#include "failtable.h"

namespace seatsearch {
namespace {

using Key = std::vector<std::uint64_t>;

// Keys of one word whose first slot is `home` in a table of `slots` slots.
template <typename Table>
std::vector<Key> keys_at(int home, int slots, int how_many) {
  std::vector<Key> keys;
  for (std::uint64_t w = 1; static_cast<int>(keys.size()) < how_many; ++w) {
    Key k{w};
    if (static_cast<int>(Table::hash(k.data(), 1) & (slots - 1)) == home) keys.push_back(k);
  }
  return keys;
}

using Small = FailTable<16, 1000, 3>;
Small small;  // static, as the search's own table is

TEST(FailTable, KeysAreComparedInFull) {
  small.forget();
  EXPECT_TRUE(small.empty());
  Key a{1, 2, 3}, b{1, 2, 4}, prefix{1, 2};
  EXPECT_FALSE(small.holds(a.data(), 3));
  small.add(a.data(), 3);
  EXPECT_FALSE(small.empty());
  EXPECT_TRUE(small.holds(a.data(), 3));
  EXPECT_FALSE(small.holds(b.data(), 3));
  EXPECT_FALSE(small.holds(prefix.data(), 2));
  Key empty_key{};
  small.add(empty_key.data(), 0);
  EXPECT_TRUE(small.holds(empty_key.data(), 0));
}

TEST(FailTable, KeyIsDroppedWhenItsProbesAreTaken) {
  small.forget();
  std::vector<Key> same = keys_at<Small>(5, 16, 4);
  for (const Key& k : same) small.add(k.data(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(small.holds(same[i].data(), 1)) << i;
  EXPECT_FALSE(small.holds(same[3].data(), 1));  // slots 5, 6, 7 were taken
  // Keys that start elsewhere still find room.
  Key other = keys_at<Small>(12, 16, 1)[0];
  small.add(other.data(), 1);
  EXPECT_TRUE(small.holds(other.data(), 1));
}

TEST(FailTable, KeyIsDroppedWhenTheStoreIsFull) {
  using Tiny = FailTable<64, 10, 8>;
  static Tiny tiny;
  tiny.forget();
  Key a{1, 1, 1, 1}, b{2, 2, 2, 2}, c{3}, d{4};
  tiny.add(a.data(), 4);  // a length word and four key words each
  tiny.add(b.data(), 4);
  tiny.add(c.data(), 1);  // no room left
  EXPECT_TRUE(tiny.holds(a.data(), 4));
  EXPECT_TRUE(tiny.holds(b.data(), 4));
  EXPECT_FALSE(tiny.holds(c.data(), 1));
  // After a new search the store is free again.
  tiny.forget();
  tiny.add(d.data(), 1);
  EXPECT_TRUE(tiny.holds(d.data(), 1));
}

TEST(FailTable, NewSearchForgetsTheOldOne) {
  small.forget();
  std::vector<Key> same = keys_at<Small>(9, 16, 3);
  for (const Key& k : same) small.add(k.data(), 1);
  small.forget();
  EXPECT_TRUE(small.empty());
  for (const Key& k : same) EXPECT_FALSE(small.holds(k.data(), 1));
  // Its slots are free again: the probes find room for a new run of keys.
  small.add(same[2].data(), 1);
  EXPECT_TRUE(small.holds(same[2].data(), 1));
  EXPECT_FALSE(small.holds(same[0].data(), 1));
}

}  // namespace
}  // namespace seatsearch
