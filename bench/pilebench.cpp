// Times pilesolver's search and counts how often it proves its answer
// shortest, by the size of the total.
//
//   pilebench [budget] [count]   count random problems (default 20) for each
//                                total size up to 2^31 - 1, and with random
//                                totals up to that ("any"), budget seconds
//                                each (default 1): time, share proven, the
//                                counts found and proven
//   pilebench --hardest TOTAL... for each total, the problems that need the
//                                most moves (found by the plain backward
//                                search), solved with the default budget
//   pilebench --worst MAX [THREADS] [FILE]
//                                the most moves a problem of each total up
//                                to MAX needs (the plain backward search on
//                                THREADS threads, default 8): the totals where
//                                it first reaches each count, and every total's
//                                in FILE for bench/worst.gp
//   pilebench --sample NAME BUDGET [FIRST [COUNT]]
//                                the named sample's problems FIRST to
//                                FIRST + COUNT - 1 (default all), BUDGET
//                                seconds each: a line for each problem (the
//                                sample, index, amounts, count found, bound
//                                proven, seconds)
//   pilebench --table FILE...    the table of the lines --sample wrote, from
//                                one or more runs
//   pilebench --smoke            a few small runs
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plain.h"
#include "search.h"

namespace {

using Clock = std::chrono::steady_clock;
using pilesearch::Answer, pilesearch::Distances, pilesearch::Piles, pilesearch::most_moves, pilesearch::solve;

struct Run {
  double seconds;  // time of solve
  int found;       // moves of the answer
  int bound;       // no answer has fewer moves
};

Run timed(const Piles& p, double budget) {
  Clock::time_point start = Clock::now();
  Answer r = solve(p, budget);
  return {std::chrono::duration<double>(Clock::now() - start).count(), static_cast<int>(r.moves.size()), r.bound};
}

// A problem with this total, uniform over the ordered ones, no pile empty.
Piles random_problem(std::uint32_t total, std::mt19937& random) {
  for (;;) {
    std::uint32_t x = std::uniform_int_distribution<std::uint32_t>(1, total - 1)(random);
    std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(1, total - 1)(random);
    if (x == y) continue;
    if (x > y) std::swap(x, y);
    return {x, y - x, total - y};
  }
}

void by_size(double budget, int count, const std::vector<std::uint32_t>& totals) {
  std::mt19937 random(1);
  std::printf("| total | problems | proven | found, mean | proven bound, mean | gap, mean | gap, largest | time s, mean | time s, largest |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (std::uint32_t total : totals) {
    int proven = 0, widest = 0;
    double found = 0, bound = 0, time = 0, slowest = 0;
    for (int k = 0; k < count; ++k) {
      std::uint32_t t = total ? total : std::uniform_int_distribution<std::uint32_t>(3, 2147483647)(random);
      Run r = timed(random_problem(t, random), budget);
      proven += r.found == r.bound;
      found += r.found;
      bound += r.bound;
      time += r.seconds;
      slowest = std::max(slowest, r.seconds);
      widest = std::max(widest, r.found - r.bound);
    }
    std::string name = total ? std::to_string(total) : "any";
    std::printf("| %s | %d | %d%% | %.1f | %.1f | %.1f | %d | %.4f | %.4f |\n", name.c_str(), count, 100 * proven / count,
                found / count, bound / count, (found - bound) / count, widest, time / count, slowest);
    std::fflush(stdout);
  }
}

void hardest(double budget, const std::vector<int>& totals) {
  std::printf("| total | most moves | problems needing them | proven | time s, largest |\n");
  std::printf("|---:|---:|---:|---:|---:|\n");
  for (int total : totals) {
    Distances d(total);
    int most = 0;
    std::vector<Piles> worst;
    for (int a = 0; a <= total; ++a)
      for (int b = 0; a + b <= total; ++b) {
        Piles p{std::uint32_t(a), std::uint32_t(b), std::uint32_t(total - a - b)};
        if (d(a, b) > most) {
          most = d(a, b);
          worst.clear();
        }
        if (d(a, b) == most) worst.push_back(p);
      }
    int proven = 0, tried = 0;
    double slowest = 0;
    for (std::size_t k = 0; k < worst.size() && tried < 12; k += 1 + worst.size() / 12, ++tried) {
      Run r = timed(worst[k], budget);
      proven += r.found == most && r.bound == most;
      slowest = std::max(slowest, r.seconds);
    }
    std::printf("| %d | %d | %zu | %d of %d | %.4f |\n", total, most, worst.size(), proven, tried, slowest);
    std::fflush(stdout);
  }
}

void worst(int max_total, int threads, const char* data) {
  Clock::time_point start = Clock::now();
  std::vector<int> most(max_total + 1);
  std::vector<Piles> hardest(max_total + 1);  // hardest[t]: one problem of total t that needs most[t]
  std::atomic<int> next{max_total};  // the largest first, so that the threads end together
  std::vector<std::thread> pool;
  for (int k = 0; k < threads; ++k)
    pool.emplace_back([&] {
      for (int t; (t = next--) >= 0;) most[t] = most_moves(t, &hardest[t]);
    });
  for (std::thread& t : pool) t.join();
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  // One hardest problem of every total through the search, one after
  // another (the search keeps its tables in static data), 10 s each.
  int proven = 0, solved = 0;
  double slowest = 0;
  for (int t = 3; t <= max_total; ++t) {
    Run r = timed(hardest[t], 10);
    ++solved;
    proven += r.found == most[t] && r.bound == most[t];
    slowest = std::max(slowest, r.seconds);
  }
  std::printf("| most moves | first total | its problems (a <= b <= c) |\n|---:|---:|---|\n");
  for (int t = 0, reached = 0; t <= max_total; ++t) {
    if (most[t] <= reached) continue;
    reached = most[t];
    // The problems of that total needing them, at most a few.
    Distances d(t);
    std::string which;
    int shown = 0;
    for (int a = 1; 3 * a <= t && shown < 4; ++a)
      for (int b = a; 2 * b <= t - a && shown < 4; ++b)
        if (d(a, b) == reached) {
          which += (shown++ ? ", " : "") + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(t - a - b);
        }
    std::printf("| %d | %d | %s |\n", reached, t, which.c_str());
  }
  int drops = 0;
  for (int t = 1; t <= max_total; ++t) drops += most[t] < most[t - 1];
  std::printf("\n%d totals up to %d in %.0f s on %d threads; %d totals need fewer moves at worst than the one before\n",
              max_total + 1, max_total, took, threads, drops);
  std::printf("one hardest problem of each total from 3 up: %d of %d proven shortest within 10 s, the slowest in %.4f s\n",
              proven, solved, slowest);
  if (data) {
    std::FILE* f = std::fopen(data, "w");
    if (!f) {
      std::fprintf(stderr, "pilebench: %s cannot be written\n", data);
      std::exit(1);
    }
    for (int t = 3; t <= max_total; ++t) std::fprintf(f, "%d %d\n", t, most[t]);
    std::fclose(f);
  }
}

// The named samples: each a family of problems drawn by a generator of its
// own from a fixed seed, the same on every machine and standard library.

// SplitMix64, and a draw from lo to hi (inclusive) by rejection, so that no
// library's distribution decides the samples.
struct Draw {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1, limit = UINT64_MAX - UINT64_MAX % span;
    for (;;)
      if (std::uint64_t v = next(); v < limit) return lo + static_cast<std::int64_t>(v % span);
  }
};

