// A fixed-size table of failed search states.  A key is a frame of Frame
// 64-bit words (which cells are empty, who is unseated), then pairs of a
// person and a 128-bit set of cells (two words), persons in increasing order:
// the cells that person can still take where that is not every empty cell.
// A stored key covers a key with the same frame when each person it lists
// is listed there too, with a subset of the cells: with fewer cells for
// everyone a state cannot fare better than one that failed.
//
// Keys with the same frame are chained in a store of Words words and found
// through one of Slots slots by open addressing, at most Probes slots from
// the frame's hash; a lookup walks at most Walk keys of a chain, newest
// first.  A key that finds no slot, or no room in the store, is simply not
// kept: forgetting a failure only costs time.  A new search forgets every
// key of the old one at once, by counting searches instead of clearing the
// table.  A table whose bytes are all zero is empty, so one in memory from
// calloc is ready as it comes, and the system zeroes its pages only as they
// are used.
#pragma once

#include <cstdint>
#include <cstring>

// In the namespace of each version of the search (isa.h).

template <int Slots, int Words, int Probes, int Walk>
class FailTable {
  static_assert((Slots & (Slots - 1)) == 0, "slots are found by masking the hash");

 public:
  using u64 = std::uint64_t;
  static constexpr int Frame = 4;  // words of a key's frame

  // Starts a new search: nothing is stored any more.
  void forget() {
    used_ = 0;
    // Slots hold gen_ + 1 while in use, so zeroed ones are free; once
    // that stamp would come round to 0 again, the slots are cleared.
    if (++gen_ + 1 == 0) {
      std::memset(slot_, 0, sizeof slot_);
      gen_ = 0;
    }
  }

  // Whether nothing has been stored since forget().
  bool empty() const { return used_ == 0; }

  // Whether a stored key covers the key of len words.
  bool covers(const u64* key, int len) const {
    const Slot* s = find(key);
    if (!s) return false;
    int at = s->head;
    for (int k = 0; k < Walk && at >= 0; ++k, at = next(at))
      if (covered(key, len, at)) return true;
    return false;
  }

  // Stores the key of len words, unless the store lacks room or every slot
  // it may go to is taken by other frames.
  void add(const u64* key, int len) {
    if (used_ + 2 + len > Words) return;
    Slot* s = claim(key);
    if (!s) return;
    store_[used_] = static_cast<u64>(len);
    store_[used_ + 1] = static_cast<u64>(static_cast<std::int64_t>(s->head));
    for (int w = 0; w < len; ++w) store_[used_ + 2 + w] = key[w];
    s->head = used_;
    used_ += 2 + len;
  }

  // The hash of a key's frame: its first slot is hash & (Slots - 1).
  static u64 hash(const u64* key) {
    u64 h = 0;
    for (int k = 0; k < Frame; ++k) h = mix(h ^ key[k]);
    return h;
  }

 private:
  struct Slot {
    u64 hash;           // the hash of its keys' frame
    std::int32_t head;  // newest key of the chain in store_: its length, the next key or -1, its words
    std::uint32_t gen;  // 1 + the search that stored it; any other value means free
  };

  static u64 mix(u64 h) {
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ULL;
    h ^= h >> 27;
    h *= 0x81dadef4bc2dd44dULL;
    return h ^ (h >> 33);
  }

  std::uint32_t stamp() const { return gen_ + 1; }
  int next(int at) const { return static_cast<int>(static_cast<std::int64_t>(store_[at + 1])); }

  const Slot* find(const u64* key) const {
    u64 h = hash(key);
    for (int k = 0; k < Probes; ++k) {
      const Slot& s = slot_[(h + k) & (Slots - 1)];
      if (s.gen != stamp()) return nullptr;  // frames are chained in the first free slot
      if (s.hash == h) return &s;
    }
    return nullptr;
  }

  Slot* claim(const u64* key) {
    u64 h = hash(key);
    for (int k = 0; k < Probes; ++k) {
      Slot& s = slot_[(h + k) & (Slots - 1)];
      if (s.gen != stamp()) {
        s = {h, -1, stamp()};
        return &s;
      }
      if (s.hash == h) return &s;
    }
    return nullptr;
  }

  // Whether the stored key at `at` covers key: the same frame, and for each
  // person it lists, key lists that person with a subset of its cells.
  bool covered(const u64* key, int len, int at) const {
    const u64* old = store_ + at + 2;
    int old_len = static_cast<int>(store_[at]);
    for (int w = 0; w < Frame; ++w)
      if (old[w] != key[w]) return false;
    int k = Frame;
    for (int o = Frame; o < old_len; o += 3) {
      while (k < len && key[k] < old[o]) k += 3;
      if (k >= len || key[k] != old[o]) return false;  // key's person has every empty cell
      if ((key[k + 1] & ~old[o + 1]) | (key[k + 2] & ~old[o + 2])) return false;
    }
    return true;
  }

  Slot slot_[Slots]{};      // open addressing over the frames of the current search
  u64 store_[Words];        // the keys, one after another; only words below used_ are read
  int used_ = 0;            // words of store_ in use
  std::uint32_t gen_ = 0;   // searches forgotten so far
};
