// seatgen: draws instances of one family until one is within the limits of
// both seating programs and has what was asked of it, then writes it; with
// --suite, a numbered test set of them beside their jury answers; with
// --package, a contest problem package around such a set
// (problempackage/).
#include "seatgen.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli.h"
#include "contest_input.h"
#include "embedded_singles.h"
#include "families.h"
#include "judge_limits.h"
#include "package.h"
#include "plain.h"
#include "search.h"
#include "seating.h"
#include "solver_limits.h"
#include "suite.h"
#include "tasks.h"
#include "textio.h"

namespace {

using u64 = std::uint64_t;

// The name that --version prints and the --help text (cli.h).
const Program program{"seatgen",
    "usage: seatgen [--family NAME] [--rows R] [--cols C] [--seed N] [--chance P] [--enemies D]\n"
    "               [--group K] [--haters K] [--spare S] [--want seated|none] [--plain-nodes]\n"
    "               [--at-least-plain N] [--plain-cap N] [--tries N] [--nodes N]\n"
    "       seatgen --suite DIR [--count N | --plan FILE] [options]\n"
    "       seatgen --package DIR [--format 2023-07|2025-09|legacy] [--count N | --plan FILE] [options]\n"
    "\n"
    "Writes one seating instance, as enemy.inp holds it, to standard output:\n"
    "R x C persons (at most 11 x 11), no person with more than 20 enemies.\n"
    "The same options and seed give the same bytes on every machine.\n"
    "\n"
    "  --family NAME      random (default), dense, chain, group, regular, haters\n"
    "  --rows R, --cols C the grid (default 5 x 5)\n"
    "  --seed N           the random source's seed (default 1)\n"
    "  --chance P         random, dense, group: chance of each pair (default 0.3,\n"
    "                     0.7 with --want none)\n"
    "  --enemies D        chain: each person an enemy of the next D (default 8);\n"
    "                     regular: every person D enemies, D even (default 4)\n"
    "  --group K          group: K mutual enemies, the highest numbers (default 5)\n"
    "  --haters K         haters: K persons hostile to all but --spare S others\n"
    "  --want seated|none draw until the instance has, or has no, seating\n"
    "  --plain-nodes      say on standard error how many nodes the plain search needs\n"
    "  --at-least-plain N draw until the plain search needs at least N nodes\n"
    "  --plain-cap N      the most nodes the plain search is given (default 10000000)\n"
    "  --tries N          draws before giving up (default 1000)\n"
    "  --nodes N          the seating search's budget per draw for --want and a\n"
    "                     suite's answers, in nodes (default 1000000); a draw it\n"
    "                     leaves undecided is skipped, counted on standard error\n"
    "  --suite DIR        write a test set instead, LF line ends: DIR/01.in (as\n"
    "                     enemy.inp) beside DIR/01.ans (the seating as seatsolver\n"
    "                     writes it, or \"not found\"), ..., and DIR/summary.txt with\n"
    "                     the columns test size pairs answer plain ms; test i is\n"
    "                     what seatgen writes alone with its options and the seed\n"
    "                     plus i - 1, or a later seed when that one repeats a test\n"
    "                     of the set\n"
    "  --count N          a suite of N tests of the kind the options describe\n"
    "  --plan FILE        a suite from FILE: lines \"COUNT OPTION...\", each read\n"
    "                     over the command line's options; '#' starts a comment\n"
    "  --package DIR      write a contest problem package instead, LF line ends:\n"
    "                     problem.yaml, the statement, data/sample, data/secret\n"
    "                     (the suite of --count or --plan, or of the options of a\n"
    "                     test's kind, else a default plan of every family), the\n"
    "                     validators, submissions and DIR/summary.txt; a draw left\n"
    "                     undecided within --nodes stops it, status 1\n"
    "  --format VERSION   the package format's version: 2023-07 (default), 2025-09\n"
    "                     or legacy\n"
    "  --help, -h         this text, when it is the only argument\n"
    "  --version          the version, when it is the only argument\n"
    "\n"
    "Exit status 0; 2 for a bad command line or plan, with a message on standard\n"
    "error; 1 when no draw had what was asked, a package's answer is undecided,\n"
    "or the output cannot be written.\n"
    "See man seatgen.\n"};

// The families, in the order of the usage and of their names.
enum class Family { random, dense, chain, group, regular, haters };
const char* const family_names[] = {"random", "dense", "chain", "group", "regular", "haters", nullptr};

// --want's words, each at the index that Options::want holds for it.
const char* const want_words[] = {"none", "seated", nullptr};

// Within both programs' limits: seatsolver's grid, and seatjudge's enemies,
// one fewer than seatsolver's rows hold.
constexpr int most_rows = std::min(solver_limits.rows, judge_limits.rows);
constexpr int most_cols = std::min(solver_limits.cols, judge_limits.cols);
constexpr int most_enemies = std::min(solver_limits.enemies, judge_limits.enemies);
constexpr u64 largest_count = 1000000000000000000;  // 10^18
constexpr u64 largest_tests = 10000;                // tests of one suite group
constexpr int regular_draws = 1000;                 // unions of cycles tried for one regular instance
constexpr int seat_time_limit = 2;                  // a package's seconds per test

struct Options {
  Family family = Family::random;  // which family to draw from
  int rows = 5, cols = 5;          // the grid
  u64 seed = 1;                    // the random source's seed
  double chance = -1;              // chance of each pair, for the random families; -1 for the default
  int enemies = -1;                // chain's D, regular's D; -1 for the family's default
  int group = 5;                   // group: size of the group of mutual enemies
  int haters = 1, spare = 4;       // haters: how many, and how many others each spares
  int want = -1;                   // 1 seated, 0 none, -1 either
  bool plain_nodes = false;        // report the plain search's nodes
  u64 at_least_plain = 0;          // the plain search's nodes at least this
  u64 plain_cap = 10000000;        // nodes the plain search is given
  u64 tries = 1000;                // draws before giving up
  u64 nodes = 1000000;             // the seating search's budget per draw, in nodes of its completion search
};

int fail(const std::string& line, int status) { return tell(program, line, status); }

// Where a suite's tests come from and where it goes.
struct Suite {
  const char* dir = nullptr;      // --suite: the directory, or null for one instance on standard output
  const char* package = nullptr;  // --package: the package's directory, or null
  int format = 0;                 // --format: the package format's version, an index of format_names
  bool format_given = false;      // --format was given
  bool kind_given = false;        // an option of a test's kind (not --seed, --nodes or the like) was given
  u64 count = 0;                  // --count: tests of the kind the options describe, 0 when not given
  const char* plan = nullptr;     // --plan: the plan file, or null
};

// Indices in read_options' list of the options that describe the kind of
// a test; the others (--seed, --plain-nodes, --plain-cap, --tries,
// --nodes) change how it is found, and a package's default plan takes them.
constexpr std::size_t kind_options[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 11};

// A group of a suite's tests, drawn alike.
struct Group {
  u64 count;        // its tests
  Options options;  // each test's options, but for the seed, which goes up by one a test
};

// A number option of seatgen, its messages "NAME needs WHAT" and "NAME
// VALUE: needs WHAT".
template <class Number>
Option number_option(const char* name, Number least, Number most, Number& into, const char* what) {
  return whole(name, least, most, into, what, std::string("needs ") + what);
}

// Reads the options argv[1..argc-1] into o, and those of a suite into s;
// where is "" on the command line, "FILE:LINE: " on a plan's line, which
// takes no suite options (s null) and tells every refusal in a message.
// 0, or the status to end with after the message.
int read_options(int argc, char** argv, Options& o, Suite* s, const std::string& where) {
  int family = static_cast<int>(o.family);  // the index of its name
  std::vector<Option> options = {
      word("--family", family_names, family, "random, dense, chain, group, regular or haters"),
      number_option("--rows", 1, most_rows, o.rows, "a number of rows from 1 to 11"),
      number_option("--cols", 1, most_cols, o.cols, "a number of columns from 1 to 11"),
      number_option<u64>("--seed", 0, UINT64_MAX, o.seed, "a whole number"),
      decimal("--chance", 1, o.chance, "a number from 0 to 1"),
      number_option("--enemies", 0, most_enemies, o.enemies, "a number from 0 to 20"),
      number_option("--group", 0, most_enemies + 1, o.group, "a number from 0 to 21"),
      number_option("--haters", 0, 21, o.haters, "a number from 0 to 21"),
      number_option("--spare", 0, 120, o.spare, "a number from 0 to 120"),
      word("--want", want_words, o.want, "seated or none"),
      flag("--plain-nodes", o.plain_nodes),
      number_option<u64>("--at-least-plain", 0, largest_count, o.at_least_plain, "a whole number"),
      number_option<u64>("--plain-cap", 0, largest_count, o.plain_cap, "a whole number"),
      number_option<u64>("--tries", 1, largest_count, o.tries, "a number from 1"),
      number_option<u64>("--nodes", 0, largest_count, o.nodes, "a whole number"),
  };
  std::size_t package_format = 0;  // the index of --format, when s
  if (s) {
    options.push_back(path("--suite", s->dir, "a directory"));
    options.push_back(path("--plan", s->plan, "a file"));
    options.push_back(number_option<u64>("--count", 1, largest_tests, s->count, "a number from 1 to 10000"));
    options.push_back(path("--package", s->package, "a directory"));
    package_format = options.size();
    options.push_back(word("--format", problempackage::format_names, s->format, "2023-07, 2025-09 or legacy"));
  }
  const CommandLine line = read_command_line(argc, argv, options, options_only);
  const CommandRefusal& refusal = line.refusal;
  o.family = static_cast<Family>(family);
  if (s)
    for (const Given& g : line.given) {
      s->kind_given = s->kind_given || std::find(std::begin(kind_options), std::end(kind_options), g.option) != std::end(kind_options);
      s->format_given = s->format_given || g.option == package_format;
    }
  if (refusal.wrong == Wrong::nothing) return 0;
  if (s) return tell_refusal(program, refusal);
  if (refusal.wrong == Wrong::unknown) return fail(where + refusal.arg + " is not an option of a test", 2);
  if (refusal.wrong == Wrong::repeated) return fail(where + refusal.option + " is given twice", 2);
  return fail(where + refusal.message, 2);
}

// The family's defaults and the checks that need every option: 0, or the
// status to end with after the message.
int finish(Options& o, const std::string& where) {
  if (o.enemies < 0) o.enemies = o.family == Family::chain ? 8 : 4;
  // Below about 0.65 nearly every 5 x 5 instance has a seating.
  if (o.chance < 0) o.chance = o.want == 0 ? 0.7 : 0.3;
  if (o.family == Family::regular && (o.enemies % 2 || o.enemies + 1 > o.rows * o.cols))
    return fail(where + "--enemies for regular needs an even number below the persons", 2);
  if (o.family == Family::group && o.group > o.rows * o.cols) return fail(where + "--group needs at most the grid's persons", 2);
  if (o.family == Family::chain && o.enemies > 10) return fail(where + "--enemies for chain needs a number from 0 to 10", 2);
  return 0;
}

// Whether a package takes its default plan: no plan and no kind given.
bool default_plan_asked(const Suite& s) { return s.package && !s.plan && !s.count && !s.kind_given; }

// The command line: 0 to go on, -1 after --help or --version, else the
// status to end with.  o is left unfinished for a suite, whose plan lines
// start from it.
int parse(int argc, char** argv, Options& o, Suite& s) {
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) {
    print_asked(program, asked);
    return -1;
  }
  if (int status = read_options(argc, argv, o, &s, "")) return status;
  if (s.dir && s.package) return fail("--suite or --package, not both", 2);
  if (!s.dir && !s.package && (s.count || s.plan)) return fail("--count and --plan need --suite or --package", 2);
  if (!s.package && s.format_given) return fail("--format needs --package", 2);
  if (s.count && s.plan) return fail("--count or --plan, not both", 2);
  return s.plan || default_plan_asked(s) ? 0 : finish(o, "");
}

