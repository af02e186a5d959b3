// Writes three-pile problem files for organisers: random amounts of a chosen
// total or bit size, or a hardest problem of a total, each with the shortest
// count the pile search proves as its reference count.  The draws come from
// a generator of its own, so a seed gives the same bytes everywhere, and the
// search runs on a node budget, so nothing depends on timing.
//
//   pilegen [--seed N] [--nodes N] [--draws K] (--total T | --bits B | --hardest T)
//   pilegen --suite DIR [--count N] [...] (--total T | --bits B | --hardest T)...
#include "pilegen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli.h"
#include "plain.h"
#include "search.h"
#include "textio.h"

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using pilesearch::Answer, pilesearch::Piles;

constexpr u64 largest_total = INT32_MAX;  // what pilesolver and pilejudge take
constexpr u64 least_total = 3;            // three piles of at least 1
constexpr u64 largest_nodes = 1000000000000000000;  // 10^18, as pilesolver
constexpr u64 default_nodes = 20000000;   // a few seconds of search
constexpr u64 default_draws = 20;
constexpr u64 largest_draws = 1000000;
constexpr u64 largest_count = 10000;

const Program program = {
    "pilegen",
    "usage: pilegen [--seed N] [--nodes N] [--draws K] (--total T | --bits B | --hardest T)\n"
    "       pilegen --suite DIR [--count N] [--seed N] [--nodes N] [--draws K] (--total T | --bits B | --hardest T)...\n"
    "\n"
    "Writes one three-pile problem file to standard output: the three amounts on\n"
    "one line, the reference count on the next, the shortest count the pile\n"
    "search proves.  One line on standard error says whether it was proven.\n"
    "\n"
    "  --total T    random amounts of at least 1 adding up to T (3 to 2147483647)\n"
    "  --bits B     the same with a random total of B bits (2 to 31)\n"
    "  --hardest T  a problem of total T needing the most moves: exhaustively\n"
    "               up to total 10000, beyond that the longest of K draws\n"
    "  --seed N     the generator's seed (default 1): the same bytes everywhere\n"
    "  --nodes N    states the search may visit per problem (default 20000000)\n"
    "  --draws K    draws for --hardest beyond 10000 (default 20)\n"
    "  --suite DIR  write DIR/01.in, DIR/02.in, ... and DIR/summary.txt instead:\n"
    "               --count N problems (default 1) of each kind given, problem i\n"
    "               as made alone with the seed plus i - 1\n"
    "  --help, -h   this text\n"
    "  --version    the version\n"
    "\n"
    "Exit status 0; 2 for a bad command line; 1 when standard output cannot\n"
    "be written.\n"
    "See man pilegen.\n"};

using pilegen::Request;

// splitmix64: a fixed sequence for each seed on every machine.
struct Generator {
  u64 state;  // advanced by a constant per draw
  u64 next() {
    u64 z = state += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n), n > 0: draws past the last whole multiple of n are
  // drawn again, so that no value is favoured.
  u64 below(u64 n) {
    u64 limit = UINT64_MAX - UINT64_MAX % n;
    for (;;)
      if (u64 x = next(); x < limit) return x % n;
  }
};

int fail(const std::string& line) {
  std::fprintf(stderr, "pilegen: %s\n", line.c_str());
  return 2;
}

// The command line: one problem, or with --suite a numbered set of them.
struct Options {
  Request settings;             // seed, nodes and draws; kind and value unused
  std::vector<Request> groups;  // each kind option in order, with the settings
  const char* suite;            // the directory of a suite, or null for one problem on standard output
  u64 count;                    // problems of each group in a suite
};

