// How many CPUs this process may use: its affinity mask, and on Linux the
// CPU quota of its control group, cgroup v1 or v2.
#pragma once

#include <string>

// The CPUs that the quota of this process's control group allows, rounded
// up (a quota of half a CPU allows 1), found under root, the folder that
// stands for "/" ("/" but in tests, which give a made-up tree): the group
// from root/proc/self/cgroup, its folder from root/proc/self/mountinfo,
// the quota from cpu.max (cgroup v2) or cpu.cfs_quota_us and
// cpu.cfs_period_us (v1) there and in each folder above it up to the
// mount, the smallest one counting.  0 when there is no quota or it cannot
// be found.
int quota_cpus(const std::string& root);

// The CPUs of the affinity mask, no more than quota_cpus("/") allows; 0
// when neither is known.
int usable_cpus();
