/*
 * Runs one list of seating checks through a checker command under three contest protocols, and
 * compares the exit status, both output channels, how much standard input was taken and the files
 * left behind. cases() gives each check's files, its outcome and its verdict text; testlib, kattis
 * and cms each turn that outcome into what their own protocol shows for it. They start the command
 * through run_case, which puts the protocol's arguments after the command's own. A case added to
 * the list is therefore tested under all three, and its entries must use the names "in", "ans" and
 * "out" that the tables rely on.
 */
#include "checker_tables.h"

#include <gtest/gtest.h>

#include "blackbox.h"

namespace seatjudge_tables {
namespace {

// The order matters: testlib uses the value as an index into its told table, so a kind added or
// moved here needs the same change there. kattis and cms compare by name.
enum class Outcome { accepted, wrong, presentation, failure };

// One check: the instance "in", the jury's answer "ans" and the
// contestant's output "out", each missing when the case has no such entry.
struct Case {
  const char* name;
  // Keyed by the name the checker is given. A name ending in "/" stands for a directory, so "in/"
  // puts a directory where the instance is expected.
  Files files;
  Outcome outcome;
  std::string message;            // the verdict line, without the protocol's prefix or line end
  // Null means that message holds for testlib too. kattis and cms use message in either case.
  const char* testlib = nullptr;  // testlib's own message, where it differs
};

const std::string road = "2 2 1 1 1 2";          // persons 1 and 2 are enemies
// In a 2 x 2 grid each cell has two neighbours, so person 1 sits beside two of the persons 2, 3
// and 4 wherever he is put.
const std::string crowded = "2 2 1 1 3 2 3 4";   // person 1 an enemy of everybody: no seating
// Persons 1 and 2 sit on a diagonal, which is not edge-adjacent. In "1 2 3 4" they share the top
// row, hence the fault at 0,0.
const std::string seated = "1 3 \r\n4 2 \r\n";   // seatsolver's seating of road
const std::string ok = "O.K.!";
// testlib is expected to give these words alone, while the other protocols also name what followed
// the answer.
const char* const extra = "Extra information in the output file";

Files road_with(const std::string& output) { return {{"in", road}, {"ans", seated}, {"out", output}}; }
Files crowded_with(const std::string& output) { return {{"in", crowded}, {"ans", "not found\n"}, {"out", output}}; }

// Built on the first call and shared by the three tables. The expected outcomes depend on the
// order of the checks: a missing number is told before a fault, so "1 9 4" is a presentation error
// although 9 lies outside 1..4, and a fault is told before extra output, so "1 2 3 4 5" is wrong
// at 0,0.
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"accepted", road_with(seated), Outcome::accepted, ok},
      {"accepted_other_seating", road_with("2 4\n3 1"), Outcome::accepted, ok},

      {"not_in_a_range", road_with("1 3 4 5"), Outcome::wrong, "1,1 not in a range"},
      {"not_met_just_once", road_with("1 1 3 4"), Outcome::wrong, "1 is not met just once"},
      {"not_correct", road_with("1 2 3 4"), Outcome::wrong, "0,0 is not correct"},

      {"none_for_none", {{"in", crowded}, {"ans", ""}, {"out", ""}}, Outcome::accepted,
       "not found, as the jury answer says"},
      {"not_found_for_not_found", {{"in", crowded}, {"ans", "not found\r\n"}, {"out", " not\n\tfound \x1a 1 2"}},
       Outcome::accepted, "not found, as the jury answer says"},
      {"none_for_a_seating", road_with(""), Outcome::wrong, "not found, but a seating exists"},
      {"not_found_for_a_seating", road_with("not found\r\n"), Outcome::wrong, "not found, but a seating exists"},
      {"faulty_seating_for_none", {{"in", crowded}, {"ans", ""}, {"out", "1 2 3 4"}}, Outcome::wrong,
       "0,0 is not correct"},

