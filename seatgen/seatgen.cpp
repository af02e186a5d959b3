// seatgen: draws instances of one family until one is within the limits of
// both seating programs and has what was asked of it, then writes it; with
// --suite, a numbered test set of them beside their jury answers.
#include "seatgen.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli.h"
#include "families.h"
#include "plain.h"
#include "judge_limits.h"
#include "search.h"
#include "seating.h"
#include "solver_limits.h"
#include "textio.h"

namespace {

using u64 = std::uint64_t;

const char usage[] =
    "usage: seatgen [--family NAME] [--rows R] [--cols C] [--seed N] [--chance P] [--enemies D]\n"
    "               [--group K] [--haters K] [--spare S] [--want seated|none] [--plain-nodes]\n"
    "               [--at-least-plain N] [--plain-cap N] [--tries N] [--nodes N]\n"
    "       seatgen --suite DIR [--count N | --plan FILE] [options]\n";

const char help[] =
    "usage: seatgen [--family NAME] [--rows R] [--cols C] [--seed N] [--chance P] [--enemies D]\n"
    "               [--group K] [--haters K] [--spare S] [--want seated|none] [--plain-nodes]\n"
    "               [--at-least-plain N] [--plain-cap N] [--tries N] [--nodes N]\n"
    "       seatgen --suite DIR [--count N | --plan FILE] [options]\n"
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
    "  --nodes N          the seating search's budget per draw for --want and a\n"
    "                     suite's answers, in nodes (default 1000000); a draw it\n"
    "                     leaves undecided is skipped, counted on standard error\n"
    "  --suite DIR        write a test set instead: DIR/01.in (as enemy.inp) beside\n"
    "                     DIR/01.ans (the seating as seatsolver writes it, or\n"
    "                     \"not found\"), ..., and DIR/summary.txt with the columns\n"
    "                     test size pairs answer plain ms; test i is what seatgen\n"
    "                     writes alone with its options and the seed plus i - 1\n"
    "  --count N          a suite of N tests of the kind the options describe\n"
    "  --plan FILE        a suite from FILE: lines \"COUNT OPTION...\", each read\n"
    "                     over the command line's options; '#' starts a comment\n"
    "  --help, -h         this text\n"
    "  --version          the version\n"
    "\n"
    "Exit status 0; 2 for a bad command line or plan, with a message on standard\n"
    "error; 1 when no draw had what was asked, or the output cannot be written.\n"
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

// Within both programs' limits: seatsolver's grid, and seatjudge's enemies,
// one fewer than seatsolver's rows hold.
constexpr int most_rows = std::min(solver_limits.rows, judge_limits.rows);
constexpr int most_cols = std::min(solver_limits.cols, judge_limits.cols);
constexpr int most_enemies = std::min(solver_limits.enemies, judge_limits.enemies);
constexpr u64 largest_count = 1000000000000000000;  // 10^18
constexpr u64 largest_tests = 10000;                // tests of one suite group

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
  u64 nodes = 1000000;             // the seating search's budget per draw, in nodes of its completion search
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

// Where a suite's tests come from and where it goes.
struct Suite {
  const char* dir = nullptr;   // --suite: the directory, or null for one instance on standard output
  u64 count = 0;               // --count: tests of the kind the options describe, 0 when not given
  const char* plan = nullptr;  // --plan: the plan file, or null
};

// A group of a suite's tests, drawn alike.
struct Group {
  u64 count;        // its tests
  Options options;  // each test's options, but for the seed, which goes up by one a test
};

// Reads the options argv[1..argc-1] into o, and those of a suite into s;
// where is "" on the command line, "FILE:LINE: " on a plan's line, which
// takes no suite options (s null).  0, or the status to end with after the
// message.
int read_options(int argc, char** argv, Options& o, Suite* s, const std::string& where) {
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    // An option with a value: its name, what it needs, and the check.
    auto with = [&](const char* name, const char* needs, auto&& take) {
      if (!is_option(arg, name)) return 0;
      const char* value = option_value(argc, argv, k);
      if (!value || !take(value)) return fail(where + name + (value ? " " + std::string(value) + ":" : "") +
                                                  " needs " + needs, 2);
      return -2;  // taken
    };
    auto path = [](const char*& into) { return [&into](const char* v) { return *v ? (into = v, true) : false; }; };
    int r = 0;
    if (std::strcmp(arg, "--plain-nodes") == 0) {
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
    } else if ((r = with("--nodes", "a whole number", [&](const char* v) { return whole_number(v, 0, largest_count, o.nodes); }))) {
    } else if (s && ((r = with("--suite", "a directory", path(s->dir))) ||
                     (r = with("--plan", "a file", path(s->plan))) ||
                     (r = with("--count", "a number from 1 to 10000", [&](const char* v) { return whole_number(v, 1, largest_tests, s->count); })))) {
    } else if (s) {
      std::fputs(usage, stderr);
      return 2;
    } else {
      return fail(where + arg + " is not an option of a test", 2);
    }
    if (r > 0) return r;
  }
  return 0;
}

// The family's defaults and the checks that need every option: 0, or the
// status to end with after the message.
int finish(Options& o, const std::string& where) {
  if (o.enemies < 0) o.enemies = o.family == Family::chain ? 8 : 4;
  if (o.family == Family::regular && (o.enemies % 2 || o.enemies + 1 > o.rows * o.cols))
    return fail(where + "--enemies for regular needs an even number below the persons", 2);
  if (o.family == Family::group && o.group > o.rows * o.cols) return fail(where + "--group needs at most the grid's persons", 2);
  if (o.family == Family::chain && o.enemies > 10) return fail(where + "--enemies for chain needs a number from 0 to 10", 2);
  return 0;
}

