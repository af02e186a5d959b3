// Which version of the search runs (isa.h): the last one of this build that
// the CPU can run, chosen once when the program starts.
#include <vector>

#include "search.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

// Each version's entry points (search.h), which its file defines in its
// namespace (search_<version>.cpp).
namespace seatsearch::baseline {
SEATSEARCH_ENTRY_POINTS(SEATSEARCH_DECLARE)
}  // namespace seatsearch::baseline
#if SEATSEARCH_POPCNT
namespace seatsearch::popcnt {
SEATSEARCH_ENTRY_POINTS(SEATSEARCH_DECLARE)
}  // namespace seatsearch::popcnt
#endif

namespace {

#if SEATSEARCH_POPCNT
bool cpu_has_popcnt() {
#if defined(__x86_64__)
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_POPCNT);
#else
  return false;
#endif
}
#endif

// The entry points of the version whose namespace is aliased as `version`,
// for a SearchVersion.
#define ADDRESS_IN_VERSION(result, entry, parameters, arguments) &version::entry,

std::vector<SearchVersion> versions_of_this_build() {
  std::vector<SearchVersion> all;
  {
    namespace version = seatsearch::baseline;
    all.push_back({"baseline", true, SEATSEARCH_ENTRY_POINTS(ADDRESS_IN_VERSION)});
  }
#if SEATSEARCH_POPCNT
  {
    namespace version = seatsearch::popcnt;
    all.push_back({"popcnt", cpu_has_popcnt(), SEATSEARCH_ENTRY_POINTS(ADDRESS_IN_VERSION)});
  }
#endif
  return all;
}

#undef ADDRESS_IN_VERSION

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

// Each entry point runs the chosen version's.
#define RUN_CHOSEN(result, entry, parameters, arguments) \
  result entry parameters { return chosen.entry arguments; }
SEATSEARCH_ENTRY_POINTS(RUN_CHOSEN)
#undef RUN_CHOSEN
