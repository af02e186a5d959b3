// Times the plain search and the pruned search on the same instances and
// prints a table of both times and their ratio.
//
//   seatbench [limit] [data] [only]
//                              limit: seconds the plain search may take on
//                              one instance (default 60); data: file for the
//                              plot; only: run just the families whose name
//                              holds this text
//   seatbench --smoke          a few small instances, one second each
//   seatbench --save dir       write the instances as dir/01.inp, ... for the program
//   seatbench --save-hard dir [count]
//                              the same for count dense instances near the
//                              threshold (default 1000), then the chains
//   seatbench --hard [count]   times the pruned search alone on those, on one
//                              thread and on the default number: per family
//                              median, worst and share over 0.1 s
//   seatbench --thresholds     where random instances stop having a seating;
//                              those that take over a second go to stderr
//   seatbench --help           the usage; a wrong command line gives status 2
//
// The pruned search uses as many threads as the program would
// (SEATSOLVER_THREADS, or the CPUs it may use, at most 8); --hard also times it on
// one.
//
// The plain search runs in a child process that is killed at the limit.  Where
// it is, the answer is checked against a slower search with forward checking
// and a table of failed states, given twice the limit.  For every seating
// found the table also gives the time to read the instance and write the grid.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "digest.h"
#include "draws.h"
#include "families.h"
#include "judge_limits.h"
#include "mt_draws.h"
#include "plain.h"
#include "scratch.h"
#include "search.h"
#include "seatsolver.h"
#include "seating_kit.h"
#include "solver_limits.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Reads the instance through the program's reader; the time it took.
double load(const std::string& text, Instance& instance) {
  testkit::stage(text);
  auto start = Clock::now();
  instance = std::get<Instance>(read_instance("enemy.inp", solver_limits));  // the families stay within the limits
  return since(start);
}

struct Answer {
  bool finished;
  double seconds;
  std::string grid;  // "none" when there is no seating
};

// Threads the pruned search runs on: as many as seatsolver would take.
int search_threads = 1;

// The pruned search's answer; grid receives the seating when there is one.
Answer fast(const Instance& instance, Grid& grid) {
  auto start = Clock::now();
  prepare(instance, search_threads);
  std::optional<Grid> seating = first_seating();
  double seconds = since(start);
  if (seating) grid = *seating;
  return {true, seconds, seating ? seating_text(instance, *seating) : "none"};
}

Answer fast(const Instance& instance) {
  Grid ignored;
  return fast(instance, ignored);
}

// Forward checking and a set of failed states, on the grid alone: after
// each placement every unseated person still has an empty cell beside no
// seated enemy.  Slow, but simple and exact, and shares nothing with the
// pruned search.
struct Checked {
  const Instance& in;             // what is seated
  Grid t;                         // the seating so far
  std::set<std::string> failed;   // states from which no seating follows
};

// The state that decides the future: which cells are empty and, for each
// unseated person from p on, which of them are beside a seated enemy.
std::string state(const Checked& s, i16 p) {
  const Instance& in = s.in;
  std::string state;
  for (i16 i = 0; i < in.rows; ++i)
    for (i16 j = 0; j < in.cols; ++j) state += s.t[i][j] == 0 ? '.' : '#';
  for (i16 q = p; q <= cells(in); ++q)
    for (i16 i = 0; i < in.rows; ++i)
      for (i16 j = 0; j < in.cols; ++j)
        if (s.t[i][j] == 0) state += no_enemy_beside(in, s.t, q, i, j) ? '0' : '1';
  return state;
}

bool checked(Checked& s, i16 p) {
  const Instance& in = s.in;
  Grid& t = s.t;
  if (p >= cells(in) + 1) return true;
  std::string before = state(s, p);
  if (s.failed.count(before)) return false;
  for (i16 i = 0; i < in.rows; ++i)
    for (i16 j = 0; j < in.cols; ++j) {
      if (t[i][j] != 0 || !no_enemy_beside(in, t, p, i, j)) continue;
      t[i][j] = p;
      bool open = true;
      for (i16 q = static_cast<i16>(p + 1); q <= cells(in) && open; ++q) {
        open = false;
        for (i16 r = 0; r < in.rows && !open; ++r)
          for (i16 c = 0; c < in.cols && !open; ++c) open = t[r][c] == 0 && no_enemy_beside(in, t, q, r, c);
      }
      if (open && checked(s, static_cast<i16>(p + 1))) return true;
      t[i][j] = 0;
    }
  s.failed.insert(before);
  return false;
}