// The plan's groups from f, each line's options read over the command
// line's (o): "COUNT OPTION...", '#' to the end of a line a comment; path
// names the plan in messages.  0, or the status to end with after the
// message.
int read_plan_lines(std::istream& f, const char* path, const Options& o, std::vector<Group>& groups) {
  std::string line;
  for (int number = 1; std::getline(f, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    if (args.empty()) continue;
    std::string where = std::string(path) + ":" + std::to_string(number) + ": ";
    Group g{0, o};
    if (!whole_number(args[0].c_str(), 1, largest_tests, g.count))
      return fail(where + "needs a count of tests from 1 to 10000, then the options", 2);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    if (int status = read_options(static_cast<int>(argv.size()), argv.data(), g.options, nullptr, where)) return status;
    if (int status = finish(g.options, where)) return status;
    groups.push_back(g);
  }
  if (f.bad() || (!f.eof() && f.fail())) return fail(std::string(path) + " cannot be read", 2);
  if (groups.empty()) return fail(std::string(path) + " plans no tests", 2);
  return 0;
}

// The plan in the file at path.
int read_plan(const char* path, const Options& o, std::vector<Group>& groups) {
  std::error_code ignored;
  std::ifstream f(path);
  if (!f || std::filesystem::is_directory(path, ignored)) return fail(std::string(path) + " cannot be read", 2);
  return read_plan_lines(f, path, o, groups);
}

DrawnInstance draw(const Options& o, Draws& rng) {
  switch (o.family) {
    case Family::random: return random_pairs(o.rows, o.cols, o.chance, rng);
    case Family::dense: return dense(o.rows, o.cols, o.chance, 1, rng);
    case Family::chain: return next_d(o.rows, o.cols, o.enemies);
    case Family::group: return hostile_group(o.rows, o.cols, o.group, o.chance, rng);
    case Family::regular: return exactly_regular(o.rows, o.cols, o.enemies, regular_draws, rng);
    case Family::haters: return haters(o.rows, o.cols, o.haters, o.spare, rng);
  }
  return blank(o.rows, o.cols);
}

// Whether every person has at most both programs' number of enemies, and
// for regular exactly d.
bool acceptable(const DrawnInstance& in, const Options& o) {
  std::vector<int> degree = degrees(in);
  for (int p = 1; p <= in.rows * in.cols; ++p)
    if (degree[p] > most_enemies || (o.family == Family::regular && degree[p] != o.enemies)) return false;
  return true;
}

// The model's Instance of in, as the reader makes it of in's text: each
// row the person's own list, completed by the lower-numbered persons whose
// lists name them.  in must be acceptable(), so that every row fits.
Instance model_of(const DrawnInstance& in) {
  Instance model;
  model.rows = static_cast<i16>(in.rows);
  model.cols = static_cast<i16>(in.cols);
  auto& e = model.enemies;
  int n = in.rows * in.cols;
  for (int p = 1; p <= n; ++p) {
    for (int q : in.lists[p]) e[p][++e[p][0]] = static_cast<i16>(q);
    for (int k = 1; k < p; ++k)
      for (int q : in.lists[k])
        if (q == p) e[p][++e[p][0]] = static_cast<i16>(k);
  }
  return model;
}

// The plain search's cap: --plain-cap, raised to --at-least-plain.
u64 plain_cap(const Options& o) { return std::max(o.plain_cap, o.at_least_plain); }

// The plain search's nodes on the instance; cap + 1 when it did not finish
// within cap.
u64 plain_count(const Instance& model, u64 cap) {
  PlainAnswer plain = plain_search(model, static_cast<long long>(cap));
  return plain.found < 0 ? cap + 1 : static_cast<u64>(plain.placements);
}

// The seating search's answer on the instance within `nodes` of its
// completion search, on one thread: found 1 with the seating seatsolver
// writes, 0 none, -1 undecided within the budget.
SearchAnswer seated(const Instance& model, u64 nodes) {
  prepare(model, 1);
  return first_seating_within(static_cast<std::int64_t>(std::min<u64>(nodes, INT64_MAX)));
}

// An instance that one draw loop found, with what was asked of it.
struct Found {
  DrawnInstance in;  // the instance as drawn, which its text writes
  Instance model;    // the same as the programs read it
  int answer;        // 1 seated, 0 none, -1 not asked
  Grid seating;      // the seating seatsolver writes, when answer is 1
  u64 plain;         // the plain search's nodes, the cap + 1 over it; 0 when not asked
  double ms;         // the seating search's time on it, in milliseconds
};

// Draws from o.seed until an instance is within the limits and has what o
// asks, at most o.tries times; with answer and count_plain, its answer and
// the plain search's nodes are found too.  undecided counts the draws the
// seating search did not decide within o.nodes, which are skipped; with
// `settle` the first of them ends the search, unfound.
bool find(const Options& o, bool answer, bool count_plain, Found& found, u64& undecided, bool settle = false) {
  SplitMix rng(o.seed);
  u64 cap = plain_cap(o);
  for (u64 k = 0; k < o.tries; ++k) {
    DrawnInstance in = draw(o, rng);
    if (!acceptable(in, o)) continue;
    Instance model = model_of(in);
    SearchAnswer seating{-1, Grid{}};
    double ms = 0;
    if (answer || o.want >= 0) {
      auto start = std::chrono::steady_clock::now();
      seating = seated(model, o.nodes);
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (seating.found < 0) {
        ++undecided;
        if (settle) return false;
        continue;
      }
      if (o.want >= 0 && seating.found != o.want) continue;
    }
    u64 nodes = 0;
    if (count_plain || o.at_least_plain) {
      nodes = plain_count(model, cap);
      if (nodes < o.at_least_plain) continue;
    }
    found = {std::move(in), model, seating.found, seating.grid, nodes, ms};
    return true;
  }
  return false;
}

std::string no_instance(const Options& o) { return "no instance had what was asked in " + std::to_string(o.tries) + " draws"; }

// where: "" for one instance, "test NAME: " in a suite.
void tell_undecided(const std::string& where, u64 undecided, const Options& o) {
  if (undecided)
    fail(where + std::to_string(undecided) + " draws undecided within " + std::to_string(o.nodes) +
             " nodes of the seating search, skipped",
         0);
}

int flushed() {
  std::fflush(stdout);
  if (!std::ferror(stdout)) return 0;
  return fail("standard output cannot be written", 1);
}

// One instance on standard output.
int write_one(const Options& o) {
  Found f;
  u64 undecided = 0;
  bool made = find(o, false, o.plain_nodes, f, undecided);
  tell_undecided("", undecided, o);
  if (!made) return fail(no_instance(o), 1);
  put(out, text(f.in).c_str());
  if (int status = flushed()) return status;
  if (o.plain_nodes) {
    u64 cap = plain_cap(o);
    std::string nodes = f.plain > cap ? "more than " + std::to_string(cap) : std::to_string(f.plain);
    put(stderr, ("plain search: " + nodes + " nodes\n").c_str());
  }
  return 0;
}

// The jury answer: the seating as seatsolver writes it, or "not found",
// LF line ends.
std::string answer_text(const Found& f) { return f.answer == 1 ? seating_text(f.model, f.seating) : "not found\n"; }

std::string number(u64 n) { return std::to_string(n); }

// A test's row of a summary: its name, size, pairs, answer and the plain
// search's nodes, then with `timed` the seating search's milliseconds,
// which differ from run to run.
std::string summary_row(const std::string& name, const Found& f, const Options& o, bool timed) {
  u64 pairs = 0;
  for (const std::vector<int>& list : f.in.lists) pairs += list.size();
  u64 cap = plain_cap(o);
  // Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in
  // a literal + std::string.
  std::string row = name;
  row.append(" ").append(number(f.in.rows)).append("x").append(number(f.in.cols)).append(" ").append(number(pairs));
  row.append(f.answer == 1 ? " seated " : " none ").append(f.plain > cap ? ">" : "");
  row.append(number(f.plain > cap ? cap : f.plain));
  if (timed) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", f.ms);
    row.append(" ").append(ms);
  }
  return row.append("\n");
}

