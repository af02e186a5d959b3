// Output files replaced whole: create() writes a regular file's new bytes to
// a new file beside it, and closed() renames that over the old one, so that
// a reader sees the old file or the new one and never a part of either, and
// a run that ends before closed() leaves the old file as it was.
//
// The new file is ".NAME.PID.tmp" in the folder of NAME (".NAME.PID-2.tmp"
// and so on should that name be taken): hidden from a plain listing, and
// matched by no pattern of the programs' own names ("*.in", "*.out").  It is
// removed on every path that does not rename it: a failed write, the end of
// the process (exit) before closed(), and on POSIX systems an
// interrupting signal (SIGINT, SIGTERM, SIGHUP) that would have ended the
// process; only a SIGKILL or a crash leaves it behind.
//
// The path is written in place, as by fopen "wb", when replacing it would
// change more than its bytes or is impossible: not a regular file (a device,
// a pipe, a directory, which fopen then refuses), a file with other hard
// links, one whose owner the new file cannot be given, a folder where no new
// file can be made, or a file this process may not write, whose refusal
// then comes from fopen as before.  A symbolic link is followed and its
// final target replaced.
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "textio.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// One file from create() that closed() is to rename over its target.
struct Replacement {
  std::FILE* f = nullptr;                   // the new file; null while the entry is free
  std::string temp;                         // the new file's name, beside the target
  std::string target;                       // the path it replaces, symbolic links followed
  std::atomic<const char*> doomed{nullptr};  // temp.c_str() while the new file exists: what a signal removes
};

// The replacements under way.  A fixed table, so that a signal handler can
// walk it; a program has one or two files open at a time, and should more
// be open the rest are written in place.
Replacement pending[16];