// Runs search in a child process, killed after limit seconds; search gives
// the seating's grid text, or "none".
Answer in_child(const std::function<std::string()>& search, double limit) {
  int fd[2];
  if (pipe(fd) != 0) return {false, limit, ""};
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    auto start = Clock::now();
    std::string found = search();
    std::string s = std::to_string(since(start)) + "\n" + found;
    for (std::size_t at = 0; at < s.size();) {
      ssize_t w = write(fd[1], s.data() + at, s.size() - at);
      if (w <= 0) break;
      at += static_cast<std::size_t>(w);
    }
    _exit(0);
  }
  close(fd[1]);
  std::string got;
  auto start = Clock::now();
  for (;;) {
    int left = static_cast<int>((limit - since(start)) * 1000);
    pollfd p{fd[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    char buf[4096];
    ssize_t r = read(fd[0], buf, sizeof buf);
    if (r <= 0) break;
    got.append(buf, static_cast<std::size_t>(r));
  }
  close(fd[0]);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  std::size_t end = got.find('\n');
  if (end == std::string::npos) return {false, limit, ""};
  return {true, std::stod(got.substr(0, end)), got.substr(end + 1)};
}

std::string plain_search_text(const Instance& instance) {
  PlainAnswer plain = plain_search(instance, 1LL << 62);
  return plain.found == 1 ? seating_text(instance, plain.grid) : "none";
}

std::string checked_search_text(const Instance& instance) {
  Checked s{instance, Grid{}, {}};
  return checked(s, 1) ? seating_text(instance, s.t) : "none";
}

std::vector<DrawnInstance> suite() {
  std::vector<DrawnInstance> all;
  MtDraws rng(2026);
  auto add = [&](DrawnInstance in) {
    if (fits_capacity(in)) all.push_back(std::move(in));
  };
  // Near the threshold of feasibility (see --thresholds).
  for (auto [rows, cols, chance] : std::vector<std::tuple<int, int, double>>{
           {3, 4, 0.55}, {3, 4, 0.6}, {4, 4, 0.55}, {4, 4, 0.6}, {4, 4, 0.65}, {3, 5, 0.6},
           {4, 5, 0.6}, {4, 5, 0.65}, {4, 5, 0.7}, {5, 5, 0.6}, {5, 5, 0.7}, {5, 6, 0.6}})
    for (int k = 0; k < 2; ++k) add(random_pairs(rows, cols, chance, rng));
  for (auto [rows, cols, d] : std::vector<std::tuple<int, int, int>>{
           {3, 4, 5}, {3, 4, 6}, {4, 4, 6}, {4, 4, 7}, {4, 5, 7}, {4, 5, 8}, {5, 5, 7}, {5, 5, 9}, {6, 6, 8}, {11, 11, 10}})
    add(next_d(rows, cols, d));
  // A group as large as the grid allows, and one more.
  for (auto [rows, cols, k, chance] : std::vector<std::tuple<int, int, int, double>>{
           {3, 4, 6, 0.1}, {3, 4, 7, 0.05}, {4, 4, 8, 0.1}, {4, 4, 9, 0.05}, {3, 5, 8, 0.1}, {4, 5, 10, 0.1},
           {4, 5, 11, 0.05}, {5, 5, 13, 0.1}, {5, 5, 14, 0.05}, {6, 6, 18, 0.05}, {6, 6, 19, 0.05}, {11, 11, 22, 0.02}})
    add(hostile_group(rows, cols, k, chance, rng));
  for (auto [rows, cols, k, spare] : std::vector<std::tuple<int, int, int, int>>{
           {3, 4, 2, 3}, {4, 4, 2, 3}, {4, 4, 3, 4}, {4, 5, 3, 4}, {5, 5, 2, 2}, {6, 6, 3, 3}, {11, 11, 3, 4}})
    add(haters(rows, cols, k, spare, rng));
  for (auto [rows, cols, d] : std::vector<std::tuple<int, int, int>>{
           {3, 4, 6}, {4, 4, 8}, {4, 4, 10}, {4, 5, 10}, {4, 5, 12}, {5, 5, 12}, {5, 5, 14}, {6, 6, 16}, {11, 11, 20}})
    add(regular(rows, cols, d, rng));
  // Sparse enemies on the largest grids: a seating is easy to find.
  for (double chance : {0.001, 0.01, 0.05, 0.1, 0.15})
    for (int k = 0; k < 2; ++k) add(random_pairs(11, 11, chance, rng));
  return all;
}

std::vector<DrawnInstance> smoke() {
  MtDraws rng(1);
  return {random_pairs(3, 3, 0.3, rng), hostile_group(2, 3, 4, 0.0, rng), next_d(2, 4, 2)};
}

// For each grid, how often random pairs at a given chance can be seated,
// and the pruned search's worst time there.
void thresholds() {
  MtDraws rng(7);
  for (auto [rows, cols] : std::vector<std::pair<int, int>>{{3, 4}, {4, 4}, {4, 5}, {5, 5}, {5, 6}, {6, 6}, {7, 7}})
    for (double chance = 0.2; chance < 0.95; chance += 0.05) {
      int found = 0, tried = 0;
      double worst = 0;
      for (int k = 0; k < 20; ++k) {
        DrawnInstance in = random_pairs(rows, cols, chance, rng);
        if (!fits_capacity(in)) continue;
        Instance instance;
        load(text(in), instance);
        Answer a = fast(instance);
        if (a.seconds > 1) std::fprintf(stderr, "%.3f s:\n%s", a.seconds, text(in).c_str());
        ++tried;
        found += a.grid != "none";
        worst = std::max(worst, a.seconds);
      }
      if (tried) std::printf("%dx%d %.2f: %d of %d seated, worst %.6f s\n", rows, cols, chance, found, tried, worst);
      std::fflush(stdout);
    }
}

// The families the search is slowest on: dense random pairs near the
// threshold, and chains.
std::vector<DrawnInstance> hard_suite(int count) {
  MtDraws rng(12);
  std::vector<DrawnInstance> all = dense_threshold(count, rng);
  for (DrawnInstance& in : chains()) all.push_back(std::move(in));
  return all;
}

// ---- The dense set, for the search on one thread -------------------------------
// Instance k of the dense set: the grids 5 x 5, 4 x 6, 5 x 6 and 6 x 6 in
// turn, each at four chances near its threshold in turn (on 5 x 6 and 6 x 6
// rows fit the limit of 20 enemies only at lower chances), seed k + 1.
struct DenseDraw {
  int rows, cols;
  double chance;
  std::uint64_t seed;
};

constexpr int dense_tries = 1000000;  // seatgen's --tries for the set

DenseDraw dense_draw(int k) {
  struct Kind {
    int rows, cols;
    double chances[4];
  };
  static const Kind kinds[] = {{5, 5, {0.68, 0.70, 0.72, 0.74}},
                               {4, 6, {0.68, 0.70, 0.72, 0.74}},
                               {5, 6, {0.58, 0.60, 0.62, 0.64}},
                               {6, 6, {0.45, 0.46, 0.47, 0.48}}};
  const Kind& kind = kinds[k % 4];
  return {kind.rows, kind.cols, kind.chances[(k / 4) % 4], static_cast<std::uint64_t>(k) + 1};
}

// The seatgen command line that writes the instance.
std::string seatgen_line(const DenseDraw& d) {
  char line[160];
  std::snprintf(line, sizeof line, "seatgen --family dense --rows %d --cols %d --chance %.2f --seed %llu --tries %d",
                d.rows, d.cols, d.chance, static_cast<unsigned long long>(d.seed), dense_tries);
  return line;
}

// The instance seatgen writes for d: draws from the seed until every person
// has at most the enemies both programs allow (seatgen's own test).
DrawnInstance seatgen_dense(const DenseDraw& d) {
  constexpr int most = std::min(solver_limits.enemies, judge_limits.enemies);
  SplitMix rng(d.seed);
  for (int k = 0;; ++k) {
    DrawnInstance in = dense(d.rows, d.cols, d.chance, 1, rng);
    std::vector<int> degree(in.rows * in.cols + 1);
    for (int p = 1; p <= in.rows * in.cols; ++p)
      for (int q : in.lists[p]) ++degree[p], ++degree[q];
    if (std::all_of(degree.begin(), degree.end(), [&](int e) { return e <= most; }) || k + 1 == dense_tries) {
      in.family += " seed " + std::to_string(d.seed);
      return in;
    }
  }
}

// The slowest instances of the first 2000 of the dense set on one thread
// (the 24 slowest at the commit that made the set), by their number k.
const int dense_hard_set[] = {36, 48, 196, 372, 392, 484, 572, 597, 800, 932, 969, 992, 1057, 1248, 1253, 1268, 1300, 1332, 1344, 1360, 1620, 1628, 1640, 1829};

struct Timed {
  double seconds;
  std::int64_t nodes;
  std::string grid;  // the answer's text, or "none"
};

Timed time_one_thread(const DrawnInstance& in) {
  Instance instance;
  load(text(in), instance);
  int threads = search_threads;
  search_threads = 1;
  Answer a = fast(instance);
  search_threads = threads;
  return {a.seconds, nodes_searched(), a.grid};
}

double median(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return t.empty() ? 0 : t[t.size() / 2];
}

// Times the search on one thread on the first `count` instances of the
// dense set: a row per grid and chance and one for all, then the slowest
// 24 with their seatgen lines, and a digest of all answers, which is the
// same for every program that gives the same answers.
void time_dense(int count) {
  struct Row {
    std::vector<double> seconds;
    std::int64_t nodes = 0;
  };
  std::map<std::string, Row> rows;
  std::vector<std::pair<double, int>> slowest;
  std::uint64_t answers = 0;
  for (int k = 0; k < count; ++k) {
    DenseDraw d = dense_draw(k);
    Timed t = time_one_thread(seatgen_dense(d));
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d %.2f", d.rows, d.cols, d.chance);
    for (const std::string& key : {std::string(name), std::string("all")}) {
      rows[key].seconds.push_back(t.seconds);
      rows[key].nodes += t.nodes;
    }
    slowest.push_back({t.seconds, k});
    answers = testkit::digest(std::to_string(answers) + t.grid);
  }
  std::printf("| grid, chance | instances | median s | worst s | over 0.1 s | over 0.5 s | total s | nodes | us per node |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (auto& [name, row] : rows) {
    const std::vector<double>& t = row.seconds;
    double total = std::accumulate(t.begin(), t.end(), 0.0);
    auto share = [&](double over) {
      return 100.0 * static_cast<double>(std::count_if(t.begin(), t.end(), [&](double s) { return s > over; })) /
             static_cast<double>(t.size());
    };
    std::printf("| %s | %zu | %.6f | %.4f | %.2f %% | %.2f %% | %.3f | %lld | %.3f |\n", name.c_str(), t.size(), median(t),
                *std::max_element(t.begin(), t.end()), share(0.1), share(0.5), total, static_cast<long long>(row.nodes),
                row.nodes ? 1e6 * total / static_cast<double>(row.nodes) : 0.0);
  }
  std::sort(slowest.rbegin(), slowest.rend());
  std::printf("\nslowest:\n");
  for (std::size_t i = 0; i < slowest.size() && i < 24; ++i)
    std::printf("%.4f s  k %d  %s\n", slowest[i].first, slowest[i].second, seatgen_line(dense_draw(slowest[i].second)).c_str());
  std::printf("answers digest %016llx\n", static_cast<unsigned long long>(answers));
}

// Times the search on one thread on each instance of the hard set.
void time_dense_hard() {
  std::printf("| k | instance | answer | s | nodes | us per node |\n|---:|---|---|---:|---:|---:|\n");
  double total = 0, worst = 0;
  std::int64_t nodes = 0;
  std::uint64_t answers = 0;
  for (int k : dense_hard_set) {
    DrawnInstance in = seatgen_dense(dense_draw(k));
    Timed t = time_one_thread(in);
    std::printf("| %d | %s | %s | %.4f | %lld | %.3f |\n", k, in.family.c_str(), t.grid == "none" ? "none" : "seated",
                t.seconds, static_cast<long long>(t.nodes), t.nodes ? 1e6 * t.seconds / static_cast<double>(t.nodes) : 0.0);
    std::fflush(stdout);
    total += t.seconds, worst = std::max(worst, t.seconds), nodes += t.nodes;
    answers = testkit::digest(std::to_string(answers) + t.grid);
  }
  std::printf("\n%zu instances: total %.3f s, worst %.4f s, %lld nodes, %.3f us per node; answers digest %016llx\n",
              std::size(dense_hard_set), total, worst, static_cast<long long>(nodes),
              nodes ? 1e6 * total / static_cast<double>(nodes) : 0.0, static_cast<unsigned long long>(answers));
}

void save(const std::filesystem::path& to, const std::vector<DrawnInstance>& instances) {
  std::filesystem::create_directories(to);
  int k = 0;
  for (const DrawnInstance& in : instances) {
    char name[16];
    std::snprintf(name, sizeof name, instances.size() < 100 ? "%02d.inp" : "%04d.inp", ++k);
    std::ofstream(to / name, std::ios::binary) << text(in);
    std::printf("%s %s\n", name, in.family.c_str());
  }
}

// Times the pruned search alone on each instance, on one thread and, when
// search_threads is more, on that many; per family (the family's name up to
// its first space, with the grid, and each family on all grids) the median,
// the worst and the share over 0.1 s of each.  The number of instances whose answers differ between the two.
int time_hard(const std::vector<DrawnInstance>& instances) {
  int threads = search_threads, disagree = 0;
  std::vector<int> counts{1};
  if (threads > 1) counts.push_back(threads);
  std::map<std::string, std::vector<std::vector<double>>> families;  // per family, per count: the times
  for (const DrawnInstance& in : instances) {
    Instance instance;
    load(text(in), instance);
    std::string grid = std::to_string(in.rows) + "x" + std::to_string(in.cols);
    std::string kind = in.family.substr(0, in.family.find(' '));
    auto& times = families[kind + " " + grid];
    auto& all = families[kind + ", all"];
    times.resize(counts.size());
    all.resize(counts.size());
    std::string first;
    for (std::size_t k = 0; k < counts.size(); ++k) {
      search_threads = counts[k];
      Answer a = fast(instance);
      times[k].push_back(a.seconds);
      all[k].push_back(a.seconds);
      if (k == 0)
        first = a.grid;
      else if (a.grid != first)
        ++disagree, std::printf("DIFFERS on %d threads: %s\n", counts[k], in.family.c_str());
    }
  }
  search_threads = threads;
  std::printf("| family | instances");
  for (int n : counts) std::printf(" | %d thread%s: median s | worst s | over 0.1 s", n, n == 1 ? "" : "s");
  std::printf(" |\n|---|---:");
  for (std::size_t k = 0; k < counts.size(); ++k) std::printf("|---:|---:|---:");
  std::printf("|\n");
  for (auto& [family, times] : families) {
    std::printf("| %s | %zu", family.c_str(), times[0].size());
    for (std::vector<double>& t : times) {
      std::sort(t.begin(), t.end());
      long over = std::count_if(t.begin(), t.end(), [](double s) { return s > 0.1; });
      std::printf(" | %.6f | %.6f | %.1f %%", t[t.size() / 2], t.back(),
                  100.0 * static_cast<double>(over) / static_cast<double>(t.size()));
    }
    std::printf(" |\n");
  }
  return disagree;
}

// Times both searches on each instance whose family holds `only`; prints the
// table and a summary, and writes the plot's data.  The number of answers
// that differ from the plain search or the check.
int compare(const std::vector<DrawnInstance>& instances, double limit, std::FILE* data, const std::string& only) {
  std::printf("| instance | cells | answer | plain s | fast s | plain / fast | read + write s |\n");
  std::printf("|---|---:|---|---:|---:|---:|---:|\n");
  int disagree = 0;
  // Totals for the summary: instances the plain search took a second or
  // more, those it did not finish, and the seatings on the largest grids.
  int slow_count = 0, cut_count = 0;
  double slow_plain = 0, slow_fast = 0, slow_worst = 0, cut_worst = 0, io_worst = 0;
  for (const DrawnInstance& in : instances) {
    if (in.family.find(only) == std::string::npos) continue;
    Instance instance;
    double read = load(text(in), instance);
    Grid seating;
    Answer quick = fast(instance, seating);
    double io = 0;
    if (quick.grid != "none") {
      auto start = Clock::now();
      write_seating("enemy.out", instance, seating);
      io = read + since(start);
    }
    Answer slow = in_child([&] { return plain_search_text(instance); }, limit);
    std::string plain_time = slow.finished ? std::to_string(slow.seconds) : "> " + std::to_string(limit).substr(0, 4);
    std::string ratio = (slow.finished ? "" : "> ") + std::to_string(slow.seconds / quick.seconds);
    Answer truth = slow;
    if (!slow.finished) truth = in_child([&] { return checked_search_text(instance); }, 2 * limit);
    std::string answer = quick.grid == "none" ? "none" : "seated";
    if (!truth.finished)
      answer += ", unchecked";
    else if (truth.grid != quick.grid)
      answer += ", DIFFERS", ++disagree;
    else if (!slow.finished)
      answer += ", checked";
    std::printf("| %s | %d | %s | %s | %.6f | %s | %s |\n", in.family.c_str(), in.rows * in.cols, answer.c_str(),
                plain_time.c_str(), quick.seconds, ratio.c_str(), io > 0 ? std::to_string(io).c_str() : "");
    std::fflush(stdout);
    if (slow.finished && slow.seconds >= 1)
      ++slow_count, slow_plain += slow.seconds, slow_fast += quick.seconds,
          slow_worst = std::max(slow_worst, quick.seconds);
    if (!slow.finished) ++cut_count, cut_worst = std::max(cut_worst, quick.seconds);
    // Easy seatings: those the plain search finds within the limit.
    if (in.rows * in.cols == cells(solver_limits) && io > 0 && slow.finished) io_worst = std::max(io_worst, quick.seconds / io);
    if (data)
      std::fprintf(data, "%d %g %d %g \"%s\"\n", in.rows * in.cols, slow.seconds, slow.finished ? 1 : 0, quick.seconds,
                   in.family.c_str());
  }
  if (slow_count > 0)
    std::printf("\nplain search 1 s to the limit: %d instances, %.3f s against %.6f s, %.0f times faster, slowest %.6f s\n",
                slow_count, slow_plain, slow_fast, slow_plain / slow_fast, slow_worst);
  else
    std::printf("\nplain search 1 s to the limit: no instances\n");
  if (cut_count > 0)
    std::printf("plain search stopped at the limit: %d instances, slowest answer %.6f s\n", cut_count, cut_worst);
  else
    std::printf("plain search stopped at the limit: no instances\n");
  if (io_worst > 0)
    std::printf("seatings on 11 x 11 that the plain search finds: search time at most %.2f times the time to read and write\n",
                io_worst);
  else
    std::printf("seatings on 11 x 11 that the plain search finds: none\n");
  return disagree;
}

const char usage[] =
    "usage: seatbench [LIMIT [DATA [ONLY]]] | --smoke | --save DIR | --save-hard DIR [COUNT] | --hard [COUNT] |\n"
    "       --dense [COUNT] | --dense-hard | --thresholds | --help\n";

const char help[] =
    "Times the plain search and the pruned search on the same instances and\n"
    "prints a table of both times and their ratio, then a summary.\n"
    "\n"
    "  seatbench [LIMIT [DATA [ONLY]]]\n"
    "                  LIMIT: seconds the plain search may take on one instance\n"
    "                  (default 60: the whole run then takes over an hour);\n"
    "                  DATA: file for the plot (bench/plot.gp); ONLY: run just\n"
    "                  the families whose name holds this text\n"
    "  seatbench --smoke        a few small instances, one second each\n"
    "  seatbench --save DIR     write the instances as DIR/01.inp, ... for the program\n"
    "  seatbench --save-hard DIR [COUNT]\n"
    "                           the same for COUNT dense instances near the threshold\n"
    "                           (default 1000), then the chains\n"
    "  seatbench --hard [COUNT] the pruned search alone on those, on one thread and on\n"
    "                           the default number: per family median, worst and\n"
    "                           share over 0.1 s\n"
    "  seatbench --dense [COUNT]\n"
    "                           the pruned search alone on one thread on COUNT dense\n"
    "                           instances of 24 to 36 cells near the threshold, each\n"
    "                           one seatgen writes (default 2000): per grid and chance\n"
    "                           median, worst, shares over 0.1 and 0.5 s, total, nodes\n"
    "                           and time per node; the slowest; a digest of the answers\n"
    "  seatbench --dense-hard   the same, one row each, on the slowest of them\n"
    "  seatbench --thresholds   where random instances stop having a seating\n"
    "  seatbench --help         this text\n"
    "\n"
    "The pruned search uses as many threads as seatsolver would: SEATSOLVER_THREADS,\n"
    "or the CPUs it may use, at most 8; --hard also times it on one.\n"
    "\n"
    "Exit status: 0, 1 when an answer differs from the plain search or the\n"
    "check, 2 for a wrong command line.  See bench/README.md.\n";

}  // namespace

