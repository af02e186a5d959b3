#include "cpus.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max stay functions
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <bit>
#endif

namespace {

// Where a process's control group lies for the CPU controller.
struct Group {
  bool v1 = false;     // cgroup v1 (cpu.cfs_quota_us), else v2 (cpu.max)
  std::string path;    // the group's path in its hierarchy, "/" its top
  std::string top;     // the mount's folder (under root) where the hierarchy, or part of it, is seen
  std::string seen;    // the path in the hierarchy of what the mount shows, "/" for all of it
};

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream f(path);
  for (std::string line; std::getline(f, line);) lines.push_back(line);
  return lines;
}

// The words of line, split at spaces.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool listed(const std::string& list, const std::string& name) {
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (item == name) return true;
  return false;
}

bool octal(char c) { return c >= '0' && c <= '7'; }

// A path from the mount table, whose space, tab, line end and backslash
// stand there as \040, \011, \012 and \134.
std::string unescaped(const std::string& s) {
  std::string out;
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '\\' && k + 3 < s.size() && octal(s[k + 1]) && octal(s[k + 2]) && octal(s[k + 3])) {
      out += static_cast<char>((s[k + 1] - '0') * 64 + (s[k + 2] - '0') * 8 + (s[k + 3] - '0'));
      k += 3;
    } else {
      out += s[k];
    }
  }
  return out;
}

// The group of the CPU controller from /proc/self/cgroup
// ("ID:CONTROLLERS:PATH" a line; v2's line is "0::PATH") and the mount
// that shows it; a v1 hierarchy with the cpu controller is taken before v2,
// which then does not control the CPU.  False when none is found.
bool find_group(const std::string& root, Group& g) {
  bool v2 = false;
  std::string v2_path;
  bool found = false;
  for (const std::string& line : lines_of(root + "/proc/self/cgroup")) {
    std::size_t a = line.find(':'), b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos) continue;
    std::string id = line.substr(0, a), controllers = line.substr(a + 1, b - a - 1), path = line.substr(b + 1);
    if (listed(controllers, "cpu")) {
      g.v1 = true;
      g.path = path;
      found = true;
      break;
    }
    if (id == "0" && controllers.empty()) {
      v2 = true;
      v2_path = path;
    }
  }
  if (!found && v2) {
    g.v1 = false;
    g.path = v2_path;
    found = true;
  }
  if (!found) return false;
  // "ID PARENT MAJOR:MINOR SEEN MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPEROPTIONS"
  for (const std::string& line : lines_of(root + "/proc/self/mountinfo")) {
    std::vector<std::string> w = words_of(line);
    auto dash = std::find(w.begin(), w.end(), "-");
    if (w.size() < 5 || dash == w.end() || w.end() - dash < 4) continue;
    const std::string &type = dash[1], &options = dash[3];
    if (g.v1 ? type == "cgroup" && listed(options, "cpu") : type == "cgroup2") {
      g.seen = unescaped(w[3]);
      g.top = root + unescaped(w[4]);
      return true;
    }
  }
  return false;
}

// The CPUs allowed by one folder's quota; 0 for none or none known.
int folder_quota(const std::string& folder, bool v1) {
  long quota = 0, period = 0;
  if (v1) {
    std::ifstream q(folder + "/cpu.cfs_quota_us"), p(folder + "/cpu.cfs_period_us");
    if (!(q >> quota) || !(p >> period)) return 0;  // -1: no quota
  } else {
    // "max 100000" when there is no quota: the first number fails.
    std::ifstream f(folder + "/cpu.max");
    if (!(f >> quota >> period)) return 0;
  }
  if (quota <= 0 || period <= 0) return 0;
  return static_cast<int>(std::min<long>((quota + period - 1) / period, 1 << 16));
}

}  // namespace

int quota_cpus(const std::string& root_folder) {
  std::string root = root_folder;
  while (!root.empty() && root.back() == '/') root.pop_back();  // "/" is ""; paths below begin with "/"
  Group g;
  if (!find_group(root, g)) return 0;
  // The group's folder: the part of its path below what the mount shows.
  // A path outside it (a group namespace shows "/" for its own top) is the
  // mount's folder itself.
  std::string below;
  if (g.path.empty() || g.path[0] != '/' || g.path.find("/..") != std::string::npos)
    ;  // above what the mount shows: the mount's folder
  else if (g.seen == "/")
    below = g.path;
  else if (g.path.compare(0, g.seen.size(), g.seen) == 0 &&
           (g.path.size() == g.seen.size() || g.path[g.seen.size()] == '/'))
    below = g.path.substr(g.seen.size());
  while (!below.empty() && below.back() == '/') below.pop_back();
  // The quota of each folder from the group's up to the mount's: a group
  // gets no more than any group above it allows.
  int cpus = 0;
  for (;;) {
    int allowed = folder_quota(g.top + below, g.v1);
    if (allowed > 0) cpus = cpus > 0 ? std::min(cpus, allowed) : allowed;
    if (below.empty()) break;
    below.erase(below.rfind('/'));  // below begins with "/"
  }
  return cpus;
}

int usable_cpus() {
  int cpus = 0;
#if defined(__linux__)
  cpu_set_t mask;
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) cpus = CPU_COUNT(&mask);
  if (int allowed = quota_cpus("/"); allowed > 0) cpus = cpus > 0 ? std::min(cpus, allowed) : allowed;
#elif defined(_WIN32)
  DWORD_PTR mask = 0, system = 0;  // the process's CPUs and the system's, of its processor group
  if (GetProcessAffinityMask(GetCurrentProcess(), &mask, &system)) cpus = std::popcount(mask);
#endif
  return cpus;
}
