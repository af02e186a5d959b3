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

ino_t inode_of(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? st.st_ino : 0;
}

// What a replacement keeps, and the paths written in place: each case's
// setup in a fresh folder, then "new" written to path.
struct Case {
  const char* what;
  void (*setup)();
  const char* path;                 // written
  const char* file;                 // where the new bytes must be found
  bool in_place;                    // file keeps its inode (else a new one)
  mode_t mode;                      // file's permission bits afterwards; 0: not checked
  std::set<std::string> names;      // the folder afterwards: nothing left beside
  bool (*also)();                   // a further check, or null
};

const std::string longest(250, 'n');  // a name with no room left for the new file's

const Case cases[] = {
    {"the old permission bits", [] { put_file("f", old_bytes), chmod("f", 0604); }, "f", "f", false, 0604, {"f"},
     nullptr},
    {"a new file under the umask, as \"wb\" makes it", [] { umask(027); }, "f", "f", false, 0640, {"f"}, nullptr},
    {"a relative symbolic link in a folder, chained from an absolute one",
     [] {
       fs::create_directory("sub");
       put_file("sub/target", old_bytes);
       fs::create_symlink("target", "sub/relative");
       fs::create_symlink(fs::absolute("sub/relative"), "absolute");
     },
     "absolute", "sub/target", false, 0, {"absolute", "sub"},
     [] { return fs::is_symlink("absolute") && fs::is_symlink("sub/relative") && names("sub").size() == 2; }},
    {"a dangling link: the file it names is made", [] { fs::create_symlink("nowhere", "link"); }, "link", "nowhere",
     false, 0, {"link", "nowhere"}, [] { return fs::is_symlink("link"); }},
    {"another hard link: in place, both names see it",
     [] { put_file("one", old_bytes), fs::create_hard_link("one", "two"); }, "one", "two", true, 0, {"one", "two"},
     [] { return fs::hard_link_count("one") == 2; }},
    {"no room for the new file's name: in place", [] { put_file(longest.c_str(), old_bytes); }, longest.c_str(),
     longest.c_str(), true, 0, {longest}, nullptr},
    {"a folder that takes no new file: in place",
     [] { fs::create_directory("locked"), put_file("locked/f", old_bytes), chmod("locked", 0555); }, "locked/f",
     "locked/f", true, 0, {"locked"}, [] { return chmod("locked", 0755) == 0 && names("locked").size() == 1; }},
};

TEST(Replace, PermissionsLinksAndPathsWrittenInPlace) {
  for (const Case& c : cases) {
    if (geteuid() == 0 && std::string(c.path) == "locked/f") continue;  // root makes files in any folder
    testkit::Scratch scratch("replace");
    const mode_t mask = umask(022);
    c.setup();
    const ino_t before = inode_of(c.file);
    EXPECT_TRUE(write_file(c.path, "new\n")) << c.what;
    umask(mask);
    EXPECT_EQ(bytes_of(c.file), "new\r\n") << c.what;
    if (before) {
      EXPECT_EQ(inode_of(c.file) == before, c.in_place) << c.what;
    }
    if (c.mode) {
      EXPECT_EQ(mode_of(c.file), c.mode) << c.what;
    }
    if (c.also) {
      EXPECT_TRUE(c.also()) << c.what;
    }
    EXPECT_EQ(names(), c.names) << c.what;
  }
}

// A pipe and a device are written in place: a pipe's reader gets the
// bytes, and nothing is made beside either.
TEST(Replace, PipesAndDevicesAreWrittenInPlace) {
  testkit::Scratch scratch("replace");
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
  EXPECT_EQ(names(), std::set<std::string>{"pipe"});

  const std::set<std::string> devices = names("/dev");
  EXPECT_TRUE(write_file("/dev/null", "gone\n"));
  EXPECT_EQ(names("/dev"), devices);
}

// The old owner stays, when this process may give it (as root); a file
// that may not be written is refused, its bytes kept (when not root, which
// may write anything).
TEST(Replace, OwnerAndReadOnlyFile) {
  testkit::Scratch scratch("replace");
  if (geteuid() == 0) {
    put_file("owned", old_bytes);
    ASSERT_EQ(chown("owned", 4321, 4321), 0);
    ASSERT_TRUE(write_file("owned", "new\n"));
    struct stat st;
    ASSERT_EQ(stat("owned", &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4321u);
    EXPECT_EQ(bytes_of("owned"), "new\r\n");
    GTEST_SKIP() << "root writes read-only files";
  }
  put_file("readonly", old_bytes);
  chmod("readonly", 0444);
  EXPECT_FALSE(write_file("readonly", "x\n"));
  EXPECT_EQ(create("readonly"), nullptr);
  EXPECT_EQ(bytes_of("readonly"), old_bytes);
  EXPECT_EQ(names(), std::set<std::string>{"readonly"});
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