// Takes test i of a set, named `name`, drawn as f with the options o: its
// message when that fails, else "".
using Keep = std::function<std::string(u64 i, const std::string& name, const Found& f, const Options& o)>;

// The groups' tests in order, each handed to keep: test i (from 1) made as
// seatgen alone makes it with its group's options and their seed plus
// i - 1, or the next seed whose test the set does not hold yet.  With
// `settle` a draw that the seating search leaves undecided stops the set,
// which must hold settled answers alone; else it is skipped.  0, or the
// status to end with after the message.
int make_tests(testset::Writer& suite, const std::vector<Group>& groups, bool settle, const Keep& keep) {
  u64 i = 0;
  u64 repeats = 0;  // seeds skipped so far, each having made a test the set held
  for (const Group& g : groups)
    for (u64 k = 0; k < g.count; ++k) {
      ++i;
      Options o = g.options;
      std::string name = testset::test_name(i, suite.tests);
      // Seed plus i - 1, or past it when that one repeats a test; wraps past
      // the largest seed, the same everywhere.  A chain is one instance for
      // its grid and D, whatever the seed.
      Found f;
      bool unsettled = false;  // a draw was left undecided, with settle
      testset::Fresh fresh = testset::fresh_test(
          suite, i, g.options.seed + (i - 1) + repeats, o.family == Family::chain ? 1 : testset::seeds_for_a_new_test,
          [&](u64 seed) -> std::optional<std::string> {
            o.seed = seed;
            u64 undecided = 0;
            bool made = find(o, true, true, f, undecided, settle);
            unsettled = settle && undecided;
            if (!unsettled) tell_undecided("test " + name + ": ", undecided, o);
            if (!made) return std::nullopt;
            return text(f.in);
          });
      repeats += fresh.repeats;
      std::string told = testset::repeats_told(suite, fresh);
      if (fresh.outcome != testset::Fresh::made) {
        testset::abandon(suite);
        if (fresh.outcome == testset::Fresh::failed) {
          if (!told.empty()) fail("test " + name + ": " + told, 0);
          if (unsettled)
            return fail("test " + name + ": seed " + number(fresh.seed) + " draws an instance that " +
                            std::to_string(o.nodes) + " nodes of the seating search leave undecided: a package " +
                            "holds settled answers alone (a larger --nodes settles more)",
                        1);
          return fail("test " + name + ": " + no_instance(o), 1);
        }
        return fail("test " + name + ": " + told + (o.family == Family::chain ? " (chain is one instance for a grid and D)" : ""), 1);
      }
      if (!told.empty()) fail("test " + name + ": " + told, 0);
      std::string problem = keep(i, name, f, o);
      if (!problem.empty()) return fail(problem, 1);
    }
  return 0;
}

