// The failed-state table on tables small enough to fill.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "failtable.h"

namespace seatsearch {
namespace {

using Key = std::vector<std::uint64_t>;

// A key: its frame, then (person, low word, high word) for each person.
Key key(std::uint64_t frame, const std::vector<std::array<std::uint64_t, 3>>& persons) {
  Key k{frame, 0, frame, 0};
  for (const auto& p : persons) k.insert(k.end(), p.begin(), p.end());
  return k;
}

// Frames whose first slot is `home` in a table of `slots` slots.
template <typename Table>
std::vector<std::uint64_t> frames_at(int home, int slots, int how_many) {
  std::vector<std::uint64_t> frames;
  for (std::uint64_t f = 1; static_cast<int>(frames.size()) < how_many; ++f) {
    Key k = key(f, {});
    if (static_cast<int>(Table::hash(k.data()) & (slots - 1)) == home) frames.push_back(f);
  }
  return frames;
}

using Small = FailTable<16, 1000, 3, 4>;
Small small;  // static, as the search's own table is

bool covers(const Key& k) { return small.covers(k.data(), static_cast<int>(k.size())); }
void add(const Key& k) { small.add(k.data(), static_cast<int>(k.size())); }

TEST(FailTable, StoredKeyCoversKeysWithFewerCellsForEveryone) {
  small.forget();
  EXPECT_TRUE(small.empty());
  Key failed = key(7, {{2, 0b0110, 1}, {5, 0b1111, 0}});
  EXPECT_FALSE(covers(failed));
  add(failed);
  EXPECT_FALSE(small.empty());
  struct Case {
    const char* what;
    Key k;
    bool covered;
  };
  for (const Case& c : std::vector<Case>{
           {"the same key", failed, true},
           {"fewer cells for one person", key(7, {{2, 0b0100, 1}, {5, 0b1111, 0}}), true},
           {"fewer cells in the high word", key(7, {{2, 0b0110, 0}, {5, 0b1111, 0}}), true},
           {"a person listed who had every cell", key(7, {{2, 0b0110, 1}, {3, 1, 0}, {5, 0b1111, 0}}), true},
           {"a cell more for one person", key(7, {{2, 0b0111, 1}, {5, 0b1111, 0}}), false},
           {"a cell more in the high word", key(7, {{2, 0b0110, 3}, {5, 0b1111, 0}}), false},
           {"a person with every cell who had fewer", key(7, {{2, 0b0110, 1}}), false},
           {"another frame", key(8, {{2, 0b0110, 1}, {5, 0b1111, 0}}), false},
       })
    EXPECT_EQ(covers(c.k), c.covered) << c.what;
}

TEST(FailTable, NewestKeysOfAFrameAreWalkedFirstAndOnlyAFew) {
  small.forget();
  Key oldest = key(3, {{1, 0b1, 0}});
  add(oldest);
  for (std::uint64_t p = 10; p < 14; ++p) add(key(3, {{p, 0b1, 0}}));  // four others, the walk's length
  EXPECT_FALSE(covers(oldest));  // still stored, but beyond the walk
  EXPECT_TRUE(covers(key(3, {{13, 0b1, 0}})));
}

TEST(FailTable, KeyIsDroppedWhenItsProbesAreTaken) {
  small.forget();
  std::vector<std::uint64_t> same = frames_at<Small>(5, 16, 4);
  for (std::uint64_t f : same) add(key(f, {}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(covers(key(same[i], {}))) << i;
  EXPECT_FALSE(covers(key(same[3], {})));  // slots 5, 6, 7 went to other frames
  // A frame that was given a slot takes further keys in its chain.
  add(key(same[1], {{4, 1, 0}}));
  EXPECT_TRUE(covers(key(same[1], {{4, 1, 0}})));
  // Frames that start elsewhere still find room.
  Key other = key(frames_at<Small>(12, 16, 1)[0], {});
  add(other);
  EXPECT_TRUE(covers(other));
}

TEST(FailTable, KeyIsDroppedWhenTheStoreIsFull) {
  using Tiny = FailTable<64, 20, 8, 8>;
  static Tiny tiny;
  tiny.forget();
  Key a = key(1, {{1, 1, 1}}), b = key(2, {{2, 2, 2}}), c = key(3, {});
  tiny.add(a.data(), 7);  // a length word, a link and seven key words each
  tiny.add(b.data(), 7);
  tiny.add(c.data(), 4);  // needs 6 of the 2 words left
  EXPECT_TRUE(tiny.covers(a.data(), 7));
  EXPECT_TRUE(tiny.covers(b.data(), 7));
  EXPECT_FALSE(tiny.covers(c.data(), 4));
  // After a new search the store is free again.
  tiny.forget();
  tiny.add(c.data(), 4);
  EXPECT_TRUE(tiny.covers(c.data(), 4));
  EXPECT_FALSE(tiny.covers(a.data(), 7));
}

TEST(FailTable, NewSearchForgetsTheOldOne) {
  small.forget();
  std::vector<std::uint64_t> same = frames_at<Small>(9, 16, 3);
  for (std::uint64_t f : same) add(key(f, {}));
  small.forget();
  EXPECT_TRUE(small.empty());
  for (std::uint64_t f : same) EXPECT_FALSE(covers(key(f, {})));
  // Its slots are free again: the probes find room for a new run of frames.
  add(key(same[2], {}));
  EXPECT_TRUE(covers(key(same[2], {})));
  EXPECT_FALSE(covers(key(same[0], {})));
}

// A table is ready as it is made: default-constructed, or in zeroed memory
// from calloc, it stores and finds keys before any forget().
TEST(FailTable, FreshTableWorksWithoutForget) {
  Key k = key(5, {{2, 0b11, 0}});
  Small made;
  made.add(k.data(), static_cast<int>(k.size()));
  EXPECT_TRUE(made.covers(k.data(), static_cast<int>(k.size())));
  std::unique_ptr<Small, decltype(&std::free)> zeroed(static_cast<Small*>(std::calloc(1, sizeof(Small))), &std::free);
  ASSERT_TRUE(zeroed);
  EXPECT_TRUE(zeroed->empty());
  EXPECT_FALSE(zeroed->covers(k.data(), static_cast<int>(k.size())));
  zeroed->add(k.data(), static_cast<int>(k.size()));
  EXPECT_TRUE(zeroed->covers(k.data(), static_cast<int>(k.size())));
}

}  // namespace
}  // namespace seatsearch
