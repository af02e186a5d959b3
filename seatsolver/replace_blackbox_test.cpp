// seatsolver replaces "enemy.out" whole: seatjudge runs started beside
// seatsolver runs in one folder each read a complete seating, never an
// empty or a cut one.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch.h"

namespace {

// Starts program with its standard input /dev/null and standard output the
// file out; the child's id.
pid_t start(const char* program, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool exited_well(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SeatingFile, JudgesBesideSolversReadWholeSeatings) {
  testkit::Scratch scratch("beside");
  // 100 persons, no enemies: a seating of ten rows, found at once.
  testkit::put_file("enemy.inp", "10 10 0\n");
  ASSERT_TRUE(exited_well(start(SEATSOLVER, "solver.txt")));
  ASSERT_TRUE(exited_well(start(SEATJUDGE, "judge.txt")));
  const std::string whole = testkit::get_file("judge.txt").value_or("");
  ASSERT_EQ(whole, "O.K.!\r\n");
  const int rounds = 5, each = 20;  // each round: 20 solvers and 20 judges at once
  int partial = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<pid_t> solvers, judges;
    for (int k = 0; k < each; ++k) {
      solvers.push_back(start(SEATSOLVER, "solver.txt"));
      judges.push_back(start(SEATJUDGE, "judge" + std::to_string(k) + ".txt"));
    }
    for (pid_t pid : solvers) EXPECT_TRUE(exited_well(pid));
    for (int k = 0; k < each; ++k) {
      EXPECT_TRUE(exited_well(judges[k]));
      std::string said = testkit::get_file(("judge" + std::to_string(k) + ".txt").c_str()).value_or("");
      if (said != whole) {
        ++partial;
        ADD_FAILURE() << "round " << round << ", judge " << k << " said " << said;
      }
    }
  }
  EXPECT_EQ(partial, 0) << "of " << rounds * each << " judges";
  EXPECT_EQ(testkit::get_file("solver.txt"), "");
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "enemy.inp" || name == "enemy.out" || e.path().extension() == ".txt") << name << " left beside";
  }
}

}  // namespace
#endif