u64 tests_of(const std::vector<Group>& groups) {
  u64 tests = 0;
  for (const Group& g : groups) tests += g.count;
  return tests;
}

// DIR/01.in beside DIR/01.ans, ..., and DIR/summary.txt (testset::Writer),
// each test written as it is made (make_tests).
int write_suite(const char* directory, const std::vector<Group>& groups) {
  testset::Writer suite;
  std::string problem = testset::start(suite, directory, tests_of(groups), "test size pairs answer plain ms\n");
  if (!problem.empty()) return fail(problem, 1);
  int status = make_tests(suite, groups, false, [&suite](u64 i, const std::string& name, const Found& f, const Options& o) {
    std::string written = testset::write_test(
        suite, i, [&f](const std::string& path) { return write_file(path.c_str(), text(f.in).c_str(), LineEnd::lf); },
        [&f](const std::string& path) { return write_file(path.c_str(), answer_text(f).c_str(), LineEnd::lf); });
    if (written.empty()) testset::add_row(suite, summary_row(name, f, o, true));
    return written;
  });
  if (status) return status;
  problem = testset::finish(suite);
  return problem.empty() ? 0 : fail(problem, 1);
}

// The package's own tests: the statement's examples, small, and the
// default test set, several of each family at sizes whose
// answers the seating search settles within its default budget.
// Both examples have seatings: tools that try outputs of their own on the
// samples take an empty output as wrong, which for an instance without one
// is "not found", and right.
const char* const sample_plan =
    "1 --rows 2 --cols 3 --chance 0.3 --want seated --seed 2\n"
    "1 --rows 3 --cols 3 --chance 0.3 --want seated\n";
