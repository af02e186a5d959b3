// A fixed-size table of failed search states, keys compared in full.  A key
// is a run of 64-bit words; the table keeps a copy of each key it accepts in
// a store of Words words, and finds it again through one of Slots slots by
// open addressing, looking at most Probes slots from the key's hash.  When
// those slots are taken, or the store is full, the key is simply not kept:
// forgetting a failure only costs time.  A new search forgets every key of
// the old one at once, by counting searches instead of clearing the table.
// A table is meant to be static data: its slots start zeroed, and free.
#pragma once

#include <cstdint>

namespace seatsearch {

template <int Slots, int Words, int Probes>
class FailTable {
  static_assert((Slots & (Slots - 1)) == 0, "slots are found by masking the hash");

 public:
  using u64 = std::uint64_t;

  // Starts a new search: nothing is stored any more.
  void forget() {
    ++gen_;
    used_ = 0;
  }

  // The key's hash: its first slot is hash & (Slots - 1).
  static u64 hash(const u64* key, int len) {
    u64 h = 0;
    for (int k = 0; k < len; ++k) h = mix(h ^ key[k]);
    return h;
  }

  // Whether nothing has been stored since forget().
  bool empty() const { return used_ == 0; }

  // Whether the key of len words is stored.
  bool holds(const u64* key, int len) const {
    u64 h = hash(key, len);
    for (int k = 0; k < Probes; ++k) {
      const Slot& s = slot_[(h + k) & (Slots - 1)];
      if (s.gen != gen_) return false;  // keys are stored in the first free slot
      if (same(s, h, key, len)) return true;
    }
    return false;
  }

  // Stores the key of len words, unless the store lacks room or every slot
  // it may go to is taken.
  void add(const u64* key, int len) {
    u64 h = hash(key, len);
    if (used_ + 1 + len > Words) return;
    for (int k = 0; k < Probes; ++k) {
      Slot& s = slot_[(h + k) & (Slots - 1)];
      if (s.gen == gen_) continue;
      s = {h, static_cast<std::uint32_t>(used_), gen_};
      store_[used_++] = static_cast<u64>(len);
      for (int w = 0; w < len; ++w) store_[used_++] = key[w];
      return;
    }
  }

 private:
  struct Slot {
    u64 hash;           // the key's hash
    std::uint32_t at;   // key's place in store_: its length, then its words
    std::uint32_t gen;  // the search that stored it; any other one means free
  };

  static u64 mix(u64 h) {
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ULL;
    h ^= h >> 27;
    h *= 0x81dadef4bc2dd44dULL;
    return h ^ (h >> 33);
  }

  bool same(const Slot& s, u64 h, const u64* key, int len) const {
    if (s.hash != h || store_[s.at] != static_cast<u64>(len)) return false;
    for (int k = 0; k < len; ++k)
      if (store_[s.at + 1 + k] != key[k]) return false;
    return true;
  }

  Slot slot_[Slots];       // open addressing over the keys of the current search
  u64 store_[Words];       // the keys' words, one after another
  int used_ = 0;           // words of store_ in use
  std::uint32_t gen_ = 1;  // the current search; slots of any other are free (a zeroed slot too)
};

}  // namespace seatsearch
