// Writes three-pile problem files for organisers: random amounts of a chosen
// total or bit size, or a hardest problem of a total, each with the shortest
// count the pile search proves as its reference count.  The draws come from
// a generator of its own, so a seed gives the same bytes everywhere, and the
// search runs on a node budget, so nothing depends on timing.
//
//   pilegen [--seed N] [--nodes N] [--draws K] [--answer FILE] (--total T | --bits B | --hardest T)
//   pilegen --suite DIR [--count N] [...] (--total T | --bits B | --hardest T)...
//   pilegen --package DIR [--format V] [--pass-fail] [--count N] [...] [(--total T | --bits B | --hardest T)...]
#include "pilegen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli.h"
#include "embedded_singles.h"
#include "package.h"
#include "pilefiles.h"
#include "pilesolver.h"
#include "plain.h"
#include "search.h"
#include "splitmix.h"
#include "suite.h"
#include "tasks.h"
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
// A package's seconds per test: twice the accepted submission's search
// budget, which the format's tools want of its slowest run, so that even a
// search that runs to the budget leaves that room (the plan's problems
// are proven in a small part of it).
constexpr int pile_time_limit = static_cast<int>(2 * default_budget_seconds);

const Program program = {
    "pilegen",
    "usage: pilegen [--seed N] [--nodes N] [--draws K] [--answer FILE] (--total T | --bits B | --hardest T)\n"
    "       pilegen --suite DIR [--count N] [--seed N] [--nodes N] [--draws K] (--total T | --bits B | --hardest T)...\n"
    "       pilegen --package DIR [--format 2023-07|2025-09|legacy] [--pass-fail] [--count N] [...] [kinds]\n"
    "\n"
    "Writes one three-pile problem file to standard output: the three amounts on\n"
    "one line, the reference count on the next, the shortest count the pile\n"
    "search proves.  One line on standard error says whether it was proven.\n"
    "\n"
    "  --total T    random amounts of at least 1 adding up to T (3 to 2147483647)\n"
    "  --bits B     the same with a random total of B bits (2 to 31)\n"
    "  --hardest T  a problem of total T needing the most moves: exhaustively\n"
    "               up to total 10000 (seed N the N-th hardest), beyond that\n"
    "               the longest of K draws\n"
    "  --seed N     the generator's seed (default 1): the same bytes everywhere\n"
    "  --nodes N    states the search may visit per problem (default 20000000)\n"
    "  --draws K    draws for --hardest beyond 10000 (default 20)\n"
    "  --answer FILE\n"
    "               the answer found to FILE too, as pilesolver --nodes N\n"
    "               writes it: a checker's jury answer\n"
    "  --suite DIR  write DIR/01.in, DIR/02.in, ... (the amounts alone) and\n"
    "               DIR/summary.txt instead, LF line ends:\n"
    "               --count N problems (default 1) of each kind given, problem i\n"
    "               as made alone with the seed plus i - 1 (or a later seed\n"
    "               when that one repeats a problem of the set), each beside its\n"
    "               answer DIR/01.ans, DIR/02.ans, ...\n"
    "  --package DIR\n"
    "               write a contest problem package instead, LF line ends:\n"
    "               problem.yaml, the statement, data/sample, data/secret (the\n"
    "               suite of the kinds given, else a default plan), the\n"
    "               validators, submissions and DIR/summary.txt; scored 0 to 10\n"
    "               a test; a reference not proven within --nodes stops it\n"
    "  --format VERSION\n"
    "               the package format's version: 2023-07 (default), 2025-09\n"
    "               (with --pass-fail) or legacy\n"
    "  --pass-fail  a package that accepts the shortest answers alone, for\n"
    "               systems without partial scores\n"
    "  --help, -h   this text, when it is the only argument\n"
    "  --version    the version, when it is the only argument\n"
    "\n"
    "Exit status 0; 2 for a bad command line; 1 when standard output or a file\n"
    "cannot be written, a suite finds no problem it does not hold yet or a\n"
    "package's reference is not proven.\n"
    "See man pilegen.\n"};

using pilegen::Request;

int fail(const std::string& line, int status) { return tell(program, line, status); }