const char* const default_plan =
    "2 --rows 4 --cols 4\n"
    "2 --rows 7 --cols 7 --chance 0.3\n"
    "2 --rows 11 --cols 11 --chance 0.1\n"
    "2 --rows 5 --cols 5 --want none\n"
    "2 --family dense --rows 6 --cols 6 --chance 0.4\n"
    "1 --family chain --rows 5 --cols 6 --enemies 3\n"
    "1 --family chain --rows 9 --cols 10 --enemies 6\n"
    "2 --family group --rows 7 --cols 7\n"
    "1 --family haters --rows 4 --cols 5 --spare 1\n"
    "2 --family haters --rows 5 --cols 5 --haters 2\n"
    "2 --family regular --rows 9 --cols 9 --enemies 6\n"
    "2 --family regular --rows 10 --cols 10 --enemies 4\n";

// A plan of the package's own, read over the command line's options.
int own_plan(const char* plan, const char* name, const Options& o, std::vector<Group>& groups) {
  std::istringstream lines(plan);
  return read_plan_lines(lines, name, o, groups);
}

// The package's tests of the groups, made by make_tests into tests and the
// summary's rows; `held` the tests made before, which none may repeat.
int package_tests(const std::vector<Group>& groups, testset::Writer& held, std::vector<problempackage::Test>& tests,
                  std::string& rows, bool& seated, bool& none) {
  held.tests = tests_of(groups);
  return make_tests(held, groups, true, [&](u64, const std::string& name, const Found& f, const Options& o) {
    tests.push_back({text(f.in), answer_text(f)});
    rows += summary_row(name, f, o, false);
    (f.answer == 1 ? seated : none) = true;
    return std::string();
  });
}

