// seatgen: draws instances of one family until one is within the limits of
// both seating programs and has what was asked of it, then writes it.
#include "seatgen.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "families.h"
#include "plain.h"
#include "search.h"
#include "solver_limits.h"
#include "textio.h"

namespace {

using u64 = std::uint64_t;

const char usage[] =
    "usage: seatgen [--family NAME] [--rows R] [--cols C] [--seed N] [--chance P] [--enemies D]\n"
    "               [--group K] [--haters K] [--spare S] [--want seated|none] [--plain-nodes]\n"
    "               [--at-least-plain N] [--plain-cap N] [--tries N]\n";

const char help[] =
    "usage: seatgen [--family NAME] [--rows R] [--cols C] [--seed N] [--chance P] [--enemies D]\n"
    "               [--group K] [--haters K] [--spare S] [--want seated|none] [--plain-nodes]\n"
    "               [--at-least-plain N] [--plain-cap N] [--tries N]\n"
    "\n"
    "Writes one seating instance, as enemy.inp holds it, to standard output:\n"
    "R x C persons (at most 11 x 11), no person with more than 20 enemies.\n"
    "The same options and seed give the same bytes on every machine.\n"
    "\n"
    "  --family NAME      random (default), dense, chain, group, regular, haters\n"
    "  --rows R, --cols C the grid (default 5 x 5)\n"
    "  --seed N           the random source's seed (default 1)\n"
    "  --chance P         random, dense, group: chance of each pair (default 0.3)\n"
    "  --enemies D        chain: each person an enemy of the next D (default 8);\n"
    "                     regular: every person D enemies, D even (default 4)\n"
    "  --group K          group: K mutual enemies, the highest numbers (default 5)\n"
    "  --haters K         haters: K persons hostile to all but --spare S others\n"
    "  --want seated|none draw until the instance has, or has no, seating\n"
    "  --plain-nodes      say on standard error how many nodes the plain search needs\n"
    "  --at-least-plain N draw until the plain search needs at least N nodes\n"
    "  --plain-cap N      the most nodes the plain search is given (default 10000000)\n"
    "  --tries N          draws before giving up (default 1000)\n"
    "  --help, -h         this text\n"
    "  --version          the version\n"
    "\n"
    "Exit status 0; 2 for a bad command line, with a message on standard error;\n"
    "1 when no draw had what was asked, or standard output cannot be written.\n"
    "See man seatgen.\n";

// The families by name, in the order of the usage.
enum class Family { random, dense, chain, group, regular, haters };
struct FamilyName {
  const char* name;
  Family family;
};
constexpr FamilyName family_names[] = {{"random", Family::random}, {"dense", Family::dense},
                                       {"chain", Family::chain},   {"group", Family::group},
                                       {"regular", Family::regular}, {"haters", Family::haters}};

// Both programs' limits: seatsolver's grid, and one enemy fewer than its
// rows hold, which is seatjudge's limit.
constexpr int most_rows = solver_limits.rows, most_cols = solver_limits.cols;
constexpr int most_enemies = 20;
constexpr u64 largest_count = 1000000000000000000;  // 10^18

struct Options {
  Family family = Family::random;  // which family to draw from
  int rows = 5, cols = 5;          // the grid
  u64 seed = 1;                    // the random source's seed
  double chance = 0.3;             // chance of each pair, for the random families
  int enemies = -1;                // chain's D, regular's D; -1 for the family's default
  int group = 5;                   // group: size of the group of mutual enemies
  int haters = 1, spare = 4;       // haters: how many, and how many others each spares
  int want = -1;                   // 1 seated, 0 none, -1 either
  bool plain_nodes = false;        // report the plain search's nodes
  u64 at_least_plain = 0;          // the plain search's nodes at least this
  u64 plain_cap = 10000000;        // nodes the plain search is given
  u64 tries = 1000;                // draws before giving up
};

int fail(const std::string& line, int status) {
  std::fprintf(stderr, "seatgen: %s\n", line.c_str());
  return status;
}

bool whole(const char* text, int least, int most, int& value) {
  u64 v;
  if (!whole_number(text, static_cast<u64>(least), static_cast<u64>(most), v)) return false;
  value = static_cast<int>(v);
  return true;
}

bool fraction(const char* text, double& value) {
  char* end;
  errno = 0;
  value = std::strtod(text, &end);
  return *text && !*end && errno == 0 && value >= 0 && value <= 1;
}

// 0 to go on, -1 after --help or --version, else the status to end with.
int parse(int argc, char** argv, Options& o) {
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    // An option with a value: its name, what it needs, and the check.
    auto with = [&](const char* name, const char* needs, auto&& take) {
      if (!is_option(arg, name)) return 0;
      const char* value = option_value(argc, argv, k);
      if (!value || !take(value)) return fail(std::string(name) + (value ? " " + std::string(value) + ":" : "") +
                                                  " needs " + needs, 2);
      return -2;  // taken
    };
    int r = 0;
    if (argc == 2 && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      std::fputs(help, stdout);
      return -1;
    } else if (argc == 2 && std::strcmp(arg, "--version") == 0) {
      std::fputs("seatgen " PROGRAM_VERSION "\n", stdout);
      return -1;
    } else if (std::strcmp(arg, "--plain-nodes") == 0) {
      o.plain_nodes = true;
    } else if ((r = with("--family", "random, dense, chain, group, regular or haters", [&](const char* v) {
                  for (const FamilyName& f : family_names)
                    if (std::strcmp(v, f.name) == 0) return o.family = f.family, true;
                  return false;
                }))) {
    } else if ((r = with("--rows", "a number of rows from 1 to 11", [&](const char* v) { return whole(v, 1, most_rows, o.rows); }))) {
    } else if ((r = with("--cols", "a number of columns from 1 to 11", [&](const char* v) { return whole(v, 1, most_cols, o.cols); }))) {
    } else if ((r = with("--seed", "a whole number", [&](const char* v) { return whole_number(v, 0, UINT64_MAX / 10, o.seed); }))) {
    } else if ((r = with("--chance", "a number from 0 to 1", [&](const char* v) { return fraction(v, o.chance); }))) {
    } else if ((r = with("--enemies", "a number from 0 to 20", [&](const char* v) { return whole(v, 0, most_enemies, o.enemies); }))) {
    } else if ((r = with("--group", "a number from 0 to 21", [&](const char* v) { return whole(v, 0, most_enemies + 1, o.group); }))) {
    } else if ((r = with("--haters", "a number from 0 to 21", [&](const char* v) { return whole(v, 0, 21, o.haters); }))) {
    } else if ((r = with("--spare", "a number from 0 to 120", [&](const char* v) { return whole(v, 0, 120, o.spare); }))) {
    } else if ((r = with("--want", "seated or none", [&](const char* v) {
                  o.want = std::strcmp(v, "seated") == 0 ? 1 : std::strcmp(v, "none") == 0 ? 0 : -2;
                  return o.want >= 0;
                }))) {
    } else if ((r = with("--at-least-plain", "a whole number", [&](const char* v) { return whole_number(v, 0, largest_count, o.at_least_plain); }))) {
    } else if ((r = with("--plain-cap", "a whole number", [&](const char* v) { return whole_number(v, 0, largest_count, o.plain_cap); }))) {
    } else if ((r = with("--tries", "a number from 1", [&](const char* v) { return whole_number(v, 0, largest_count, o.tries) && o.tries > 0; }))) {
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
    if (r > 0) return r;
  }
  if (o.enemies < 0) o.enemies = o.family == Family::chain ? 8 : 4;
  if (o.family == Family::regular && (o.enemies % 2 || o.enemies + 1 > o.rows * o.cols))
    return fail("--enemies for regular needs an even number below the persons", 2);
  if (o.family == Family::group && o.group > o.rows * o.cols) return fail("--group needs at most the grid's persons", 2);
  if (o.family == Family::chain && o.enemies > 10) return fail("--enemies for chain needs a number from 0 to 10", 2);
  return 0;
}

Instance draw(const Options& o, Draws& rng) {
  switch (o.family) {
    case Family::random: return random_pairs(o.rows, o.cols, o.chance, rng);
    case Family::dense: return dense(o.rows, o.cols, o.chance, 1, rng);
    case Family::chain: return next_d(o.rows, o.cols, o.enemies);
    case Family::group: return hostile_group(o.rows, o.cols, o.group, o.chance, rng);
    case Family::regular: return regular(o.rows, o.cols, o.enemies, rng);
    case Family::haters: return haters(o.rows, o.cols, o.haters, o.spare, rng);
  }
  return blank(o.rows, o.cols);
}

// Every person's enemies, each pair counted at both of its persons.
std::vector<int> degrees(const Instance& in) {
  std::vector<int> degree(in.rows * in.cols + 1);
  for (int p = 1; p <= in.rows * in.cols; ++p)
    for (int q : in.lists[p]) ++degree[p], ++degree[q];
  return degree;
}

// Whether every person has at most both programs' number of enemies, and
// for regular exactly d.
bool acceptable(const Instance& in, const Options& o) {
  std::vector<int> degree = degrees(in);
  for (int p = 1; p <= in.rows * in.cols; ++p)
    if (degree[p] > most_enemies || (o.family == Family::regular && degree[p] != o.enemies)) return false;
  return true;
}

// Puts the instance into the seating model as the reader leaves it: each
// row the person's own list, completed by the lower-numbered persons whose
// lists name them.
void load_model(const Instance& in) {
  M = static_cast<i16>(in.rows);
  N = static_cast<i16>(in.cols);
  int n = in.rows * in.cols;
  std::memset(e, 0, sizeof e);
  std::memset(t, 0, sizeof t);
  for (int p = 1; p <= n; ++p) {
    for (int q : in.lists[p]) e[p][++e[p][0]] = static_cast<i16>(q);
    for (int k = 1; k < p; ++k)
      for (int q : in.lists[k])
        if (q == p) e[p][++e[p][0]] = static_cast<i16>(k);
  }
}

// The plain search's nodes on the loaded instance; cap + 1 when it did not
// finish within cap.
u64 plain_count(u64 cap) {
  plain_steps = static_cast<long>(cap);
  int r = plain(1);
  std::memset(t, 0, sizeof t);
  return r < 0 ? cap + 1 : cap - static_cast<u64>(plain_steps);
}

bool seated() {
  std::memset(t, 0, sizeof t);
  prepare(1);
  bool found = put(1);
  std::memset(t, 0, sizeof t);
  return found;
}

int flushed() {
  std::fflush(stdout);
  if (!std::ferror(stdout)) return 0;
  return fail("standard output cannot be written", 1);
}

}  // namespace

int seatgen_main(int argc, char** argv) {
  ignore_closed_pipe();
  Options o;
  if (int status = parse(argc, argv, o)) return status < 0 ? flushed() : status;
  SplitMix rng(o.seed);
  u64 cap = std::max(o.plain_cap, o.at_least_plain);
  for (u64 k = 0; k < o.tries; ++k) {
    Instance in = draw(o, rng);
    if (!acceptable(in, o)) continue;
    load_model(in);
    if (o.want >= 0 && seated() != (o.want == 1)) continue;
    u64 nodes = 0;
    if (o.plain_nodes || o.at_least_plain) {
      nodes = plain_count(cap);
      if (nodes < o.at_least_plain) continue;
    }
    put(out, text(in).c_str());
    if (int status = flushed()) return status;
    if (o.plain_nodes) {
      if (nodes > cap)
        std::fprintf(stderr, "plain search: more than %llu nodes\n", static_cast<unsigned long long>(cap));
      else
        std::fprintf(stderr, "plain search: %llu nodes\n", static_cast<unsigned long long>(nodes));
    }
    return 0;
  }
  return fail("no instance had what was asked in " + std::to_string(o.tries) + " draws", 1);
}