// The command line: one problem, or with --suite a numbered set of them.
struct Options {
  Request settings;             // seed, nodes and draws; kind and value unused
  std::vector<Request> groups;  // each kind option in order, with the settings
  const char* suite;            // the directory of a suite, or null for one problem on standard output
  const char* package;          // the directory of a problem package, or null
  int format;                   // the package format's version, an index of problempackage::format_names
  bool pass_fail;               // a package accepts the shortest answers alone, with no partial scores
  const char* answer;           // where one problem's answer goes, or null for nowhere
  u64 count;                    // problems of each group in a suite
  bool count_given;             // --count was given
};

// Parses the command line; 0 to go on, otherwise the status to end with.
// The kind options may repeat: each is a group of a suite.
int parse(int argc, char** argv, Options& o) {
  o = {{Request::none, 0, 1, default_nodes, default_draws}, {}, nullptr, nullptr, 0, false, nullptr, 1, false};
  constexpr std::size_t count_option = 6, format_option = 10, pass_fail_option = 11;  // their indices below
  const Request::Kind kinds[] = {Request::total, Request::bits, Request::hardest};  // of the first options
  const std::vector<Option> options = {
      repeating(whole("--total", least_total, largest_total, "a number")),
      repeating(whole("--bits", 2, 31, "a number")),
      repeating(whole("--hardest", least_total, largest_total, "a number")),
      whole("--seed", 0, UINT64_MAX, o.settings.seed, "a number"),
      whole("--nodes", 0, largest_nodes, o.settings.nodes, "a number"),
      whole("--draws", 1, largest_draws, o.settings.draws, "a number"),
      whole("--count", 1, largest_count, o.count, "a number"),
      path("--suite", o.suite, "a directory"),
      path("--answer", o.answer, "a file"),
      path("--package", o.package, "a directory"),
      word("--format", problempackage::format_names, o.format, "2023-07, 2025-09 or legacy"),
      flag("--pass-fail", o.pass_fail),
  };
  CommandLine line = read_command_line(argc, argv, options, options_only);
  if (line.refusal.wrong != Wrong::nothing) return tell_refusal(program, line.refusal);
  bool package_only = false;  // --format or --pass-fail given
  for (const Given& g : line.given) {
    if (g.option < std::size(kinds)) {
      Request r = o.settings;  // the settings as the whole command line gives them
      r.kind = kinds[g.option];
      r.value = g.whole;
      o.groups.push_back(r);
    }
    o.count_given = o.count_given || g.option == count_option;
    package_only = package_only || g.option == format_option || g.option == pass_fail_option;
  }
  if (package_only && !o.package) return fail("--format and --pass-fail need --package", 2);
  if (!o.pass_fail && !problempackage::scorable(static_cast<problempackage::Format>(o.format)))
    return fail(std::string("--format ") + problempackage::format_names[o.format] + " needs --pass-fail: a scored package is written in 2023-07 or legacy", 2);
  // One problem at a time without --suite or --package; a set takes any
  // number of kinds and writes its answers beside the problems; a package
  // with none takes its default plan.
  bool set = o.suite || o.package;
  if ((o.suite && o.package) || (!set && (o.groups.size() > 1 || o.count != 1)) || (set && o.answer) ||
      (o.groups.empty() && !(o.package && !o.count_given)))
    return usage_error(program);
  return 0;
}

std::string moves(std::size_t count) { return std::to_string(count) + (count == 1 ? " move" : " moves"); }

}  // namespace

