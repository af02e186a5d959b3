// Checks the seating in "enemy.out" against the instance in "enemy.inp" and
// prints the first fault, or "O.K.!"; with --in or --out on other paths, the
// verdict also in the exit status; with --checker, inside a contest system.
#include "seatjudge.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "checker.h"
#include "cli.h"
#include "judge_limits.h"
#include "seating.h"
#include "textio.h"

namespace seatjudge {
namespace {

void input1(const char* path) { input(judge_limits, path); }

i16 check1(i16 i, i16 j) { return fits(t[i][j], i, j); }

[[noreturn]] void fault(i16 i, i16 j, const char* what) {
  put(out, i);
  put(out, ",");
  put(out, j);
  put(out, what);
  quit();
}

// Every cell holds a person 1..M*N, and every person sits exactly once.
void check0() {
  i16 p[cells(judge_limits) + 1];  // p[v]: number of cells holding person v
  i16 k = 1;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) p[k++] = 0;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) {
      i16 v = t[i][j];
      if (v < 1 || v > cells()) fault(i, j, " not in a range\n");
      ++p[v];
    }
  k = 1;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) {
      if (p[k] != 1) {
        put(out, k);
        put(out, " is not met just once");
        quit();
      }
      ++k;
    }
}

// No person sits beside one of their enemies.
void check() {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j)
      if (!check1(i, j)) fault(i, j, " is not correct\n");
  put(out, "O.K.!");
  endl(out);
}

void judge_grid() {
  check0();
  check();
}

// The grid in t cleared, as before the first read of a seating.
void clear_grid() {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) t[i][j] = 0;
}

// Whether the rest of f says there is no seating: nothing at all, or the
// words "not found".  Consumes f unless it is empty.
bool says_none(In& f) {
  int c = look(f);
  return c < 0 || (c == 'n' && rest_is(f, "not found"));
}

// What a captured step wrote, to standard output as it stands: the capture
// already holds its line ends as CR LF.
void put_captured(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

// Exit statuses of the script mode.
constexpr int status_valid = 0, status_fault = 1, status_refused = 2;

// The legacy steps on the named files, the verdict also told by the status.
int run_script(const Paths& paths) {
  std::string text;
  bool read = checker::captured([&] { input1(paths.instance); }, text);
  put_captured(text);
  if (!read) return status_refused;
  input2(paths.seating);
  bool valid = checker::captured(judge_grid, text);
  put_captured(text);
  return valid ? status_valid : status_fault;
}

}  // namespace

const Program program{"seatjudge",
                      "usage: seatjudge [--in INSTANCE] [--out SEATING] | --checker PROTOCOL ARGS...\n"
                      "Checks a seating against its instance and prints \"O.K.!\" or the first fault\n"
                      "to standard output; reads no standard input and writes no file.\n"
                      "  seatjudge              \"enemy.inp\" and \"enemy.out\" in the current directory;\n"
                      "                         status 0 whatever the verdict\n"
                      "  --in INSTANCE, --in=INSTANCE\n"
                      "                         the instance instead of \"enemy.inp\"\n"
                      "  --out SEATING, --out=SEATING\n"
                      "                         the seating instead of \"enemy.out\"\n"
                      "    with either: status 0 O.K.!, 1 a fault, 2 an instance it cannot read\n"
                      "    or refuses, or bad usage\n"
                      "  --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\n"
                      "  --checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\n"
                      "  --checker cms INPUT ANSWER OUTPUT\n"
                      "                         a contest system's checker, first and alone: the\n"
                      "                         status and channels its protocol has (see the manual)\n"
                      "  --                     ends the options; other arguments are ignored\n"
                      "  seatjudge --help, -h   this text\n"
                      "  seatjudge --version    the version\n"
                      "An unknown option: this usage's first line on standard error, status 2.\n"
                      "See man seatjudge.\n"};

checker::Verdict check(const checker::Files& files) {
  using checker::Outcome;
  using checker::Verdict;
  std::string text;
  if (!checker::captured([&] { input1(files.input); }, text))
    return Verdict{Outcome::failure, 0, checker::first_line(text)};

  In jury;
  if (!open(jury, files.answer)) return Verdict{Outcome::failure, 0, std::string(files.answer) + " cannot be read"};
  bool jury_seated = !says_none(jury);
  if (jury_seated) {
    clear_grid();
    input2(jury);
    if (!checker::captured(judge_grid, text))
      return Verdict{Outcome::failure, 0, std::string(files.answer) + ": " + checker::first_line(text)};
  }
  close(jury);

  clear_grid();  // the contestant's cells that cannot be read stay empty
  if (says_none(files.contestant)) {
    if (jury_seated) return Verdict{Outcome::wrong, 0, "not found, but a seating exists"};
    return Verdict{Outcome::accepted, 1, "not found, as the jury answer says"};
  }
  input2(files.contestant);
  bool all_read = !files.contestant.failed;
  bool valid = checker::captured(judge_grid, text);
  std::string line = checker::first_line(text);
  if (!all_read) return Verdict{Outcome::presentation, 0, line};
  if (!valid) return Verdict{Outcome::wrong, 0, line};
  if (!jury_seated) return Verdict{Outcome::failure, 0, line + ", but the jury answer has no seating"};
  return Verdict{Outcome::accepted, 1, line};
}

const checker::Judge judge{"seatjudge", 1, check};

}  // namespace seatjudge

int seatjudge_main(int argc, char** argv) {
  using namespace seatjudge;
  ignore_closed_pipe();
  if (argc >= 2 && std::strcmp(argv[1], "--checker") == 0) return checker::run_named(judge, program, argc, argv);
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) return print_asked(program, asked);
  Paths paths;
  Refusal refusal = read_options(argc, argv, paths);
  if (refusal.wrong != Wrong::nothing) return tell_refusal(program, refusal);
  if (paths.named) return run_script(paths);
  input1(paths.instance);
  input2(paths.seating);
  check0();
  check();
  return 0;
}