// Parses the command line; 0 to go on, otherwise the status to end with.
int parse(int argc, char** argv, Options& o) {
  o = {{Request::none, 0, 1, default_nodes, default_draws}, {}, nullptr, 1};
  u64 value = 0;  // of the kind option just read
  struct Numeric {
    const char* name;    // the option
    u64 least, most;     // its range
    u64* value;          // where it goes
    Request::Kind kind;  // the kind it picks, Request::none for a setting
  };
  const Numeric numeric[] = {
      {"--total", least_total, largest_total, &value, Request::total},
      {"--bits", 2, 31, &value, Request::bits},
      {"--hardest", least_total, largest_total, &value, Request::hardest},
      {"--seed", 0, UINT64_MAX, &o.settings.seed, Request::none},
      {"--nodes", 0, largest_nodes, &o.settings.nodes, Request::none},
      {"--draws", 1, largest_draws, &o.settings.draws, Request::none},
      {"--count", 1, largest_count, &o.count, Request::none},
  };
  std::vector<std::pair<Request::Kind, u64>> kinds;
  for (int k = 1; k < argc; ++k) {
    if (is_option(argv[k], "--suite")) {
      o.suite = option_value(argc, argv, k);
      if (!o.suite || !*o.suite) return fail("--suite needs a directory");
      continue;
    }
    const Numeric* option = nullptr;
    for (const Numeric& n : numeric)
      if (is_option(argv[k], n.name)) option = &n;
    if (!option) return usage_error(program);
    const char* text = option_value(argc, argv, k);
    if (!text) return fail(std::string(option->name) + " needs a number");
    if (!whole_number(text, option->least, option->most, *option->value))
      return fail(std::string(option->name) + " " + text + ": not a whole number from " +
                  std::to_string(option->least) + " to " + std::to_string(option->most));
    if (option->kind != Request::none) kinds.emplace_back(option->kind, value);
  }
  // One problem at a time without --suite; a suite takes any number of kinds.
  if (kinds.empty() || (!o.suite && kinds.size() > 1) || (!o.suite && o.count != 1)) return usage_error(program);
  for (auto [kind, v] : kinds) {
    Request r = o.settings;
    r.kind = kind;
    r.value = v;
    o.groups.push_back(r);
  }
  return 0;
}

std::string moves(std::size_t count) { return std::to_string(count) + (count == 1 ? " move" : " moves"); }

}  // namespace

namespace pilegen {

namespace {

// A total of the given bits, 2 to 31, from the generator state, which advances.
u64 random_total(u64& state, int bits) {
  Generator g{state};
  u64 total = (u64{1} << (bits - 1)) + g.below(u64{1} << (bits - 1));
  state = g.state;
  return total < least_total ? least_total : total;
}

}  // namespace

Piles random_piles(u64& state, u64 total) {
  Generator g{state};
  // Two distinct cuts in 1 .. total - 1: every ordered split into three
  // positive amounts equally likely.
  u64 x = 1 + g.below(total - 1), y = 1 + g.below(total - 2);
  if (y >= x) ++y;
  u64 low = x < y ? x : y, high = x < y ? y : x;
  state = g.state;
  return {static_cast<u32>(low), static_cast<u32>(high - low), static_cast<u32>(total - high)};
}

Made make(const Request& r) {
  u64 state = r.seed;
  if (r.kind == Request::hardest && r.value <= exhaustive_up_to) {
    Piles hardest{};
    pilesearch::most_moves(static_cast<int>(r.value), &hardest);
    return {hardest, pilesearch::solve(hardest, {INFINITY, r.nodes})};
  }
  if (r.kind == Request::hardest) {
    Made best{};
    for (u64 k = 0; k < r.draws; ++k) {
      Piles p = random_piles(state, r.value);
      Answer a = pilesearch::solve(p, {INFINITY, r.nodes});
      if (k == 0 || a.moves.size() > best.answer.moves.size()) best = {p, a};
    }
    return best;
  }
  u64 total = r.kind == Request::bits ? random_total(state, static_cast<int>(r.value)) : r.value;
  Piles p = random_piles(state, total);
  return {p, pilesearch::solve(p, {INFINITY, r.nodes})};
}

void write_problem(std::FILE* f, const Made& m) {
  for (int k = 0; k < 3; ++k) {
    put(f, static_cast<std::int32_t>(m.piles[k]));
    put(f, k < 2 ? " " : "\n");
  }
  put(f, static_cast<std::int32_t>(m.answer.moves.size()));
  put(f, "\n");
}

}  // namespace pilegen