// A package in dir: the sample tests and the groups' as its secret ones,
// every answer settled; nothing is written when a test cannot be made.
int write_package(const char* dir, problempackage::Format format, const std::vector<Group>& groups) {
  std::vector<Group> samples;
  if (int status = own_plan(sample_plan, "the sample plan", Options{}, samples)) return status;
  problempackage::Package p;
  p.format = format;
  p.name = "Seating";
  p.rights_owner = "the contest's organisers";
  p.time_limit = seat_time_limit;
  p.code_limit = problempackage::code_limit;
  p.statement = problempackage::seating_statement({contest_limits.rows, contest_limits.cols, contest_limits.enemies});
  testset::Writer held;
  std::string sample_rows, rows;
  bool seated = false, none = false;
  if (int status = package_tests(samples, held, p.samples, sample_rows, seated, none)) return status;
  testset::Writer secret;
  secret.held = held.held;
  if (int status = package_tests(groups, secret, p.secret, rows, seated, none)) return status;
  p.summary = "test size pairs answer plain\n" + rows;
  p.input_validator = {"seatjudge-validator-kattis.cpp", single_source("seatjudge-validator-kattis.cpp")};
  p.output_validator = {"seatjudge-kattis.cpp", single_source("seatjudge-kattis.cpp")};
  p.case_sensitive = true;  // "not found" in those letters alone
  p.submissions.push_back({"accepted", {"seatsolver-submission.cpp", single_source("seatsolver-submission.cpp")}});
  // Each wrong answer that some test proves wrong.
  if (seated) p.submissions.push_back({"wrong_answer", problempackage::seating_not_found});
  if (none) p.submissions.push_back({"wrong_answer", problempackage::seating_in_order});
  std::string problem = problempackage::write(p, dir);
  return problem.empty() ? 0 : fail(problem, 1);
}

}  // namespace

int seatgen_main(int argc, char** argv) {
  ignore_closed_pipe();
  Options o;
  Suite s;
  if (int status = parse(argc, argv, o, s)) return status < 0 ? flushed() : status;
  if (!s.dir && !s.package) return write_one(o);
  std::vector<Group> groups;
  if (default_plan_asked(s)) {
    if (int status = own_plan(default_plan, "the default plan", o, groups)) return status;
  } else if (!s.plan) {
    groups.push_back({s.count ? s.count : 1, o});
  } else if (int status = read_plan(s.plan, o, groups)) {
    return status;
  }
  if (s.package) return write_package(s.package, static_cast<problempackage::Format>(s.format), groups);
  return write_suite(s.dir, groups);
}