      // not a seating, with what was read
      {"missing_number", road_with("1 3 4"), Outcome::presentation,
       "the contestant's output: expected 4 numbers, read 3 and then nothing more"},
      {"word", road_with("1 3 x 2"), Outcome::presentation,
       "the contestant's output: expected 4 numbers, read 2 and then the word x"},
      {"range_fault_before_the_missing_number", road_with("1 9 4"), Outcome::presentation,
       "the contestant's output: expected 4 numbers, read 3 and then nothing more"},
      {"not_found_in_capitals", road_with("NOT FOUND"), Outcome::presentation,
       "the contestant's output: expected 4 numbers, read the word NOT"},
      {"not_alone", crowded_with("not\n"), Outcome::presentation,
       "the contestant's output: expected 4 numbers, read the word not"},
      {"binary", road_with(std::string("\xff\0\x01\x1b", 4)), Outcome::presentation,
       "the contestant's output: expected 4 numbers, read the byte 0xff"},

      // more after the answer: only an accepted one is turned down for it
      {"numbers_after_the_grid", road_with("1 3 4 2 not found"), Outcome::presentation,
       std::string(extra) + " after the answer: the word not", extra},
      {"not_found_and_more", crowded_with("not found 1 3 4 2"), Outcome::presentation,
       std::string(extra) + " after the answer: the word 1", extra},
      {"white_space_after_the_grid", road_with(seated + " \t\r\n\x1a junk"), Outcome::accepted, ok},
      {"more_after_a_fault", road_with("1 2 3 4 5"), Outcome::wrong, "0,0 is not correct"},
      {"not_found_and_more_for_a_seating", road_with("not found 1 3 4 2"), Outcome::wrong,
       "not found, but a seating exists"},

      // the jury's files are wrong
      {"seating_for_none", {{"in", road}, {"ans", "not found"}, {"out", seated}}, Outcome::failure,
       "O.K.!, but the jury answer has no seating"},
      {"no_instance", {{"ans", seated}, {"out", seated}}, Outcome::failure, "the test input cannot be read"},
      {"instance_is_a_directory", {{"in/", ""}, {"ans", seated}, {"out", seated}}, Outcome::failure,
       "the test input cannot be read"},
      {"instance_binary", {{"in", std::string("\0\xff 2 2", 6)}, {"ans", seated}, {"out", seated}},
       Outcome::failure, "the test input cannot be read"},
      {"instance_refused", {{"in", "13 2 0"}, {"ans", seated}, {"out", seated}}, Outcome::failure,
       "the test input: 13 rows, at most 12"},
      {"no_jury_answer", {{"in", road}, {"out", seated}}, Outcome::failure, "the jury answer cannot be read"},
      {"jury_answer_is_a_directory", {{"in", road}, {"ans/", ""}, {"out", seated}}, Outcome::failure,
       "the jury answer cannot be read"},
      {"jury_answer_faulty", {{"in", road}, {"ans", "1 2 3 4"}, {"out", seated}}, Outcome::failure,
       "the jury answer: 0,0 is not correct"},
      {"jury_answer_short", {{"in", road}, {"ans", "1 3"}, {"out", seated}}, Outcome::failure,
       "the jury answer: expected 4 numbers, read 2 and then nothing more"},
      {"jury_answer_says_more", {{"in", road}, {"ans", "not found, sorry"}, {"out", seated}}, Outcome::failure,
       "the jury answer: expected 4 numbers, read the word not"},
      {"jury_answer_not_found_and_more", {{"in", crowded}, {"ans", "not found 1"}, {"out", ""}}, Outcome::failure,
       "the jury answer: not found and then the word 1"},
  };
  return all;
}