constexpr std::int64_t third = 2147483647 / 3;  // amounts up to this add up to at most 2^31 - 1

// Each amount uniform in 1 to a third of 2^31 - 1.
Piles random_amounts(Draw& draw) {
  return {std::uint32_t(draw.between(1, third)), std::uint32_t(draw.between(1, third)),
          std::uint32_t(draw.between(1, third))};
}

// (a, a + d, a + 2d): d uniform in 1 to 2 * 10^8, then a in 1 to a third of
// 2^31 - 1 less d, so that a + 2d stays within it too.
Piles progression(Draw& draw) {
  std::int64_t d = draw.between(1, 200000000), a = draw.between(1, third - d);
  return {std::uint32_t(a), std::uint32_t(a + d), std::uint32_t(a + 2 * d)};
}

// A progression with its last two amounts moved by up to 8 either way.
Piles near_progression(Draw& draw) {
  Piles p = progression(draw);
  for (int i = 1; i < 3; ++i) p[i] = std::uint32_t(std::int64_t{p[i]} + draw.between(-8, 8));
  return p;
}

// Amounts in the ratio of three numbers from 1 to 9, times a common unit,
// each moved by up to 4: near a short relation, as progressions are.
Piles small_ratios(Draw& draw) {
  std::int64_t x[3], most = 0;
  for (std::int64_t& v : x) most = std::max(most, v = draw.between(1, 9));
  std::int64_t unit = draw.between(third / (4 * most), third / most - 4);
  Piles p;
  for (int i = 0; i < 3; ++i) p[i] = std::uint32_t(x[i] * unit + draw.between(-4, 4));
  return p;
}

