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
//   pilebench --smoke            a few small runs
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) {
    by_size(0.01, 2, {100, 100000, 2147483647, 0});
    hardest(0.01, {50});
    worst(300, 2, nullptr);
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
