// Every program's command line by the one layer (cli.h), run as built: its
// --help and --version alone, and the refusals of an unknown option, an
// option given twice, a bad value and a missing one.  A refused command
// line touches nothing: no file made or changed, no standard input read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox.h"
#include "cli.h"

namespace {

// One run of a built program and what must come of it. The three functions below make the rows, so
// that each kind of run fixes its own status and the stream that stays empty.
struct Case {
  const char* name;               // the test's name
  const char* program;            // the built program
  std::vector<std::string> args;  // its command line
  std::string out;                // standard output; for --help and -h its first line, the usage
  std::string err;                // standard error
  int status;                     // exit status
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What every program finds in its directory, which none of these runs may
// change: a seating instance with its seating, and a pile problem with an
// answer, so that a run which did its work would print or write something.
const Files directory{{"enemy.inp", "2 2 1 1 1 2"}, {"enemy.out", "1 3 \r\n4 2 \r\n"}, {"p", "3 5 8\r\n3\r\n"},
                      {"a", "2\r\n3 1\r\n2 3\r\n"}};

// The first usage line of each program, with CR LF as the programs print it. A refusal without a
// message of its own must put exactly this line on standard error, while for --help it is only the
// start of the output.
const std::string seatjudge_usage = "usage: seatjudge [--in INSTANCE] [--out SEATING] | --checker PROTOCOL ARGS...\r\n";
const std::string seatsolver_usage = "usage: seatsolver [--in INSTANCE] [--out SEATING]\r\n";
const std::string pilejudge_usage = "usage: pilejudge [--status] [--] PROBLEM ANSWER | --checker PROTOCOL ARGS...\r\n";
const std::string pilesolver_usage =
    "usage: pilesolver [--budget SECONDS] [--nodes N] [--reference] [--answer FILE] PROBLEM\r\n";
const std::string seatgen_usage =
    "usage: seatgen [--family NAME] [--rows R] [--cols C] [--seed N] [--chance P] [--enemies D]\r\n";
const std::string pilegen_usage =
    "usage: pilegen [--seed N] [--nodes N] [--draws K] [--answer FILE] (--total T | --bits B | --hardest T)\r\n";

Case help(const char* name, const char* program, const char* arg, const std::string& usage) {
  return {name, program, {arg}, usage, "", 0};
}
// PROGRAM_VERSION is joined in as a string literal, so this test must be built with the same value
// as the programs.
Case version(const char* name, const char* program, const char* command) {
  return {name, program, {"--version"}, std::string(command) + " " PROGRAM_VERSION "\r\n", "", 0};
}
// Status 2 and an empty standard output hold for every refusal; only the line on standard error
// differs, so err must be the whole of it with its CR LF.
Case refused(const char* name, const char* program, std::vector<std::string> args, const std::string& err) {
  return {name, program, std::move(args), "", err, 2};
}

// Inside this unnamed namespace the name hides the struct CommandLine of cli.h, so code here that
// wants that struct must write ::CommandLine.
class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, AnsweredOrRefusedTouchingNothing) {
  const Case& c = GetParam();
  // The run gets "ab" as standard input so that a program which read any of it would show in
  // in_read below.
  Result r = run(c.program, c.args, directory, "ab");
  // The same test as asked_alone() makes for help: "--help" beside another argument is a refusal
  // and goes to the else branch, where standard output must be empty.
  if (c.args.size() == 1 && (c.args[0] == "--help" || c.args[0] == "-h")) {
    // Takes the program's name out of the usage line: in "usage: seatjudge [--in" the name starts
    // at 7 and the next space is at 16, so 9 characters are kept. The help text must end by naming
    // the manual page of that same program.
    std::string name = c.out.substr(7, c.out.find(' ', 7) - 7);  // after "usage: "
    EXPECT_TRUE(r.out.starts_with(c.out)) << r.out;
    EXPECT_TRUE(r.out.ends_with("See man " + name + ".\r\n")) << r.out;
    // Goes from one LF to the next, since only the first line of the help is compared in full; the
    // character before each must be a CR.
    for (std::size_t at = r.out.find('\n'); at != std::string::npos; at = r.out.find('\n', at + 1))
      EXPECT_EQ(r.out[at - 1], '\r') << "a bare LF at " << at;
  } else {
    // A version or a refusal is compared whole, so one extra line or a lone LF fails.
    EXPECT_EQ(r.out, c.out);
  }
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.in_read, 0);
  // The whole directory is compared with what it held before, so a file that was added, removed or
  // rewritten fails the run, even when the output and the status are right.
  EXPECT_EQ(r.files, directory);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores. The rows with an option given twice mix "--out X" and
// "--out=X", because repeats are counted by option and not by spelling. A value one past a limit
// matters most: 18446744073709551616 is 2^64, which no 64-bit number holds, while
// 18446744073709551615 fits but is above the limit of --nodes.
INSTANTIATE_TEST_SUITE_P(
    EveryProgram, CommandLine,
    testing::Values(
        help("seatjudge_help", SEATJUDGE, "--help", seatjudge_usage),
        help("seatjudge_h", SEATJUDGE, "-h", seatjudge_usage),
        version("seatjudge_version", SEATJUDGE, "seatjudge"),
        refused("seatjudge_unknown", SEATJUDGE, {"--inn", "enemy.inp"}, seatjudge_usage),
        refused("seatjudge_twice", SEATJUDGE, {"--out", "enemy.out", "--out=enemy.out"}, seatjudge_usage),
        refused("seatjudge_empty_path", SEATJUDGE, {"--in="}, seatjudge_usage),
        refused("seatjudge_missing", SEATJUDGE, {"--in"}, seatjudge_usage),
        refused("seatjudge_help_not_alone", SEATJUDGE, {"--help", "x"}, seatjudge_usage),

        help("seatsolver_help", SEATSOLVER, "--help", seatsolver_usage),
        help("seatsolver_h", SEATSOLVER, "-h", seatsolver_usage),
        version("seatsolver_version", SEATSOLVER, "seatsolver"),
        refused("seatsolver_unknown", SEATSOLVER, {"-o", "x"}, seatsolver_usage),
        refused("seatsolver_twice", SEATSOLVER, {"--in", "enemy.inp", "--in", "enemy.inp"}, seatsolver_usage),
        refused("seatsolver_empty_path", SEATSOLVER, {"--out", ""}, seatsolver_usage),
        refused("seatsolver_missing", SEATSOLVER, {"--out"}, seatsolver_usage),
        refused("seatsolver_version_not_alone", SEATSOLVER, {"x", "--version"}, seatsolver_usage),

        help("pilejudge_help", PILEJUDGE, "--help", pilejudge_usage),
        help("pilejudge_h", PILEJUDGE, "-h", pilejudge_usage),
        version("pilejudge_version", PILEJUDGE, "pilejudge"),
        refused("pilejudge_unknown", PILEJUDGE, {"p", "a", "--statsu"}, pilejudge_usage),
        refused("pilejudge_twice", PILEJUDGE, {"--status", "p", "a", "--status"}, pilejudge_usage),
        refused("pilejudge_flag_with_a_value", PILEJUDGE, {"--status=1", "p", "a"}, pilejudge_usage),
        refused("pilejudge_help_not_alone", PILEJUDGE, {"--help", "p", "a"}, pilejudge_usage),

        help("pilesolver_help", PILESOLVER, "--help", pilesolver_usage),
        help("pilesolver_h", PILESOLVER, "-h", pilesolver_usage),
        version("pilesolver_version", PILESOLVER, "pilesolver"),
        refused("pilesolver_unknown", PILESOLVER, {"--fast", "p"}, pilesolver_usage),
        refused("pilesolver_twice", PILESOLVER, {"--answer", "x", "p", "--answer=y"}, pilesolver_usage),
        refused("pilesolver_flag_twice", PILESOLVER, {"--reference", "--reference", "p"}, pilesolver_usage),
        refused("pilesolver_flag_with_a_value", PILESOLVER, {"--reference=yes", "p"}, pilesolver_usage),
        refused("pilesolver_bad", PILESOLVER, {"--nodes", "18446744073709551615", "p"},
                "pilesolver: --nodes 18446744073709551615: not a whole number from 0 to 1000000000000000000\r\n"),
        refused("pilesolver_missing", PILESOLVER, {"p", "--budget"},
                "pilesolver: --budget needs a number of seconds\r\n"),
        refused("pilesolver_empty_path", PILESOLVER, {"--answer=", "p"}, "pilesolver: --answer needs a file\r\n"),
        refused("pilesolver_version_not_alone", PILESOLVER, {"p", "--version"}, pilesolver_usage),

        help("seatgen_help", SEATGEN, "--help", seatgen_usage),
        help("seatgen_h", SEATGEN, "-h", seatgen_usage),
        version("seatgen_version", SEATGEN, "seatgen"),
        refused("seatgen_unknown", SEATGEN, {"--colour", "3"}, seatgen_usage),
        refused("seatgen_twice", SEATGEN, {"--seed", "1", "--rows", "3", "--seed=2"}, seatgen_usage),
        refused("seatgen_flag_twice", SEATGEN, {"--plain-nodes", "--plain-nodes"}, seatgen_usage),
        refused("seatgen_bad", SEATGEN, {"--seed", "18446744073709551616"},
                "seatgen: --seed 18446744073709551616: needs a whole number\r\n"),
        refused("seatgen_bad_word", SEATGEN, {"--want=some"}, "seatgen: --want some: needs seated or none\r\n"),
        refused("seatgen_missing", SEATGEN, {"--rows"}, "seatgen: --rows needs a number of rows from 1 to 11\r\n"),
        refused("seatgen_empty_path", SEATGEN, {"--suite="}, "seatgen: --suite needs a directory\r\n"),
        refused("seatgen_help_not_alone", SEATGEN, {"--help", "--rows", "3"}, seatgen_usage),

        help("pilegen_help", PILEGEN, "--help", pilegen_usage),
        help("pilegen_h", PILEGEN, "-h", pilegen_usage),
        version("pilegen_version", PILEGEN, "pilegen"),
        refused("pilegen_unknown", PILEGEN, {"--frob", "--total", "9"}, pilegen_usage),
        refused("pilegen_twice", PILEGEN, {"--total", "9", "--seed", "1", "--seed", "2"}, pilegen_usage),
        refused("pilegen_path_twice", PILEGEN, {"--suite", "d", "--total", "9", "--suite", "e"}, pilegen_usage),
        refused("pilegen_bad", PILEGEN, {"--total", "9", "--seed", "18446744073709551616"},
                "pilegen: --seed 18446744073709551616: not a whole number from 0 to 18446744073709551615\r\n"),
        refused("pilegen_missing", PILEGEN, {"--total", "9", "--nodes"}, "pilegen: --nodes needs a number\r\n"),
        refused("pilegen_empty_path", PILEGEN, {"--total", "9", "--answer="}, "pilegen: --answer needs a file\r\n"),
        refused("pilegen_version_not_alone", PILEGEN, {"--version", "--total", "9"}, pilegen_usage)),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// The one number parser of every option value, at the ends of its ranges.
TEST(OptionValues, WholeNumbersToTheirRangesEnds) {
  // The first two rows meet at the overflow check: before the last digit value is
  // 1844674407370955161, which equals (UINT64_MAX - 5) / 10 and passes, but is more than
  // (UINT64_MAX - 6) / 10 and is refused. "5" with most 3 needs the digit > most test, without
  // which most - digit would wrap. "007" shows that leading zeros are taken.
  const struct {
    const char* text;
    std::uint64_t least, most;
    bool taken;
  } cases[] = {
      {"18446744073709551615", 0, UINT64_MAX, true}, {"18446744073709551616", 0, UINT64_MAX, false},
      {"99999999999999999999", 0, UINT64_MAX, false}, {"0", 0, UINT64_MAX, true},
      {"007", 7, 7, true},  {"6", 7, 10, false},  {"11", 7, 10, false},  {"5", 0, 3, false},
      {"", 0, 10, false},   {"+1", 0, 10, false}, {"-0", 0, 10, false},  {" 1", 0, 10, false},
      {"1 ", 0, 10, false}, {"0x1", 0, 10, false}, {"1e1", 0, 100, false},
  };
  for (const auto& c : cases) {
    // Starts away from 0, so an accepted number comes out right only if whole_number() clears
    // value before adding digits.
    std::uint64_t value = 12345;
    EXPECT_EQ(whole_number(c.text, c.least, c.most, value), c.taken) << "[" << c.text << "]";
    // value is looked at only for accepted text, because whole_number() may have changed it before
    // refusing. std::stoull is kept to those rows too: it throws on an empty text and on a number
    // too large.
    if (c.taken) {
      EXPECT_EQ(value, std::stoull(c.text)) << c.text;
    }
  }
}

// The accepted values, such as 0.25 and 0.5, are exact in binary, so they can be compared for
// equality without a tolerance.
TEST(OptionValues, DecimalNumbersPlainOnly) {
  // Several refused rows, such as "5e-1", "inf" and " 0.5", are texts that strtod would read by
  // itself; they hold only while the digits are checked first. "1.0000001" and "1000000.5" have
  // the right form and fail on the limit alone.
  const struct {
    const char* text;
    double most;
    bool taken;
    double value;
  } cases[] = {
      {"1", 1, true, 1},          {"0.25", 1, true, 0.25},    {"000.50", 1, true, 0.5},  {"1.0000001", 1, false, 0},
      {"1000000", 1e6, true, 1e6}, {"1000000.5", 1e6, false, 0}, {".5", 1, false, 0},     {"1.", 1, false, 0},
      {"5e-1", 1, false, 0},      {"-0", 1, false, 0},        {"inf", 1e6, false, 0},    {"0x0.8", 1, false, 0},
      {"", 1, false, 0},          {" 0.5", 1, false, 0},
  };
  for (const auto& c : cases) {
    // No accepted text can give -1, since a sign is refused, so finding it afterwards shows that
    // nothing was stored.
    double value = -1;
    EXPECT_EQ(decimal_number(c.text, c.most, value), c.taken) << "[" << c.text << "]";
    EXPECT_EQ(value, c.taken ? c.value : -1) << "[" << c.text << "]";  // a refused value stores nothing
  }
}

}  // namespace