namespace pilegen {

namespace {

// A total of the given bits, 2 to 31, from the generator state, which advances.
u64 random_total(u64& state, int bits) {
  SplitMix64 g{state};
  u64 total = (u64{1} << (bits - 1)) + g.below(u64{1} << (bits - 1));
  state = g.state;
  return total < least_total ? least_total : total;
}

}  // namespace

Piles random_piles(u64& state, u64 total) {
  SplitMix64 g{state};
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
    // Seed 1 the hardest, each further seed the next hardest, around once
    // all are taken: a suite's problems of one total differ while there
    // are different ones.
    Piles p = pilesearch::ranked_problem(static_cast<int>(r.value), r.seed - 1).piles;
    return {p, pilesearch::solve(p, {INFINITY, r.nodes})};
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

}  // namespace pilegen

namespace {

// What standard error says of a problem's count.
std::string verdict(const pilegen::Made& m, u64 nodes) {
  std::size_t count = m.answer.moves.size();
  if (m.answer.bound == static_cast<int>(count)) return "shortest: " + moves(count);
  return "pilegen: not proven within " + std::to_string(nodes) + " nodes: the reference count is the " +
         moves(count) + " found; none shorter than " + std::to_string(m.answer.bound) + " exists";
}

// The problem on standard output, after its answer to the file --answer
// names, if any; as in pilesolver the file is made before the search, so a
// path that cannot be written costs none, and when it fails standard
// output gets nothing.
int write_one(const Options& o) {
  const Request& r = o.groups[0];
  std::FILE* answer = o.answer ? create(o.answer) : nullptr;
  if (o.answer && !answer) return fail(std::string(o.answer) + " cannot be written", 1);
  pilegen::Made m = pilegen::make(r);
  if (answer) {
    pilefiles::write_answer(answer, m.answer);
    if (!closed(answer)) return fail(std::string(o.answer) + " cannot be written", 1);
  }
  pilefiles::write_problem(out, m.piles, m.answer.moves.size());
  std::fflush(out);
  if (std::ferror(out)) return fail("standard output cannot be written", 1);
  put(stderr, (verdict(m, r.nodes) + "\n").c_str());
  return 0;
}

// A group of a set: problems of one kind.
struct Planned {
  Request request;  // the kind, and the settings of the command line
  u64 count;        // its problems
};

// The groups of the command line, count problems each.
std::vector<Planned> command_plan(const Options& o) {
  std::vector<Planned> plan;
  for (const Request& r : o.groups) plan.push_back({r, o.count});
  return plan;
}

u64 problems_of(const std::vector<Planned>& plan) {
  u64 problems = 0;
  for (const Planned& p : plan) problems += p.count;
  return problems;
}

// Where the groups ask more of the hardest problems of a total up to the
// exhaustive search's than it has, the message, told before anything is
// written: "total 12 has 12 problems, 5 of them needing the most moves,
// 9; --hardest 12 asks for 50"; else "".
std::string too_few_hardest(const std::vector<Planned>& plan) {
  std::vector<std::pair<u64, u64>> asked;  // each total and the problems asked of it, in the order first asked
  for (const Planned& p : plan)
    if (p.request.kind == Request::hardest && p.request.value <= pilegen::exhaustive_up_to) {
      auto at = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.first == p.request.value; });
      if (at == asked.end()) asked.push_back({p.request.value, p.count});
      else at->second += p.count;
    }
  for (auto [total, wanted] : asked) {
    if (wanted < 2) continue;  // every total of the kind has a problem
    u64 there = pilesearch::ranked_problem(static_cast<int>(total), 0).count;
    if (wanted <= there) continue;
    std::vector<Piles> hardest;
    int most = pilesearch::most_moves(static_cast<int>(total), hardest);
    return "total " + std::to_string(total) + " has " + std::to_string(there) + " problems, " +
           std::to_string(hardest.size()) + " of them needing the most moves, " + std::to_string(most) + "; --hardest " +
           std::to_string(total) + " asks for " + std::to_string(wanted);
  }
  return "";
}

// Takes problem `number` of a set, named `name`: its message when that
// fails, else "".
using Keep = std::function<std::string(u64 number, const std::string& name, const pilegen::Made& m)>;