namespace {

// What standard error says of a problem's count.
std::string verdict(const pilegen::Made& m, u64 nodes) {
  std::size_t count = m.answer.moves.size();
  if (m.answer.bound == static_cast<int>(count)) return "shortest: " + moves(count);
  return "pilegen: not proven within " + std::to_string(nodes) + " nodes: the reference count is the " +
         moves(count) + " found; none shorter than " + std::to_string(m.answer.bound) + " exists";
}

int write_one(const Request& r) {
  pilegen::Made m = pilegen::make(r);
  pilegen::write_problem(out, m);
  std::fflush(out);
  if (std::ferror(out)) {
    fail("standard output cannot be written");
    return 1;
  }
  std::fprintf(stderr, "%s\n", verdict(m, r.nodes).c_str());
  return 0;
}

// DIR/01.in, DIR/02.in, ...: the groups in order, count problems each,
// problem i (from 1) made as alone with the seed plus i - 1; the numbers
// take two digits, more where there are more problems.  DIR/summary.txt
// has one row per problem: number, amounts, reference count, proven.
int write_suite(const Options& o) {
  std::error_code ignored;
  std::filesystem::create_directory(o.suite, ignored);  // an existing directory is used as it is
  u64 problems = o.count * o.groups.size();
  int width = std::max<int>(2, static_cast<int>(std::to_string(problems).size()));
  std::string dir = std::string(o.suite) + "/";
  std::FILE* summary = create((dir + "summary.txt").c_str());
  if (!summary) {
    fail(dir + "summary.txt cannot be written");
    return 1;
  }
  put(summary, "test amounts reference proven\n");
  u64 number = 0;
  int unproven = 0;
  for (const Request& group : o.groups)
    for (u64 k = 0; k < o.count; ++k) {
      ++number;
      Request r = group;
      r.seed = group.seed + (number - 1);  // wraps past the largest seed, the same everywhere
      pilegen::Made m = pilegen::make(r);
      std::string name = std::to_string(number);
      name.insert(0, static_cast<std::size_t>(width) - name.size(), '0');
      std::FILE* f = create((dir + name + ".in").c_str());
      bool written = f != nullptr;
      if (f) {
        pilegen::write_problem(f, m);
        written = !std::ferror(f);
        written = std::fclose(f) == 0 && written;
      }
      if (!written) {
        std::fclose(summary);
        fail(dir + name + ".in cannot be written");
        return 1;
      }
      bool proven = m.answer.bound == static_cast<int>(m.answer.moves.size());
      unproven += !proven;
      put(summary, name.c_str());
      for (u32 a : m.piles) {
        put(summary, " ");
        put(summary, static_cast<std::int32_t>(a));
      }
      put(summary, " ");
      put(summary, static_cast<std::int32_t>(m.answer.moves.size()));
      put(summary, proven ? " yes\n" : " no\n");
      if (!proven) std::fprintf(stderr, "%s: %s\n", name.c_str(), verdict(m, r.nodes).c_str());
    }
  bool failed = std::ferror(summary) != 0;
  if (std::fclose(summary) != 0 || failed) {
    fail(dir + "summary.txt cannot be written");
    return 1;
  }
  std::fprintf(stderr, "%llu problems, %d of them unproven\n", static_cast<unsigned long long>(problems), unproven);
  return 0;
}

}  // namespace

int pilegen_main(int argc, char** argv) {
  ignore_closed_pipe();  // a problem that cannot be written ends with status 1
  if (answer_options(argc, argv, program)) {
    std::fflush(out);
    return std::ferror(out) ? (fail("standard output cannot be written"), 1) : 0;
  }
  Options o;
  if (int status = parse(argc, argv, o)) return status;
  return o.suite ? write_suite(o) : write_one(o.groups[0]);
}