// The arguments after the program's name. {SEATJUDGE, "--checker", "cms"} with {"in", "ans",
// "out"} gives "--checker cms in ans out"; a command of one path adds nothing of its own. command
// must hold at least the program, since its first element is skipped unchecked.
std::vector<std::string> line(const std::vector<std::string>& command, const std::vector<std::string>& args) {
  std::vector<std::string> all(command.begin() + 1, command.end());
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

// in is what the command finds on its standard input; it matters as a verdict's source for kattis
// alone.
Result run_case(const std::vector<std::string>& command, const std::vector<std::string>& args, const Files& files,
                const std::string& in = "") {
  return run(command.at(0), line(command, args), files, in);
}

// The directory afterwards: the files as they were, plus made.
Files after(const Files& files, const Files& made) {
  Files all = regular(files);
  // insert keeps an entry that is already there, so a name in made must not occur in files, or the
  // old contents would be expected.
  all.insert(made.begin(), made.end());
  return all;
}

// The arguments that are not the protocol's are a judge failure on its
// channel, with nothing read and no file made.
void expect_usage_failure(const std::vector<std::string>& command, const std::vector<std::vector<std::string>>& lines,
                          int status, const std::string& prefix, const Files& files) {
  for (const auto& args : lines) {
    SCOPED_TRACE("arguments: " + std::to_string(args.size()));
    // Standard input holds a valid seating of road, so a checker that wrongly reads it is caught
    // by in_read and not by an odd verdict.
    Result r = run_case(command, args, files, "1 3 4 2");
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, "");
    // Only the start and the line end are fixed; the wording of the usage line may change without
    // touching the tables.
    EXPECT_TRUE(r.err.starts_with(prefix + "usage: ") && r.err.ends_with("\n") && !r.err.ends_with("\r\n")) << r.err;
    EXPECT_EQ(r.in_read, 0);
    EXPECT_EQ(r.files, regular(files));
  }
}

}  // namespace

void testlib(const std::vector<std::string>& command) {
  // One row for each Outcome, in the order of the enum. A prefix ends in a space because the text
  // is joined straight to it.
  static const struct {
    int status;
    const char* prefix;   // on standard error
    const char* outcome;  // in the XML report
  } told[] = {{0, "ok ", "accepted"},
              {1, "wrong answer ", "wrong-answer"},
              {2, "wrong output format ", "presentation-error"},
              {3, "FAIL ", "fail"}};
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const auto& want = told[static_cast<int>(c.outcome)];
    std::string text = c.testlib ? c.testlib : c.message;
    // testlib takes the contestant's output before the jury's answer; kattis and cms take the
    // answer second.
    Result r = run_case(command, {"in", "out", "ans"}, c.files, "1 3 4 2");
    EXPECT_EQ(r.status, want.status);
    EXPECT_EQ(r.err, want.prefix + text + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.in_read, 0);
    EXPECT_EQ(r.files, regular(c.files));
    // With a report file the text goes there alone, and standard error
    // only points to it.
    const std::string see_the_report = "\nSee file to check exit message\n";
    r = run_case(command, {"in", "out", "ans", "report"}, c.files);
    EXPECT_EQ(r.status, want.status);
    EXPECT_EQ(r.err, see_the_report);
    EXPECT_EQ(r.files, after(c.files, {{"report", text}}));
    r = run_case(command, {"in", "out", "ans", "report", "-appes"}, c.files);
    EXPECT_EQ(r.status, want.status);
    EXPECT_EQ(r.err, see_the_report);
    // The text goes into the XML unescaped, so the apostrophe of "the contestant's output" is
    // expected as it stands.
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") +
                      want.outcome + "\">" + text + "</result>\n";
    EXPECT_EQ(r.files, after(c.files, {{"report", xml}}));
  }
  // A report that cannot be written is a judge failure, told on standard
  // error instead of the verdict; an accepted and a wrong check alike.
  const struct {
    // Pointing into seated is sound because that string is constant and lives as long as the
    // program.
    const char* output;
    std::vector<std::string> args;
  } unwritable[] = {{seated.c_str(), {"in", "out", "ans", "none/report"}},
                    {"1 2 3 4", {"in", "out", "ans", "none/report", "-appes"}}};
  // No directory "none" is among the files, so the report cannot be created, and status 3 replaces
  // both the 0 and the 1 these outputs would otherwise give.
  for (const auto& u : unwritable) {
    SCOPED_TRACE(u.output);
    Result r = run_case(command, u.args, road_with(u.output));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "FAIL Can not write to the result file\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.files, regular(road_with(u.output)));
  }
  // Three to five arguments are accepted, and a fifth must be "-appes"; "-x" therefore fails
  // although the count is right.
  expect_usage_failure(command, {{}, {"in", "out"}, {"in", "out", "ans", "report", "-x"}, {"a", "b", "c", "d", "e", "f"}},
                       3, "FAIL ", road_with(seated));
}

