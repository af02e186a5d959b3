// The number of threads the programs take from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "search.h"

namespace {

int by_default() {
  unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(hardware < default_search_cap ? hardware : default_search_cap);
}

TEST(DefaultThreads, TakesOnlyANumberInRange) {
  struct Case {
    const char* text;  // SEATSOLVER_THREADS, or null for none
    int want;          // 0: the machine's default
  };
  const Case cases[] = {{nullptr, 0}, {"1", 1},  {"4", 4},   {"64", 64}, {"65", 0}, {"0", 0},
                        {"-2", 0},    {"", 0},   {"3x", 0},  {"x", 0},   {" 2", 2}, {"99999999999999999999", 0}};
  for (const Case& c : cases) {
    if (c.text)
      setenv("SEATSOLVER_THREADS", c.text, 1);
    else
      unsetenv("SEATSOLVER_THREADS");
    EXPECT_EQ(default_search_threads(), c.want ? c.want : by_default()) << (c.text ? c.text : "unset");
  }
  unsetenv("SEATSOLVER_THREADS");
}

}  // namespace