// The plan's problems in order, each handed to keep: problem i (from 1)
// made as alone with the seed plus i - 1 (or the next seed whose problem
// the set does not hold yet).  With `proven` a reference the search does
// not prove shortest stops the set, else it is told and kept.  0, or the
// status to end with after the message.
int make_problems(testset::Writer& suite, const std::vector<Planned>& plan, bool proven, int& unproven, const Keep& keep) {
  u64 number = 0;
  u64 repeats = 0;  // seeds skipped so far, each having made a problem the set held
  for (const Planned& group : plan)
    for (u64 k = 0; k < group.count; ++k) {
      ++number;
      Request r = group.request;
      std::string name = testset::test_name(number, suite.tests);
      // The seed plus number - 1, or past it when that one repeats a
      // problem (the same amounts in any order); wraps past the largest
      // seed, the same everywhere.
      pilegen::Made m;
      testset::Fresh fresh = testset::fresh_test(
          suite, number, group.request.seed + (number - 1) + repeats, testset::seeds_for_a_new_test, [&](u64 seed) {
            r.seed = seed;
            m = pilegen::make(r);
            Piles sorted = m.piles;
            std::sort(sorted.begin(), sorted.end());
            return std::optional<std::string>(pilefiles::amounts_text(sorted));
          });
      repeats += fresh.repeats;
      std::string told = testset::repeats_told(suite, fresh);
      if (fresh.outcome != testset::Fresh::made) {
        testset::abandon(suite);
        return fail("test " + name + ": " + told + "; the kind has no other problems", 1);
      }
      if (!told.empty()) put(stderr, ("test " + name + ": " + told + "\n").c_str());
      bool shortest = m.answer.bound == static_cast<int>(m.answer.moves.size());
      if (!shortest && proven) {
        testset::abandon(suite);
        return fail("test " + name + ": " + verdict(m, r.nodes).substr(std::strlen("pilegen: ")) +
                        ": a package holds proven references alone (a larger --nodes proves more)",
                    1);
      }
      std::string problem = keep(number, name, m);
      if (!problem.empty()) return fail(problem, 1);
      unproven += !shortest;
      if (!shortest) put(stderr, (name + ": " + verdict(m, r.nodes) + "\n").c_str());
    }
  return 0;
}

// DIR/01.in, DIR/02.in, ...: the groups in order, count problems each,
// each beside its answer DIR/01.ans, ... (testset::Writer), written as it
// is made (make_problems).  DIR/summary.txt has one row per problem:
// number, amounts, reference count, proven.
int write_suite(const Options& o) {
  std::vector<Planned> plan = command_plan(o);
  u64 problems = problems_of(plan);
  if (std::string few = too_few_hardest(plan); !few.empty()) return fail(few, 1);
  testset::Writer suite;
  std::string problem = testset::start(suite, o.suite, problems, "test amounts reference proven\n");
  if (!problem.empty()) return fail(problem, 1);
  int unproven = 0;
  int status = make_problems(suite, plan, false, unproven, [&suite](u64 number, const std::string& name, const pilegen::Made& m) {
    std::string written = testset::write_test(
        suite, number,
        [&m](const std::string& path) { return write_file(path.c_str(), pilefiles::amounts_text(m.piles).c_str(), LineEnd::lf); },
        [&m](const std::string& path) { return write_file(path.c_str(), pilefiles::answer_text(m.answer).c_str(), LineEnd::lf); });
    if (!written.empty()) return written;
    bool proven = m.answer.bound == static_cast<int>(m.answer.moves.size());
    // Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in
    // a literal + std::string.
    std::string row = name;
    for (u32 a : m.piles) row.append(" ").append(std::to_string(a));
    row.append(" ").append(std::to_string(m.answer.moves.size())).append(proven ? " yes\n" : " no\n");
    testset::add_row(suite, row);
    return std::string();
  });
  if (status) return status;
  problem = testset::finish(suite);
  if (!problem.empty()) return fail(problem, 1);
  put(stderr, (std::to_string(problems) + " problems, " + std::to_string(unproven) + " of them unproven\n").c_str());
  return 0;
}

// The package's own groups: the statement's examples, and the default test
// set, random and hardest problems of small to the largest totals, each
// proven by the search in a few million nodes, a small part of the time
// limit for the submission's search (summary.txt holds their nodes).
std::vector<Planned> own_plan(const Request& settings, bool samples) {
  auto group = [&settings](Request::Kind kind, u64 value, u64 count) {
    Request r = settings;
    r.kind = kind;
    r.value = value;
    return Planned{r, count};
  };
  if (samples) return {group(Request::total, 12, 1), group(Request::hardest, 40, 1)};
  return {group(Request::total, 100, 2),        group(Request::hardest, 100, 2), group(Request::hardest, 1000, 2),
          group(Request::hardest, 10000, 2),    group(Request::bits, 16, 3),     group(Request::bits, 24, 3),
          group(Request::bits, 31, 3),          group(Request::hardest, largest_total, 3)};
}