// The command line: 0 to go on, -1 after --help or --version, else the
// status to end with.  o is left unfinished for a suite, whose plan lines
// start from it.
int parse(int argc, char** argv, Options& o, Suite& s) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(help, stdout);
    return -1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("seatgen " PROGRAM_VERSION "\n", stdout);
    return -1;
  }
  if (int status = read_options(argc, argv, o, &s, "")) return status;
  if (!s.dir && (s.count || s.plan)) return fail("--count and --plan need --suite", 2);
  if (s.count && s.plan) return fail("--count or --plan, not both", 2);
  return s.plan ? 0 : finish(o, "");
}

// The plan's groups, each line's options read over the command line's (o):
// "COUNT OPTION...", '#' to the end of a line a comment.  0, or the status
// to end with after the message.
int read_plan(const char* path, const Options& o, std::vector<Group>& groups) {
  std::error_code ignored;
  std::ifstream f(path);
  if (!f || std::filesystem::is_directory(path, ignored)) return fail(std::string(path) + " cannot be read", 2);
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

DrawnInstance draw(const Options& o, Draws& rng) {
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
std::vector<int> degrees(const DrawnInstance& in) {
  std::vector<int> degree(in.rows * in.cols + 1);
  for (int p = 1; p <= in.rows * in.cols; ++p)
    for (int q : in.lists[p]) ++degree[p], ++degree[q];
  return degree;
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
// seating search did not decide within o.nodes, which are skipped.
bool find(const Options& o, bool answer, bool count_plain, Found& found, u64& undecided) {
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
    std::fprintf(stderr, "seatgen: %s%llu draws undecided within %llu nodes of the seating search, skipped\n",
                 where.c_str(), static_cast<unsigned long long>(undecided), static_cast<unsigned long long>(o.nodes));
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
    if (f.plain > cap)
      std::fprintf(stderr, "plain search: more than %llu nodes\n", static_cast<unsigned long long>(cap));
    else
      std::fprintf(stderr, "plain search: %llu nodes\n", static_cast<unsigned long long>(f.plain));
  }
  return 0;
}

// The jury answer: the seating as seatsolver writes it, or "not found".
bool write_answer(const std::string& path, const Found& f) {
  if (f.answer != 1) return write_file(path.c_str(), "not found\n");
  return write_seating(path.c_str(), f.model, f.seating);
}

std::string number(u64 n) { return std::to_string(n); }

// DIR/01.in beside DIR/01.ans, ..., and DIR/summary.txt: the groups in
// order, test i (from 1) made as seatgen alone makes it with its group's
// options and their seed plus i - 1.
int write_suite(const char* directory, const std::vector<Group>& groups) {
  std::error_code ignored;
  std::filesystem::create_directory(directory, ignored);  // an existing directory is used as it is
  std::string dir = std::string(directory) + "/";
  u64 tests = 0;
  for (const Group& g : groups) tests += g.count;
  std::FILE* summary = create((dir + "summary.txt").c_str());
  if (!summary) return fail(dir + "summary.txt cannot be written", 1);
  put(summary, "test size pairs answer plain ms\n");
  u64 i = 0;
  for (const Group& g : groups)
    for (u64 k = 0; k < g.count; ++k) {
      ++i;
      Options o = g.options;
      o.seed += i - 1;  // wraps past the largest seed, the same everywhere
      std::string name = test_name(i, tests), problem;
      Found f;
      u64 undecided = 0;
      bool made = find(o, true, true, f, undecided);
      tell_undecided("test " + name + ": ", undecided, o);
      if (!made) problem = "test " + name + ": " + no_instance(o);
      else if (!write_file((dir + name + ".in").c_str(), text(f.in).c_str())) problem = dir + name + ".in cannot be written";
      else if (!write_answer(dir + name + ".ans", f)) problem = dir + name + ".ans cannot be written";
      if (!problem.empty()) {
        std::fclose(summary);
        return fail(problem, 1);
      }
      u64 pairs = 0;
      for (const std::vector<int>& list : f.in.lists) pairs += list.size();
      u64 cap = plain_cap(o);
      char ms[32];
      std::snprintf(ms, sizeof ms, "%.3f", f.ms);
      std::string row = name + " " + number(f.in.rows) + "x" + number(f.in.cols) + " " + number(pairs) +
                        (f.answer == 1 ? " seated " : " none ") + (f.plain > cap ? ">" + number(cap) : number(f.plain)) +
                        " " + ms + "\n";
      put(summary, row.c_str());
    }
  if (!closed(summary)) return fail(dir + "summary.txt cannot be written", 1);
  return 0;
}

}  // namespace

int seatgen_main(int argc, char** argv) {
  ignore_closed_pipe();
  Options o;
  Suite s;
  if (int status = parse(argc, argv, o, s)) return status < 0 ? flushed() : status;
  if (!s.dir) return write_one(o);
  std::vector<Group> groups;
  if (!s.plan) {
    groups.push_back({s.count ? s.count : 1, o});
  } else if (int status = read_plan(s.plan, o, groups)) {
    return status;
  }
  return write_suite(s.dir, groups);
}
