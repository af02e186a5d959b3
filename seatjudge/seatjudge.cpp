// Checks the seating in "enemy.out" against the instance in "enemy.inp" and
// prints the first fault, or "O.K.!"; with --in or --out on other paths, the
// verdict also in the exit status; with --checker, inside a contest system.
#include "seatjudge.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

#include "checker.h"
#include "cli.h"
#include "contest_input.h"
#include "judge_limits.h"
#include "seating.h"
#include "textio.h"

namespace seatjudge {
namespace {

// The first fault of a seating, in the order the judge looks for them.
struct Fault {
  enum Kind {
    none,          // a valid seating
    out_of_range,  // cell (row, col) holds no person 1..M*N
    not_once,      // person does not sit exactly once
    beside_enemy,  // the person on cell (row, col) sits beside an enemy
  } kind;
  i16 row, col;  // the cell, for out_of_range and beside_enemy
  i16 person;    // for not_once
};

// The first cell, row-major, that holds no person 1..M*N; else the
// smallest person not seated exactly once; else the first cell whose
// person sits beside an enemy.
Fault first_fault(const Instance& instance, const Grid& grid) {
  i16 n = cells(instance);
  i16 seated[cells(judge_limits) + 1] = {};  // seated[v]: number of cells holding person v
  for (i16 i = 0; i < instance.rows; ++i)
    for (i16 j = 0; j < instance.cols; ++j) {
      i16 v = grid[i][j];
      if (v < 1 || v > n) return {Fault::out_of_range, i, j, 0};
      ++seated[v];
    }
  // With a row or column count of 0 or less there are no cells, and no
  // persons to look for either, whatever the product.
  int persons = instance.rows > 0 && instance.cols > 0 ? n : 0;
  for (i16 k = 1; k <= persons; ++k)
    if (seated[k] != 1) return {Fault::not_once, 0, 0, k};
  for (i16 i = 0; i < instance.rows; ++i)
    for (i16 j = 0; j < instance.cols; ++j)
      if (!no_enemy_beside(instance, grid, grid[i][j], i, j)) return {Fault::beside_enemy, i, j, 0};
  return {Fault::none, 0, 0, 0};
}

// The verdict's text, without a line end: "O.K.!" or the fault.
std::string verdict_line(const Fault& fault) {
  std::string cell = std::to_string(fault.row) + "," + std::to_string(fault.col);
  switch (fault.kind) {
    case Fault::out_of_range: return cell + " not in a range";
    case Fault::not_once: return std::to_string(fault.person) + " is not met just once";
    case Fault::beside_enemy: return cell + " is not correct";
    case Fault::none: break;
  }
  return "O.K.!";
}

// The verdict on standard output as the program has always written it:
// every verdict ends its line but "is not met just once".
void print_verdict(const Fault& fault) {
  put(out, verdict_line(fault).c_str());
  if (fault.kind != Fault::not_once) endl(out);
}

void print_refusal(const Refusal& refusal) {
  put(out, refusal.line.c_str());
  endl(out);
}

// An output as the checker modes read it, the jury's or the contestant's.
struct Output {
  bool none;            // nothing at all, or the words "not found": no seating
  SeatingRead seating;  // unless none: the seating as read
  std::string refused;  // unless none or all read: what stood where a number was wanted; empty: the data ended
};

// The output in f, up to the end of the seating or of the words "not
// found"; what follows stays unread.  A first word that cannot begin a
// number is taken whole: "not" then "found", or no seating can be read.
Output read_output(In& f, const Instance& instance) {
  int c = look(f);
  if (c < 0) return {true, {}, ""};
  if (!(c >= '0' && c <= '9') && c != '+' && c != '-') {
    std::string first = word(f);
    if (first == "not" && word(f) == "found") return {true, {}, ""};
    return {false, {}, first};
  }
  SeatingRead seating = read_seating(f, instance);
  return {false, seating, refused_word(f)};
}

// The numbers a seating of the instance holds: M*N, none when either is 0
// or less.
int numbers_wanted(const Instance& instance) {
  return instance.rows > 0 && instance.cols > 0 ? instance.rows * instance.cols : 0;
}

// What cannot be read of a seating, after its role.
std::string unread(const char* role, const Instance& instance, const Output& output) {
  return checker::about(role, checker::expected(checker::how_many(numbers_wanted(instance), "number"),
                                                output.seating.read, output.refused));
}

// Exit statuses of the script mode.
constexpr int status_valid = 0, status_fault = 1, status_refused = 2;

// The run on the files of paths, the default ones or those named: the
// verdict, or the refusal of the instance, on standard output, and the
// status that the script mode returns.
int judge_files(const Paths& paths) {
  std::variant<Instance, Refusal> read = read_instance(paths.instance, judge_limits);
  if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
    print_refusal(*refusal);
    return status_refused;
  }
  const Instance& instance = std::get<Instance>(read);
  Fault fault = first_fault(instance, read_seating(paths.seating, instance).grid);
  print_verdict(fault);
  return fault.kind == Fault::none ? status_valid : status_fault;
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
                      "  --checker cms INPUT ANSWER OUTPUT [ARGS...]\n"
                      "                         a contest system's checker, first and alone: the\n"
                      "                         status and channels its protocol has (see the manual)\n"
                      "  --validator kattis|testlib [FLAGS...] < INPUT\n"
                      "                         a contest package's input validator, first and alone:\n"
                      "                         kattis 42 valid, 43 invalid; testlib 0 valid, 3\n"
                      "                         invalid; 2 bad flags (see the manual)\n"
                      "  --                     ends the options; other arguments are ignored\n"
                      "  seatjudge --help, -h   this text\n"
                      "  seatjudge --version    the version\n"
                      "An unknown option: this usage's first line on standard error, status 2.\n"
                      "See man seatjudge.\n"};

checker::Verdict check(const checker::Files& files) {
  using checker::Outcome;
  using checker::Verdict;
  std::variant<Instance, Refusal> read = read_instance(files.input, judge_limits);
  // A refusal's line begins with the path it was given, here a role.
  if (const Refusal* refusal = std::get_if<Refusal>(&read))
    return Verdict{Outcome::failure, 0, checker::test_input + refusal->line.substr(std::strlen(files.input))};
  const Instance& instance = std::get<Instance>(read);

  In jury_file;
  if (!open(jury_file, files.answer))
    return Verdict{Outcome::failure, 0, std::string(checker::jury_answer) + " cannot be read"};
  Output jury = read_output(jury_file, instance);
  // The jury's "not found" alone, as it always had to be.
  if (jury.none && look(jury_file) >= 0)
    return Verdict{Outcome::failure, 0,
                   checker::about(checker::jury_answer, "not found and then " + checker::shown(word(jury_file)))};
  if (!jury.none) {
    if (!jury.seating.all_read) return Verdict{Outcome::failure, 0, unread(checker::jury_answer, instance, jury)};
    Fault fault = first_fault(instance, jury.seating.grid);
    if (fault.kind != Fault::none)
      return Verdict{Outcome::failure, 0, checker::about(checker::jury_answer, verdict_line(fault))};
  }
  close(jury_file);

  Output contestant = read_output(files.contestant, instance);
  if (contestant.none) {
    if (!jury.none) return Verdict{Outcome::wrong, 0, "not found, but a seating exists"};
    return Verdict{Outcome::accepted, 1, "not found, as the jury answer says"};
  }
  if (!contestant.seating.all_read)
    return Verdict{Outcome::presentation, 0, unread(checker::contestant_output, instance, contestant)};
  Fault fault = first_fault(instance, contestant.seating.grid);
  std::string line = verdict_line(fault);
  if (fault.kind != Fault::none) return Verdict{Outcome::wrong, 0, line};
  if (jury.none) return Verdict{Outcome::failure, 0, line + ", but the jury answer has no seating"};
  return Verdict{Outcome::accepted, 1, line};
}

const checker::Judge judge{"seatjudge", 1, check};

}  // namespace seatjudge

int seatjudge_main(int argc, char** argv) {
  using namespace seatjudge;
  ignore_closed_pipe();
  if (argc >= 2 && std::strcmp(argv[1], "--checker") == 0) return checker::run_named(judge, program, argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--validator") == 0) return run_instance_validator(program, argc, argv);
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) return print_asked(program, asked);
  Paths paths;
  CommandRefusal refusal = read_options(argc, argv, paths);
  if (refusal.wrong != Wrong::nothing) return tell_refusal(program, refusal);
  int status = judge_files(paths);
  return paths.named ? status : 0;  // by default the status is 0 whatever the verdict
}