int main(int argc, char** argv) {
  search_threads = default_search_threads();
  auto is = [&](const char* option) { return argc > 1 && std::strcmp(argv[1], option) == 0; };
  if (is("--help") || is("-h")) {
    std::fputs(help, stdout);
    return 0;
  }
  // The options, or a limit in seconds above 0 with the optional data and only.
  bool known;
  if (is("--save"))
    known = argc == 3;
  else if (is("--dense"))
    known = argc == 2 || (argc == 3 && std::atoi(argv[2]) > 0);
  else if (is("--dense-hard"))
    known = argc == 2;
  else if (is("--save-hard") || is("--hard"))
    known = argc == (is("--hard") ? 2 : 3) || (argc == (is("--hard") ? 3 : 4) && std::atoi(argv[argc - 1]) > 0);
  else if (is("--smoke") || is("--thresholds"))
    known = argc == 2;
  else if (argc > 1) {
    char* end = nullptr;
    known = argc <= 4 && std::strtod(argv[1], &end) > 0 && *end == 0;
  } else
    known = true;
  if (!known) {
    std::fputs(usage, stderr);
    return 2;
  }
  if (is("--save")) {
    save(argv[2], suite());
    return 0;
  }
  if (is("--save-hard")) {
    save(argv[2], hard_suite(argc > 3 ? std::atoi(argv[3]) : 1000));
    return 0;
  }
  bool dense = is("--dense") || is("--dense-hard");
  std::FILE* data = !dense && !is("--smoke") && !is("--hard") && argc > 2 && *argv[2] ? std::fopen(argv[2], "w") : nullptr;
  // Every instance is staged as enemy.inp in here, a directory of this run's
  // own, never in the caller's directory.
  const testkit::Scratch scratch("seat_bench");
  if (is("--dense")) {
    time_dense(argc > 2 ? std::atoi(argv[2]) : 2000);
    return 0;
  }
  if (is("--dense-hard")) {
    time_dense_hard();
    return 0;
  }

  int disagree = 0;
  if (is("--thresholds"))
    thresholds();
  else if (is("--hard"))
    disagree = time_hard(hard_suite(argc > 2 ? std::atoi(argv[2]) : 1000));
  else if (is("--smoke"))
    disagree = compare(smoke(), 1, nullptr, "");
  else
    disagree = compare(suite(), argc > 1 ? std::atof(argv[1]) : 60, data, argc > 3 ? argv[3] : "");

  if (data) std::fclose(data);
  return disagree == 0 ? 0 : 1;
}
