// Files written by create()/closed() and write_file() are replaced whole: a
// writer that stops or fails half way leaves the old bytes, and no new file
// is left beside them; what cannot be replaced so is written in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "scratch.h"
#include "textio.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using testkit::get_file;
using testkit::put_file;

// The names in folder, "." by default.
std::set<std::string> names(const fs::path& folder = ".") {
  std::set<std::string> found;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) found.insert(testkit::name_of(e.path().filename()));
  return found;
}

const char* const old_bytes = "4 2 \r\n1 3 \r\n";

TEST(Replace, NewBytesReplaceTheOldAndNothingIsLeftBeside) {
  testkit::Scratch scratch("replace");
  put_file("enemy.out", old_bytes);
  ASSERT_TRUE(write_file("enemy.out", "1 2\n3 4\n"));
  EXPECT_EQ(get_file("enemy.out"), "1 2\r\n3 4\r\n");
  ASSERT_TRUE(write_file("new.out", ""));
  EXPECT_EQ(get_file("new.out"), "");
  EXPECT_EQ(names(), (std::set<std::string>{"enemy.out", "new.out"}));
}

// A file that cannot be made is refused as before, and leaves nothing.
TEST(Replace, PathsThatCannotBeWrittenAreRefused) {
  testkit::Scratch scratch("replace");
  fs::create_directory("folder");
  for (const char* path : {"folder", "folder/", "missing/x.out", ""}) {
    EXPECT_FALSE(write_file(path, "x\n")) << path;
    EXPECT_EQ(create(path), nullptr) << path;
  }
  EXPECT_EQ(names(), std::set<std::string>{"folder"});
  EXPECT_TRUE(names("folder").empty());
}

#if !defined(_WIN32)

std::string bytes_of(const char* path) { return get_file(path).value_or("(no file)"); }

mode_t mode_of(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? st.st_mode & 07777 : 0;
}

// A writer that dies between two writes, whether by a signal it can catch
// or not, or that ends the process before closed(), leaves the old file as
// it was; only a SIGKILL leaves its hidden new file behind.  A file that
// did not exist is not made.
TEST(Replace, AWriterStoppedHalfWayLeavesTheOldBytes) {
  struct Stop {
    const char* what;
    int signal;  // 0: exit() instead
  } stops[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"exit", 0}, {"SIGKILL", SIGKILL}};
  for (const Stop& stop : stops)
    for (bool existed : {true, false}) {
      testkit::Scratch scratch("replace");
      if (existed) put_file("enemy.out", old_bytes);
      std::fflush(nullptr);  // nothing buffered is written twice by the child
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::FILE* f = create("enemy.out");
        if (!f) _exit(3);
        put(f, "1 2\n");
        std::fflush(f);  // the first row is out
        if (stop.signal) raise(stop.signal);
        std::exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      if (stop.signal) {
        ASSERT_TRUE(WIFSIGNALED(status)) << stop.what;
        EXPECT_EQ(WTERMSIG(status), stop.signal) << stop.what;
      } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << stop.what;
      }
      EXPECT_EQ(bytes_of("enemy.out"), existed ? old_bytes : "(no file)") << stop.what;
      std::set<std::string> left = names();
      left.erase("enemy.out");
      if (stop.signal == SIGKILL)
        EXPECT_EQ(left, std::set<std::string>{".enemy.out." + std::to_string(child) + ".tmp"});
      else
        EXPECT_TRUE(left.empty()) << stop.what << ": " << *left.begin();
    }
}