void kattis(const std::vector<std::string>& command) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A copy, since the cases are shared and constant; the feedback directory has to exist before
    // the checker starts.
    Files files = c.files;
    files["fb/"] = "";
    // The contestant's output arrives on standard input here. The file "out" stays in the
    // directory, but its name is not passed.
    auto output = c.files.find("out");
    std::string in = output == c.files.end() ? "" : output->second;
    std::string message = c.message + "\n";
    bool accepted = c.outcome == Outcome::accepted, failure = c.outcome == Outcome::failure;
    // Flags are ignored but "scoring", which adds the score when accepted.
    for (const std::vector<std::string>& flags : std::vector<std::vector<std::string>>{{}, {"case_sensitive", "scoring"}}) {
      SCOPED_TRACE(flags.empty() ? "no flags" : "scoring");
      std::vector<std::string> args{"in", "ans", "fb"};
      args.insert(args.end(), flags.begin(), flags.end());
      Result r = run_case(command, args, files, in);
      Files made{{"fb/judgemessage.txt", message}};
      // A judge failure leaves no message for the team; its text goes to judgemessage.txt and
      // standard error.
      if (!failure) made["fb/teammessage.txt"] = message;
      if (accepted && !flags.empty()) made["fb/score.txt"] = "1\n";
      // Wrong and presentation share 43, so only the message tells them apart.
      EXPECT_EQ(r.status, accepted ? 42 : failure ? 1 : 43);
      EXPECT_EQ(r.err, failure ? message : "");
      EXPECT_EQ(r.out, "");
      // The input must be taken to its end even when the verdict is settled early, as with an
      // unreadable instance or a fault followed by more numbers.
      EXPECT_EQ(r.in_read, static_cast<long>(in.size()));
      EXPECT_EQ(r.files, after(files, made));
    }
  }
  // A feedback directory that cannot be written: a judge failure, told on
  // standard error.
  for (const char* dir : {"none", "in", "none/fb"}) {
    // A missing directory, a regular file in its place, and a directory whose parent is missing.
    // The seating is valid each time, so status 1 comes from the directory alone.
    SCOPED_TRACE(dir);
    Result r = run_case(command, {"in", "ans", dir}, road_with(seated), seated);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(dir) + " cannot be written\n");
    EXPECT_EQ(r.files, road_with(seated));
  }
  Files files = road_with(seated);
  files["fb/"] = "";
  expect_usage_failure(command, {{}, {"in", "ans"}}, 1, "", files);
}

void cms(const std::vector<std::string>& command) {
  // The three files, and after them what some task types pass (BatchAndOutput
  // "batch" or "outputonly"), which tells the check nothing.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"in", "ans", "out"}, {"in", "ans", "out", "outputonly"}}) {
    for (const Case& c : cases()) {
      SCOPED_TRACE(std::string(c.name) + (args.size() > 3 ? " outputonly" : ""));
      bool failure = c.outcome == Outcome::failure;
      Result r = run_case(command, args, c.files, "1 3 4 2");
      // The status separates only judge failures from verdicts; the score on standard output tells
      // accepted from the rest, wrong and presentation both giving 0.0.
      EXPECT_EQ(r.status, failure ? 1 : 0);
      EXPECT_EQ(r.out, failure ? "" : c.outcome == Outcome::accepted ? "1.0\n" : "0.0\n");
      EXPECT_EQ(r.err, c.message + "\n");
      EXPECT_EQ(r.in_read, 0);
      EXPECT_EQ(r.files, regular(c.files));
    }
  }
  // Two arguments beyond the three files still pass, so the usage failures below cover only lines
  // that are too short.
  Result r = run_case(command, {"in", "ans", "out", "batch", "x"}, road_with(seated));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1.0\n");
  expect_usage_failure(command, {{}, {"in", "ans"}}, 1, "", road_with(seated));
}

}  // namespace seatjudge_tables
