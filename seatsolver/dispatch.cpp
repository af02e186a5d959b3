// Which version of the search runs (isa.h): the last one of this build that
// the CPU can run, chosen once when the program starts.
#include <vector>

#include "search.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace seatsearch {
// The entry points of each version, defined in its namespace by search.cpp
// and split.cpp.
namespace baseline {
void prepare(const Instance& instance, int threads);
std::optional<Grid> first_seating();
SearchAnswer first_seating_within(std::int64_t nodes);
long splits_opened();
}  // namespace baseline
#if SEATSEARCH_POPCNT
namespace popcnt {
void prepare(const Instance& instance, int threads);
std::optional<Grid> first_seating();
SearchAnswer first_seating_within(std::int64_t nodes);
long splits_opened();
}  // namespace popcnt
#endif
}  // namespace seatsearch

namespace {

bool cpu_has_popcnt() {
#if defined(__x86_64__)
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_POPCNT);
#else
  return false;
#endif
}

std::vector<SearchVersion> versions_of_this_build() {
  using namespace seatsearch;
  std::vector<SearchVersion> all{{"baseline", true, baseline::prepare, baseline::first_seating, baseline::first_seating_within, baseline::splits_opened}};
#if SEATSEARCH_POPCNT
  all.push_back({"popcnt", cpu_has_popcnt(), popcnt::prepare, popcnt::first_seating, popcnt::first_seating_within, popcnt::splits_opened});
#endif
  return all;
}

const std::vector<SearchVersion>& versions() {
  static const std::vector<SearchVersion> all = versions_of_this_build();
  return all;
}

const SearchVersion& pick() {
  const SearchVersion* best = &versions().front();
  for (const SearchVersion& v : versions())
    if (v.runs) best = &v;
  return *best;
}

const SearchVersion& chosen = pick();

}  // namespace

const std::vector<SearchVersion>& search_versions() { return versions(); }

void prepare(const Instance& instance, int threads) { chosen.prepare(instance, threads); }
std::optional<Grid> first_seating() { return chosen.first_seating(); }
SearchAnswer first_seating_within(std::int64_t nodes) { return chosen.first_seating_within(nodes); }
long splits_opened() { return chosen.splits_opened(); }
