#include "blackbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "scratch.h"

namespace fs = std::filesystem;

namespace {

// How a run of a program ended.
struct Ended {
  int status;    // exit status, or -1 when the program did not exit normally
  long in_read;  // bytes taken from standard input
  long peak_kb;  // peak resident memory in kilobytes, -1 when unknown
};

// Runs program with args in dir, its standard streams the files "stdin",
// "stdout" (or a closed pipe) and "stderr" of the current directory; kills
// it after a minute.
#if defined(_WIN32)
// One argument as the C runtime's command-line splitting gives it back:
// quoted when it is empty or holds white space or a quote, backslashes
// doubled only before a quote.
std::string quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string q = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    q.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    q += c;
  }
  q.append(2 * backslashes, '\\');
  return q + '"';
}

Ended spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& dir, Out out) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto open_file = [&](const char* name, bool write) {
    HANDLE h = CreateFileA(name, write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error(std::string("cannot open ") + name);
    return h;
  };
  HANDLE in = open_file("stdin", false), output = open_file("stdout", true), err = open_file("stderr", true);
  if (out == Out::closed_pipe) {
    HANDLE reader = nullptr;
    CloseHandle(output);
    if (!CreatePipe(&reader, &output, &inherited, 0)) throw std::runtime_error("pipe");
    CloseHandle(reader);
  }
  std::string line = quoted(program);
  for (const std::string& a : args) line += " " + quoted(a);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = output;
  startup.hStdError = err;
  PROCESS_INFORMATION child{};
  const std::string where = dir.string();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, where.c_str(), &startup, &child))
    throw std::runtime_error("cannot start " + program);
  // The peak working set, sampled every millisecond while the program runs
  // and once after: Wine keeps no counters for a process that has ended.
  std::size_t peak = 0;
  auto sample = [&] {
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(child.hProcess, &memory, sizeof memory)) peak = std::max(peak, memory.PeakWorkingSetSize);
  };
  const ULONGLONG deadline = GetTickCount64() + 60000;
  DWORD waited;
  while ((waited = WaitForSingleObject(child.hProcess, 1)) == WAIT_TIMEOUT && GetTickCount64() < deadline) sample();
  sample();
  Ended e{-1, 0, peak > 0 ? static_cast<long>(peak / 1024) : -1};
  if (waited != WAIT_OBJECT_0) {
    TerminateProcess(child.hProcess, 1);
    WaitForSingleObject(child.hProcess, INFINITE);
  } else if (DWORD code = 0; GetExitCodeProcess(child.hProcess, &code) && code < 0xC0000000) {
    e.status = static_cast<int>(code);  // from 0xC0000000 on, the status of a crash
  }
  LARGE_INTEGER zero{}, offset{};
  if (SetFilePointerEx(in, zero, &offset, FILE_CURRENT)) e.in_read = static_cast<long>(offset.QuadPart);  // shared with the child
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  for (HANDLE h : {in, output, err}) CloseHandle(h);
  return e;
}
#else
Ended spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& dir, Out out) {
  int in_fd = open("stdin", O_RDONLY);
  int out_fd = open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (out == Out::closed_pipe) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe");
    close(ends[0]);
    close(out_fd);
    out_fd = ends[1];
  }
  int err_fd = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // The probe runs the program and measures it (see probe.cpp).
  std::string probe = BLACKBOX_PROBE, peak_file = fs::absolute("peak").string();
  std::vector<char*> argv{probe.data(), peak_file.data(), const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    // As a shell starts it, whatever the test runner ignores: the program
    // must cope with a closed pipe on its own.
    signal(SIGPIPE, SIG_DFL);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    alarm(70);  // the probe itself kills the program after a minute
    execv(probe.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);

  Ended e{};
  e.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  e.in_read = lseek(in_fd, 0, SEEK_CUR);  // the child shared this file offset
  close(in_fd);
  close(out_fd);
  close(err_fd);
  std::string peak = testkit::get_file("peak").value_or("");
  e.peak_kb = peak.empty() ? -1 : std::stol(peak);
  return e;
}
#endif

}  // namespace

Result run(const std::string& program, const std::vector<std::string>& args, const Files& files,
        const std::string& in, Out out) {
  // The current directory during the run: the program's standard streams and
  // its peak memory, and in "run/" the program's own directory.
  testkit::Scratch top("blackbox");
  const fs::path dir = "run";
  fs::create_directory(dir);
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/'))
      fs::create_directories(dir / testkit::path_of(name));
    else
      testkit::put_file(testkit::name_of(dir / testkit::path_of(name)).c_str(), bytes);
  }
  testkit::put_file("stdin", in);
  Ended e = spawn(program, args, dir, out);

  Result r;
  r.status = e.status;
  r.in_read = e.in_read;
  r.peak_kb = e.peak_kb;
  r.out = testkit::get_file("stdout").value_or("");
  r.err = testkit::get_file("stderr").value_or("");
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (std::optional<std::string> bytes = testkit::get_file(testkit::name_of(entry.path()).c_str()))
      r.files[testkit::name_of(entry.path().lexically_relative(dir))] = std::move(*bytes);
  return r;
}

void expect_closed_pipe(const std::string& program, const Files& files,
                        const std::vector<std::vector<std::string>>& lines, int status, const std::string& err) {
  for (const std::vector<std::string>& args : lines) {
    std::string line = fs::path(program).filename().string();
    for (const std::string& a : args) {
      line += ' ';
      line += a;
    }
    SCOPED_TRACE(line);
    Result r = run(program, args, files, "", Out::closed_pipe);
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.err, err);
  }
}

namespace {

// Whether a file name on this system cannot hold the byte c.
bool barred_in_names(unsigned char c) {
#if defined(_WIN32)
  return c < 32 || std::string_view("<>:\"\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
#else
  return c == 0;
#endif
}

}  // namespace

bool names_possible(const Files& files) {
  for (const auto& [name, bytes] : files)
    if (std::any_of(name.begin(), name.end(), [](char c) { return barred_in_names(static_cast<unsigned char>(c)); }))
      return false;
  return true;
}

std::string lf_lines(const std::string& text) {
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  return lf;
}

Files regular(const Files& files) {
  Files kept;
  for (const auto& [name, bytes] : files)
    if (!name.ends_with('/')) kept[name] = bytes;
  return kept;
}

void expect_usage_error(const std::string& program, const std::string& usage_line, const Files& files,
                        const std::vector<std::vector<std::string>>& lines) {
  for (const std::vector<std::string>& args : lines) {
    std::string line;
    for (const std::string& a : args) line += " [" + a + "]";
    SCOPED_TRACE(line);
    Result r = run(program, args, files, "ab");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, usage_line + "\r\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.in_read, 0);
    EXPECT_EQ(r.files, regular(files));
  }
}