// The same relation (1, -2, 1) as a progression, and the others whose three
// entries are congruent mod 3 with entries up to 4, which the relation bound
// skips: c = 2a + 2b, a = 2b + 4c and so on, with a, b drawn and c made to
// fit (amounts up to a third of 2^31 - 1, none empty).
Piles congruent_relation(Draw& draw) {
  static constexpr std::int64_t relations[][3] = {{2, 2, -1}, {1, -2, -2}, {4, 1, -2}, {1, 4, -2}, {2, -1, -4},
                                                  {1, 1, -2}, {4, -2, -2}, {2, 2, -4}, {4, 4, -2}, {1, -2, 4}};
  for (;;) {
    const std::int64_t* w = relations[draw.between(0, std::size(relations) - 1)];
    std::int64_t a = draw.between(1, third), b = draw.between(1, third), rest = -(w[0] * a + w[1] * b);
    if (rest % w[2] != 0) continue;
    std::int64_t c = rest / w[2];
    if (c >= 1 && c <= third) return {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)};
  }
}

struct Sample {
  const char* name;             // as given to --sample
  const char* what;             // how its problems are drawn
  int count;                    // problems drawn
  Piles (*make)(Draw&);         // one problem, or null: see records
};

constexpr Sample samples[] = {
    {"random", "each amount uniform in 1 to 715,827,882", 1000, random_amounts},
    {"progressions", "(a, a + d, a + 2d), d uniform in 1 to 2*10^8, then a in 1 to 715,827,882 - d", 1000,
     progression},
    {"near-progressions", "progressions with the last two amounts moved by up to 8", 300, near_progression},
    {"small-ratios", "x u, y u, z u, each moved by up to 4, x, y, z in 1 to 9", 300, small_ratios},
    {"congruent-relations", "amounts on a short relation with entries congruent mod 3", 300, congruent_relation},
    {"records", "the hardest problems of the totals where the most moves first reach 12 to 17", 0, nullptr},
};

// The problems of a sample, drawn from a seed of its own.
std::vector<Piles> problems_of(const Sample& s) {
  std::vector<Piles> v;
  if (!s.make) {
    for (int total : {597, 885, 1425, 2793, 4725, 8025}) {
      std::vector<Piles> hardest;
      most_moves(total, hardest);
      v.insert(v.end(), hardest.begin(), hardest.end());
    }
    return v;
  }
  Draw draw{20261225 + static_cast<std::uint64_t>(&s - samples)};
  for (int k = 0; k < s.count; ++k) v.push_back(s.make(draw));
  return v;
}

// One run of a sample's problem, as --sample writes it and --table reads it.
struct Line {
  std::string sample;
  Run run;
};

