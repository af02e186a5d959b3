// The CPU quota of the process's control group, read from made-up trees
// that stand for "/": the group from proc/self/cgroup, its folder from
// proc/self/mountinfo, its quota from cgroup v1's or v2's files.
#include "cpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "scratch.h"

namespace {

using Tree = std::map<std::string, std::string>;  // path under the root to the file's bytes

// The mount table lines of a v1 cpu hierarchy and of v2, each showing all
// of its hierarchy.
const std::string v1_mount = "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:9 - cgroup cgroup rw,cpu,cpuacct\n";
// find_group() takes the type and the options from behind the lone dash, so optional words such as
// shared:4 may come before it in any number. The fourth word, /, says the mount shows the whole
// hierarchy, so a group's path is appended in full to the mount point: /job is read from
// sys/fs/cgroup/job.
const std::string v2_mount = "29 23 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";
// The mount point of v1_mount without its leading slash, since the paths of a Tree are relative to
// the root.
const std::string v1_cpu = "sys/fs/cgroup/cpu,cpuacct";

// A tree and the result expected from it; 0 covers both a group without a quota and a group, mount
// or quota file that cannot be found.
struct Case {
  const char* what;
  Tree tree;
  int cpus;  // what quota_cpus gives
};

// Built from the strings above, which must stay defined before it. Quotas round up: 150000 over
// 100000 gives 249999 / 100000 = 2. In /a/b/c the max of c and the missing file of b count as no
// limit, so the 4 of a stands; in /a/b the folders give 6, 2 and 8, hence 2. In the container the
// group's path equals what the mount shows, so the mount's folder is read itself: 250000 / 50000 =
// 5. In the hybrid case a result of 1 would mean that v2 was read.
const Case cases[] = {
    {"v1 with a quota of 1.5 CPUs",
     {{"proc/self/cgroup", "12:memory:/job\n4:cpu,cpuacct:/job\n0::/job\n"},
      {"proc/self/mountinfo", v1_mount},
      {v1_cpu + "/job/cpu.cfs_quota_us", "150000\n"},
      {v1_cpu + "/job/cpu.cfs_period_us", "100000\n"}},
     2},
    {"v1 with -1, no quota",
     {{"proc/self/cgroup", "4:cpu,cpuacct:/job\n"},
      {"proc/self/mountinfo", v1_mount},
      {v1_cpu + "/job/cpu.cfs_quota_us", "-1\n"},
      {v1_cpu + "/job/cpu.cfs_period_us", "100000\n"}},
     0},
    {"v1 a quota of one CPU",
     {{"proc/self/cgroup", "4:cpu,cpuacct:/job\n"},
      {"proc/self/mountinfo", v1_mount},
      {v1_cpu + "/job/cpu.cfs_quota_us", "100000\n"},
      {v1_cpu + "/job/cpu.cfs_period_us", "100000\n"}},
     1},
    {"v2 with max, no quota",
     {{"proc/self/cgroup", "0::/job\n"}, {"proc/self/mountinfo", v2_mount}, {"sys/fs/cgroup/job/cpu.max", "max 100000\n"}},
     0},
    {"v2 with a quota of 3 CPUs",
     {{"proc/self/cgroup", "0::/job\n"},
      {"proc/self/mountinfo", v2_mount},
      {"sys/fs/cgroup/job/cpu.max", "300000 100000\n"}},
     3},
    {"v2 a quota of half a CPU: one",
     {{"proc/self/cgroup", "0::/job\n"}, {"proc/self/mountinfo", v2_mount}, {"sys/fs/cgroup/job/cpu.max", "50000 100000\n"}},
     1},
    {"v2 the root's own cpu.max, the process in the top group",
     {{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", v2_mount}, {"sys/fs/cgroup/cpu.max", "200000 100000\n"}},
     2},
    {"v2 nested, the quota two groups up",
     {{"proc/self/cgroup", "0::/a/b/c\n"},
      {"proc/self/mountinfo", v2_mount},
      {"sys/fs/cgroup/a/cpu.max", "400000 100000\n"},
      {"sys/fs/cgroup/a/b/c/cpu.max", "max 100000\n"}},
     4},
    {"v2 nested, the smallest quota counts",
     {{"proc/self/cgroup", "0::/a/b\n"},
      {"proc/self/mountinfo", v2_mount},
      {"sys/fs/cgroup/cpu.max", "800000 100000\n"},
      {"sys/fs/cgroup/a/cpu.max", "200000 100000\n"},
      {"sys/fs/cgroup/a/b/cpu.max", "600000 100000\n"}},
     2},
    {"v1 in a container: the mount shows the group itself",
     {{"proc/self/cgroup", "4:cpu,cpuacct:/docker/abc\n"},
      {"proc/self/mountinfo", "37 36 0:33 /docker/abc /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpuacct,cpu\n"},
      {"sys/fs/cgroup/cpu/cpu.cfs_quota_us", "250000\n"},
      {"sys/fs/cgroup/cpu/cpu.cfs_period_us", "50000\n"}},
     5},
    {"hybrid: v1 holds the cpu controller, v2 is not read",
     {{"proc/self/cgroup", "0::/job\n4:cpu,cpuacct:/job\n"},
      {"proc/self/mountinfo", v2_mount + v1_mount},
      {"sys/fs/cgroup/job/cpu.max", "100000 100000\n"},
      {v1_cpu + "/job/cpu.cfs_quota_us", "300000\n"},
      {v1_cpu + "/job/cpu.cfs_period_us", "100000\n"}},
     3},
    {"a mount point with a space, escaped in the table",
     {{"proc/self/cgroup", "0::/job\n"},
      {"proc/self/mountinfo", "29 23 0:26 / /cg\\040two rw - cgroup2 none rw\n"},
      {"cg two/job/cpu.max", "200000 100000\n"}},
     2},
    {"no proc/self/cgroup", {{"proc/self/mountinfo", v2_mount}, {"sys/fs/cgroup/cpu.max", "100000 100000\n"}}, 0},
    {"no mount of the hierarchy",
     {{"proc/self/cgroup", "0::/job\n"},
      {"proc/self/mountinfo", v1_mount},
      {"sys/fs/cgroup/job/cpu.max", "100000 100000\n"}},
     0},
    {"no quota files", {{"proc/self/cgroup", "0::/job\n"}, {"proc/self/mountinfo", v2_mount}}, 0},
    {"v1 without its period",
     {{"proc/self/cgroup", "4:cpu,cpuacct:/job\n"},
      {"proc/self/mountinfo", v1_mount},
      {v1_cpu + "/job/cpu.cfs_quota_us", "100000\n"}},
     0},
    {"lines out of shape",
     {{"proc/self/cgroup", "garbage\n0:\n"},
      {"proc/self/mountinfo", "1 2\n - \n"},
      {"sys/fs/cgroup/cpu.max", "100000 100000\n"}},
     0},
};

TEST(QuotaCpus, MadeUpTrees) {
  for (const Case& c : cases) {
    // One Scratch for each case, made inside the loop: a quota file left by an earlier case could
    // turn an expected 0 into a number.
    testkit::Scratch scratch("cpus");
    for (const auto& [path, bytes] : c.tree) {
      std::filesystem::path p = path;
      // The path must stay relative, so that the folders and the file land under the current
      // folder, which is passed as the root below.
      std::filesystem::create_directories(p.parent_path());
      testkit::put_file(path.c_str(), bytes);
    }
    std::string root = std::filesystem::current_path().string();
    EXPECT_EQ(quota_cpus(root), c.cpus) << c.what;
    // quota_cpus() strips final slashes before it appends paths that begin with one, so both
    // spellings of the root must give the same count; usable_cpus() relies on this when it passes
    // "/", which becomes the empty string.
    EXPECT_EQ(quota_cpus(root + "/"), c.cpus) << c.what << ", the root given with a final /";
  }
}

}  // namespace