// The part of path up to and including its last separator: "" for a name
// in the current folder.
std::string folder_of(const std::string& path) {
#if defined(_WIN32)
  std::size_t cut = path.find_last_of("/\\:");
#else
  std::size_t cut = path.rfind('/');
#endif
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// ".NAME.PID.tmp" beside path, with "-k" after PID for the k-th try.
std::string temp_name(const std::string& path, int attempt) {
  std::string folder = folder_of(path);
#if defined(_WIN32)
  long pid = _getpid();
#else
  long pid = static_cast<long>(getpid());
#endif
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
  // "literal" + std::string chains in a Release build.
  std::string name = folder;
  name.append(".").append(path, folder.size()).append(".").append(std::to_string(pid));
  if (attempt > 1) name.append("-").append(std::to_string(attempt));
  return name.append(".tmp");
}

void remove_file(const char* name) {
#if defined(_WIN32)
  DeleteFileA(name);
#else
  unlink(name);  // async-signal-safe: the signal handler calls this too
#endif
}

// Ends an entry: the new file is removed unless it has been renamed.
void release(Replacement& r) {
  const char* name = r.doomed.exchange(nullptr);
  if (name) remove_file(name);
  r.f = nullptr;
  r.temp.clear();
  r.target.clear();
}

// At the end of the process, every new file still waiting is removed, the
// old files left as they were.  Open ones too: on POSIX systems a name can
// go while its file is open, and on Windows the new file is opened with
// FILE_SHARE_DELETE, which lets it go when the process closes it.
void remove_pending() {
  for (Replacement& r : pending) {
    const char* name = r.doomed.exchange(nullptr);
    if (name) remove_file(name);
  }
}

#if !defined(_WIN32)
// A signal that ends the process removes the new files, then ends it as the
// signal would have: the default action is restored and the signal raised
// again, delivered when the handler returns.
extern "C" void remove_and_die(int sig) {
  for (Replacement& r : pending) {
    const char* name = r.doomed.load();
    if (name) unlink(name);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}
#endif

// Set up at the first replacement: the removal at exit, and on POSIX
// systems the handler for those ending signals that still have their
// default action (a signal the caller ignores stays ignored).
void arm_cleanup() {
  static bool armed = false;
  if (armed) return;
  armed = true;
  std::atexit(remove_pending);
#if !defined(_WIN32)
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction act {};
    act.sa_handler = remove_and_die;
    sigemptyset(&act.sa_mask);
    sigaction(sig, &act, nullptr);
  }
#endif
}

#if defined(_WIN32)

// Windows: what a replacement must keep is the file's kind alone; its
// attributes and its links are judged from the file's own information.
// Gives false for a path to write in place, else target: the path itself,
// since a symbolic link there is written in place.
bool replaceable(const char* path, std::string& target) {
  target = path;
  HANDLE h = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;  // a new file
  BY_HANDLE_FILE_INFORMATION info;
  bool plain = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
               info.nNumberOfLinks <= 1 &&
               !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                                          FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
  CloseHandle(h);
  return plain;
}

// The new file beside target, open for writing; null when none can be made.
std::FILE* open_temp(Replacement& r) {
  for (int attempt = 1; attempt <= 20; ++attempt) {
    r.temp = temp_name(r.target, attempt);
    HANDLE h = CreateFileA(r.temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    r.doomed.store(r.temp.c_str());
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    std::FILE* f = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (!f) {
      if (fd < 0) CloseHandle(h); else _close(fd);
      release(r);
    }
    return f;
  }
  return nullptr;
}

// Renames the new file over the target.  While another process holds the
// target open without letting it be deleted (as the C runtime's fopen
// does), the rename fails: it is tried for a while, a quarter of a second.
bool rename_over(const Replacement& r) {
  for (int attempt = 0; attempt < 25; ++attempt) {
    if (attempt > 0) Sleep(10);
    if (MoveFileExA(r.temp.c_str(), r.target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  }
  return false;
}

#else

// The file that writing to path writes: each symbolic link followed to what
// it names, a relative one from the link's folder; false for a loop or a
// link that cannot be read, which fopen will judge.
bool follow_links(const char* path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
    ssize_t n = readlink(target.c_str(), &link[0], link.size());
    if (n < 0 || static_cast<std::size_t>(n) == link.size()) return false;  // gone, or grown since lstat
    link.resize(static_cast<std::size_t>(n));
    target = link[0] == '/' ? link : folder_of(target) + link;
  }
  return false;
}

// The old file's state, which the new file takes: its permission bits and
// owner; known when exists.
struct Old {
  bool exists = false;  // whether there is a file at the target
  struct stat st {};    // what stat gave for it
};

// Gives false for a path to write in place; else target and old.
bool replaceable(const char* path, std::string& target, Old& old) {
  if (!follow_links(path, target)) return false;
  if (target.empty() || target.back() == '/') return false;
  if (stat(target.c_str(), &old.st) != 0) return errno == ENOENT;  // a new file, when the folder exists
  old.exists = true;
  // A file this process may not write is refused by fopen, not replaced.
  // A link count of 0 is a file that another writer's rename has just put
  // out of the folder (stat found its name before the rename, its count
  // after): the path names a new file by now, one to replace as well.
  return S_ISREG(old.st.st_mode) && old.st.st_nlink <= 1 && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file beside target, open for writing with the old file's
// permission bits and owner (a file that did not exist gets what "wb" would
// have given it: 0666 less the umask); null when that cannot be done.
std::FILE* open_temp(Replacement& r, const Old& old) {
  for (int attempt = 1; attempt <= 20; ++attempt) {
    r.temp = temp_name(r.target, attempt);
    int fd = open(r.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    r.doomed.store(r.temp.c_str());
    bool kept = true;
    if (old.exists) {
      struct stat now;
      kept = fchmod(fd, old.st.st_mode & 0777) == 0 && fstat(fd, &now) == 0;
      if (kept && (now.st_uid != old.st.st_uid || now.st_gid != old.st.st_gid))
        kept = fchown(fd, old.st.st_uid, old.st.st_gid) == 0;
    }
    std::FILE* f = kept ? fdopen(fd, "wb") : nullptr;
    if (!f) {
      close(fd);
      release(r);
    }
    return f;
  }
  return nullptr;
}

bool rename_over(const Replacement& r) { return rename(r.temp.c_str(), r.target.c_str()) == 0; }

#endif

// The new file's bytes copied into the target in place, when the rename has
// failed; false when that fails too.
bool copy_in_place(const Replacement& r) {
  std::FILE* from = std::fopen(r.temp.c_str(), "rb");
  if (!from) return false;
  std::FILE* to = std::fopen(r.target.c_str(), "wb");
  bool copied = to != nullptr;
  char buf[4096];
  for (std::size_t n; copied && (n = std::fread(buf, 1, sizeof buf, from)) > 0;)
    copied = std::fwrite(buf, 1, n, to) == n;
  copied = copied && !std::ferror(from);
  if (to) copied = std::fclose(to) == 0 && copied;
  std::fclose(from);
  return copied;
}

// Forgets entries of f: a file closed by fclose instead of closed() leaves
// its entry, whose FILE may since have been reused for f.
void forget(std::FILE* f) {
  for (Replacement& r : pending)
    if (r.f == f) release(r);
}

// The new file for path, or null when path is to be written in place.
std::FILE* replacement(const char* path) {
  Replacement* r = nullptr;
  for (Replacement& e : pending)
    if (!e.f && !e.doomed.load()) {
      r = &e;
      break;
    }
  if (!r) return nullptr;
#if defined(_WIN32)
  if (!replaceable(path, r->target)) return nullptr;
  arm_cleanup();
  std::FILE* f = open_temp(*r);
#else
  Old old;
  if (!replaceable(path, r->target, old)) return nullptr;
  arm_cleanup();
  std::FILE* f = open_temp(*r, old);
#endif
  if (!f) return nullptr;
  forget(f);
  r->f = f;
  return f;
}

}  // namespace

std::FILE* create(const char* path) {
  if (std::FILE* f = replacement(path)) return f;
  std::FILE* f = std::fopen(path, "wb");
  if (f) forget(f);
  return f;
}

bool closed(std::FILE* f) {
  bool failed = std::ferror(f) != 0;
  bool written = std::fclose(f) == 0 && !failed;
  for (Replacement& r : pending)
    if (r.f == f) {
      if (written && rename_over(r))
        r.doomed.store(nullptr);  // the new file is the target now: nothing to remove
      else if (written)
        written = copy_in_place(r);
      release(r);
      break;
    }
  return written;
}

void discard(std::FILE* f) {
  std::fclose(f);
  forget(f);  // removes the new file
}

bool write_file(const char* path, const char* s, LineEnd end) {
  std::FILE* f = create(path);
  if (!f) return false;
  put(f, s, end);
  return closed(f);
}