// A write that fails (here the file size limit, with SIGXFSZ ignored)
// gives false and leaves the old bytes, with nothing beside them.
TEST(Replace, AFailedWriteLeavesTheOldBytes) {
  testkit::Scratch scratch("replace");
  put_file("enemy.out", old_bytes);
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(write_file("enemy.out", "1 2 3 4 5 6 7 8\n") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(bytes_of("enemy.out"), old_bytes);
  EXPECT_EQ(names(), std::set<std::string>{"enemy.out"});
}

// What a replacement keeps, and the paths written in place.
TEST(Replace, PermissionsLinksAndPathsWrittenInPlace) {
  testkit::Scratch scratch("replace");
  const mode_t mask = umask(027);

  // The permission bits of the old file; a new one's as "wb" makes it.
  put_file("kept.out", old_bytes);
  chmod("kept.out", 0604);
  ASSERT_TRUE(write_file("kept.out", "new\n"));
  EXPECT_EQ(mode_of("kept.out"), 0604u);
  ASSERT_TRUE(write_file("made.out", "new\n"));
  EXPECT_EQ(mode_of("made.out"), 0640u);
  umask(mask);

  // A symbolic link, absolute or relative from its folder, chained too:
  // the links stay, their final target is replaced.
  fs::create_directory("sub");
  put_file("sub/target.out", old_bytes);
  fs::create_symlink("target.out", "sub/relative.out");
  fs::create_symlink(fs::absolute("sub/relative.out"), "absolute.out");
  ASSERT_TRUE(write_file("absolute.out", "linked\n"));
  EXPECT_TRUE(fs::is_symlink("absolute.out") && fs::is_symlink("sub/relative.out"));
  EXPECT_EQ(bytes_of("sub/target.out"), "linked\r\n");
  fs::create_symlink("nowhere.out", "dangling.out");
  ASSERT_TRUE(write_file("dangling.out", "made\n"));
  EXPECT_TRUE(fs::is_symlink("dangling.out"));
  EXPECT_EQ(bytes_of("nowhere.out"), "made\r\n");

  // A file with another hard link is written in place: both names see it.
  put_file("one.out", old_bytes);
  fs::create_hard_link("one.out", "two.out");
  ASSERT_TRUE(write_file("one.out", "both\n"));
  EXPECT_EQ(bytes_of("two.out"), "both\r\n");
  EXPECT_EQ(fs::hard_link_count("one.out"), 2u);

  // Where the new file's name cannot be made (too long here), in place.
  const std::string longest(250, 'n');
  put_file(longest.c_str(), old_bytes);
  ASSERT_TRUE(write_file(longest.c_str(), "long\n"));
  EXPECT_EQ(bytes_of(longest.c_str()), "long\r\n");

  // A pipe: written in place, read by a child.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::fflush(nullptr);
  pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    std::FILE* f = std::fopen("pipe", "rb");
    std::string got;
    for (int c; f && (c = std::fgetc(f)) != EOF;) got += static_cast<char>(c);
    _exit(got == "piped\r\n" ? 0 : 1);
  }
  EXPECT_TRUE(write_file("pipe", "piped\n"));
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pipe's reader got other bytes";

  // A device: written in place, nothing made in its folder.
  const std::set<std::string> devices = names("/dev");
  EXPECT_TRUE(write_file("/dev/null", "gone\n"));
  EXPECT_EQ(names("/dev"), devices);

  EXPECT_EQ(names(), (std::set<std::string>{"kept.out", "made.out", "sub", "absolute.out", "dangling.out",
                                            "nowhere.out", "one.out", "two.out", longest, "pipe"}));
  EXPECT_EQ(names("sub"), (std::set<std::string>{"target.out", "relative.out"}));
}

// The old owner stays, when this process may give it (as root); a file in a
// folder that cannot take a new one is written in place, and a file that
// may not be written is refused, its bytes kept (when not root, which may
// write anything).
TEST(Replace, OwnerReadOnlyFolderAndReadOnlyFile) {
  testkit::Scratch scratch("replace");
  if (geteuid() == 0) {
    put_file("owned.out", old_bytes);
    ASSERT_EQ(chown("owned.out", 4321, 4321), 0);
    ASSERT_TRUE(write_file("owned.out", "new\n"));
    struct stat st;
    ASSERT_EQ(stat("owned.out", &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4321u);
    EXPECT_EQ(bytes_of("owned.out"), "new\r\n");
    GTEST_SKIP() << "root writes read-only files and folders";
  }
  fs::create_directory("locked");
  put_file("locked/enemy.out", old_bytes);
  chmod("locked", 0555);
  EXPECT_TRUE(write_file("locked/enemy.out", "in place\n"));
  EXPECT_EQ(bytes_of("locked/enemy.out"), "in place\r\n");
  chmod("locked", 0755);
  put_file("readonly.out", old_bytes);
  chmod("readonly.out", 0444);
  EXPECT_FALSE(write_file("readonly.out", "x\n"));
  EXPECT_EQ(create("readonly.out"), nullptr);
  EXPECT_EQ(bytes_of("readonly.out"), old_bytes);
  EXPECT_EQ(names(), (std::set<std::string>{"locked", "readonly.out"}));
  EXPECT_EQ(names("locked"), std::set<std::string>{"enemy.out"});
}

#else

// Windows: while another handle holds the old file open without letting it
// go (as fopen does), the rename cannot happen; the bytes go in place.
TEST(Replace, AFileHeldOpenIsWrittenInPlace) {
  testkit::Scratch scratch("replace");
  put_file("enemy.out", old_bytes);
  std::FILE* held = std::fopen("enemy.out", "rb");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(write_file("enemy.out", "held\n"));
  std::fclose(held);
  EXPECT_EQ(get_file("enemy.out"), "held\r\n");
  EXPECT_EQ(names(), std::set<std::string>{"enemy.out"});
}

#endif

}  // namespace