// A package's tests of the plan, made by make_problems into tests and the
// summary's rows; `held` has the problems made before, which none may
// repeat.  longer: some test needs fewer moves than Euclid's steps make.
int package_tests(const std::vector<Planned>& plan, testset::Writer& held, std::vector<problempackage::Test>& tests,
                  std::string& rows, bool& longer) {
  held.tests = problems_of(plan);
  int unproven = 0;
  return make_problems(held, plan, true, unproven, [&](u64, const std::string& name, const pilegen::Made& m) {
    tests.push_back({pilefiles::amounts_text(m.piles), pilefiles::answer_text(m.answer)});
    longer = longer || problempackage::pile_euclid_moves(m.piles[0], m.piles[1], m.piles[2]) >
                           static_cast<std::int64_t>(m.answer.moves.size());
    std::string row = name;
    for (u32 a : m.piles) row.append(" ").append(std::to_string(a));
    row.append(" ").append(std::to_string(m.answer.moves.size())).append(" ").append(std::to_string(m.answer.nodes)).append("\n");
    rows += row;
    return std::string();
  });
}

// Full marks of a test, as the judge gives them.
constexpr int full_marks = 10;

// A package in o.package: the sample problems and the plan's as its secret
// ones, every reference proven; nothing is written when one cannot be.
int write_package(const Options& o) {
  std::vector<Planned> plan = o.groups.empty() ? own_plan(o.settings, false) : command_plan(o);
  if (std::string few = too_few_hardest(plan); !few.empty()) return fail(few, 1);
  Request sample_settings{Request::none, 0, 1, default_nodes, default_draws};
  problempackage::Package p;
  p.format = static_cast<problempackage::Format>(o.format);
  p.name = "Piles";
  p.rights_owner = "the contest's organisers";
  p.time_limit = pile_time_limit;
  p.code_limit = problempackage::code_limit;
  p.scoring = {!o.pass_fail, full_marks};
  p.statement = problempackage::pile_statement({largest_total, INT16_MAX, full_marks}, !o.pass_fail);
  testset::Writer held;
  std::string sample_rows, rows;
  bool longer_sample = false, longer_secret = false;
  if (int status = package_tests(own_plan(sample_settings, true), held, p.samples, sample_rows, longer_sample))
    return status;
  testset::Writer secret;
  secret.held = held.held;
  if (int status = package_tests(plan, secret, p.secret, rows, longer_secret)) return status;
  p.summary = "test amounts reference nodes\n" + rows;
  p.input_validator = {"pilejudge-validator-kattis.cpp", single_source("pilejudge-validator-kattis.cpp")};
  p.output_validator = {"pilejudge-kattis.cpp", single_source("pilejudge-kattis.cpp")};
  // The judge gives a score to a solved answer only when told the problem is scored.
  p.output_validator_flags = o.pass_fail ? "" : "scoring";
  p.case_sensitive = true;  // numbers alone, no letters to tell apart
  p.submissions.push_back({"accepted", {"pilesolver-submission.cpp", single_source("pilesolver-submission.cpp")}});
  p.submissions.push_back({"wrong_answer", problempackage::pile_no_moves});
  // Euclid's steps, where a test needs fewer: a partial score on a secret
  // one, or without scores wrong on any.
  if (longer_secret || (o.pass_fail && longer_sample))
    p.submissions.push_back({o.pass_fail ? "wrong_answer" : "partially_accepted", problempackage::pile_euclid});
  std::string problem = problempackage::write(p, o.package);
  if (!problem.empty()) return fail(problem, 1);
  return 0;
}

}  // namespace

int pilegen_main(int argc, char** argv) {
  ignore_closed_pipe();  // a problem that cannot be written ends with status 1
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) {
    print_asked(program, asked);
    return std::ferror(out) ? fail("standard output cannot be written", 1) : 0;
  }
  Options o;
  if (int status = parse(argc, argv, o)) return status;
  return o.package ? write_package(o) : o.suite ? write_suite(o) : write_one(o);
}
