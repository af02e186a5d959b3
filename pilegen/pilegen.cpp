// Writes three-pile problem files for organisers: random amounts of a chosen
// total or bit size, or a hardest problem of a total, each with the shortest
// count the pile search proves as its reference count.  The draws come from
// a generator of its own, so a seed gives the same bytes everywhere, and the
// search runs on a node budget, so nothing depends on timing.
//
//   pilegen [--seed N] [--nodes N] [--draws K] [--answer FILE] (--total T | --bits B | --hardest T)
//   pilegen --suite DIR [--count N] [...] (--total T | --bits B | --hardest T)...
#include "pilegen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli.h"
#include "pilefiles.h"
#include "plain.h"
#include "search.h"
#include "splitmix.h"
#include "suite.h"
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
    "usage: pilegen [--seed N] [--nodes N] [--draws K] [--answer FILE] (--total T | --bits B | --hardest T)\n"
    "       pilegen --suite DIR [--count N] [--seed N] [--nodes N] [--draws K] (--total T | --bits B | --hardest T)...\n"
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
    "  --help, -h   this text, when it is the only argument\n"
    "  --version    the version, when it is the only argument\n"
    "\n"
    "Exit status 0; 2 for a bad command line; 1 when standard output or a file\n"
    "cannot be written, or a suite finds no problem it does not hold yet.\n"
    "See man pilegen.\n"};

using pilegen::Request;

int fail(const std::string& line, int status) { return tell(program, line, status); }

// The command line: one problem, or with --suite a numbered set of them.
struct Options {
  Request settings;             // seed, nodes and draws; kind and value unused
  std::vector<Request> groups;  // each kind option in order, with the settings
  const char* suite;            // the directory of a suite, or null for one problem on standard output
  const char* answer;           // where one problem's answer goes, or null for nowhere
  u64 count;                    // problems of each group in a suite
};

// Parses the command line; 0 to go on, otherwise the status to end with.
// The kind options may repeat: each is a group of a suite.
int parse(int argc, char** argv, Options& o) {
  o = {{Request::none, 0, 1, default_nodes, default_draws}, {}, nullptr, nullptr, 1};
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
  };
  CommandLine line = read_command_line(argc, argv, options, options_only);
  if (line.refusal.wrong != Wrong::nothing) return tell_refusal(program, line.refusal);
  for (const Given& g : line.given)
    if (g.option < std::size(kinds)) {
      Request r = o.settings;  // the settings as the whole command line gives them
      r.kind = kinds[g.option];
      r.value = g.whole;
      o.groups.push_back(r);
    }
  // One problem at a time without --suite; a suite takes any number of kinds
  // and writes its answers beside the problems.
  if (o.groups.empty() || (!o.suite && o.groups.size() > 1) || (!o.suite && o.count != 1) || (o.suite && o.answer))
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

// DIR/01.in, DIR/02.in, ...: the groups in order, count problems each,
// problem i (from 1) made as alone with the seed plus i - 1 (or the next
// seed whose problem the set does not hold yet), each beside
// its answer DIR/01.ans, ... (testset::Writer).  DIR/summary.txt has one row
// per problem: number, amounts, reference count, proven.
int write_suite(const Options& o) {
  u64 problems = o.count * o.groups.size();
  testset::Writer suite;
  std::string problem = testset::start(suite, o.suite, problems, "test amounts reference proven\n");
  if (!problem.empty()) return fail(problem, 1);
  u64 number = 0;
  int unproven = 0;
  u64 repeats = 0;  // seeds skipped so far, each having made a problem the set held
  for (const Request& group : o.groups)
    for (u64 k = 0; k < o.count; ++k) {
      ++number;
      Request r = group;
      std::string name = testset::test_name(number, problems);
      // The seed plus number - 1, or past it when that one repeats a
      // problem (the same amounts in any order); wraps past the largest
      // seed, the same everywhere.
      pilegen::Made m;
      testset::Fresh fresh =
          testset::fresh_test(suite, number, group.seed + (number - 1) + repeats, testset::seeds_for_a_new_test, [&](u64 seed) {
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
      problem = testset::write_test(
          suite, number,
          [&m](const std::string& path) { return write_file(path.c_str(), pilefiles::amounts_text(m.piles).c_str(), LineEnd::lf); },
          [&m](const std::string& path) { return write_file(path.c_str(), pilefiles::answer_text(m.answer).c_str(), LineEnd::lf); });
      if (!problem.empty()) return fail(problem, 1);
      bool proven = m.answer.bound == static_cast<int>(m.answer.moves.size());
      unproven += !proven;
      // Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in
      // a literal + std::string.
      std::string row = name;
      for (u32 a : m.piles) row.append(" ").append(std::to_string(a));
      row.append(" ").append(std::to_string(m.answer.moves.size())).append(proven ? " yes\n" : " no\n");
      testset::add_row(suite, row);
      if (!proven) put(stderr, (name + ": " + verdict(m, r.nodes) + "\n").c_str());
    }
  problem = testset::finish(suite);
  if (!problem.empty()) return fail(problem, 1);
  put(stderr, (std::to_string(problems) + " problems, " + std::to_string(unproven) + " of them unproven\n").c_str());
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
  return o.suite ? write_suite(o) : write_one(o);
}