void sample(const char* name, double budget, std::size_t first, std::size_t count) {
  const Sample* s = std::find_if(std::begin(samples), std::end(samples), [&](const Sample& x) { return std::strcmp(x.name, name) == 0; });
  if (s == std::end(samples)) {
    std::fprintf(stderr, "pilebench: no sample %s\n", name);
    std::exit(2);
  }
  std::vector<Piles> v = problems_of(*s);
  for (std::size_t k = first; k < v.size() && k < first + count; ++k) {
    Run r = timed(v[k], budget);
    std::printf("%s %zu %u %u %u %d %d %.6f\n", s->name, k, v[k][0], v[k][1], v[k][2], r.found, r.bound, r.seconds);
    std::fflush(stdout);
  }
}

// The row of each sample: problems, share proven within 0.1 s and within the
// budget, median and largest time, and of the answers not proven how far
// they are above the bound, mean and largest.
void table(const std::vector<Line>& lines) {
  std::map<std::string, std::vector<Run>> by;
  for (const Line& l : lines) by[l.sample].push_back(l.run);
  std::printf("| sample | problems | proven within 0.1 s | proven | median s | largest s | not proven | above the bound, mean | above the bound, largest |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Sample& s : samples) {
    auto it = by.find(s.name);
    if (it == by.end()) continue;
    std::vector<Run>& runs = it->second;
    int fast = 0, proven = 0, widest = 0;
    double above = 0;
    std::vector<double> times;
    for (const Run& r : runs) {
      bool shown = r.found == r.bound;
      proven += shown;
      fast += shown && r.seconds <= 0.1;
      if (!shown) {
        above += r.found - r.bound;
        widest = std::max(widest, r.found - r.bound);
      }
      times.push_back(r.seconds);
    }
    std::sort(times.begin(), times.end());
    std::size_t n = runs.size(), open = n - static_cast<std::size_t>(proven);
    double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::string mean = open ? std::to_string(above / static_cast<double>(open)).substr(0, 5) : "–";
    std::string most = open ? std::to_string(widest) : "–";
    std::printf("| %s | %zu | %.1f%% | %.1f%% | %.4f | %.4f | %zu | %s | %s |\n", s.name, n, 100.0 * fast / static_cast<double>(n),
                100.0 * proven / static_cast<double>(n), median, times.back(), open, mean.c_str(), most.c_str());
  }
}

std::vector<Line> read_lines(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "pilebench: %s cannot be read\n", path);
    std::exit(2);
  }
  std::vector<Line> v;
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    Line l;
    std::size_t index;
    std::uint32_t a, b, c;
    if (fields >> l.sample >> index >> a >> b >> c >> l.run.found >> l.run.bound >> l.run.seconds) v.push_back(l);
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) {
    by_size(0.01, 2, {100, 100000, 2147483647, 0});
    hardest(0.01, {50});
    worst(300, 2, nullptr);
    for (const Sample& s : samples) sample(s.name, 0.01, 0, 2);
    return 0;
  }
  if (argc > 3 && std::strcmp(argv[1], "--sample") == 0) {
    std::size_t first = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 0;
    std::size_t count = argc > 5 ? std::strtoul(argv[5], nullptr, 10) : SIZE_MAX;
    sample(argv[2], std::atof(argv[3]), first, count);
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[1], "--table") == 0) {
    std::vector<Line> lines;
    for (int k = 2; k < argc; ++k) {
      std::vector<Line> more = read_lines(argv[k]);
      lines.insert(lines.end(), more.begin(), more.end());
    }
    table(lines);
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[1], "--worst") == 0) {
    worst(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 8, argc > 4 ? argv[4] : nullptr);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--hardest") == 0) {
    std::vector<int> totals;
    for (int k = 2; k < argc; ++k) totals.push_back(std::atoi(argv[k]));
    hardest(1.0, totals);
    return 0;
  }
  double budget = argc > 1 ? std::atof(argv[1]) : 1.0;
  int count = argc > 2 ? std::atoi(argv[2]) : 20;
  std::vector<std::uint32_t> totals;
  for (std::uint32_t t = 100; t <= 1000000000; t *= 10) totals.push_back(t);
  for (std::uint32_t t = 300; t <= 300000000; t *= 10) totals.push_back(t);
  totals.push_back(2147483647);
  std::sort(totals.begin(), totals.end());
  totals.push_back(0);  // any total
  by_size(budget, count, totals);
  return 0;
}
