#include "blackbox.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "scratch.h"

namespace fs = std::filesystem;

Result run(const std::string& program, const std::vector<std::string>& args, const Files& files,
        const std::string& in, Out out) {
  // The current directory during the run: the program's standard streams and
  // its peak memory, and in "run/" the program's own directory.
  testkit::Scratch top("blackbox");
  const fs::path dir = "run";
  fs::create_directory(dir);
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/'))
      fs::create_directories(dir / name);
    else
      testkit::put_file((dir / name).c_str(), bytes);
  }
  testkit::put_file("stdin", in);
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

  Result r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.in_read = lseek(in_fd, 0, SEEK_CUR);  // the child shared this file offset
  close(in_fd);
  close(out_fd);
  close(err_fd);
  r.out = testkit::get_file("stdout").value_or("");
  r.err = testkit::get_file("stderr").value_or("");
  std::string peak = testkit::get_file("peak").value_or("");
  r.peak_kb = peak.empty() ? -1 : std::stol(peak);
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (std::optional<std::string> bytes = testkit::get_file(entry.path().c_str()))
      r.files[entry.path().lexically_relative(dir).generic_string()] = std::move(*bytes);
  return r;
}

void expect_help_and_version(const std::string& program, const std::string& name, const std::string& synopsis,
                             const Files& files) {
  for (const char* arg : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(arg);
    Result r = run(program, {arg}, files, "ab");
    if (std::string(arg) == "--version") {
      EXPECT_EQ(r.out, name + " " + PROGRAM_VERSION + "\r\n");
    } else {
      EXPECT_TRUE(r.out.starts_with("usage: " + synopsis + "\r\n")) << r.out;
      EXPECT_TRUE(r.out.ends_with("man " + name + ".\r\n")) << r.out;
    }
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.in_read, 0);
    EXPECT_EQ(r.files, files);
  }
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
