// The generators' problem packages, as a contest system uses them: every
// test input passes the input validators, every submission gets the verdict
// its directory names from the output validator on every test, and the
// files are the ones the build wrote, in LF line ends.
#include "package.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "blackbox.h"
#include "scratch.h"
#include "single_builds.h"
#include "tasks.h"

namespace {

// A package as a generator wrote it into "p/": its files by their paths
// inside it.
Files package_files(const Result& made) {
  Files package;
  for (const auto& [name, text] : made.files)
    if (name.starts_with("p/")) package[name.substr(2)] = text;
  return package;
}

// The files of a package directory whose paths begin with `under`.
std::vector<std::string> under(const Files& package, const std::string& prefix, const std::string& suffix = "") {
  std::vector<std::string> found;
  for (const auto& [name, text] : package)
    if (name.starts_with(prefix) && name.ends_with(suffix)) found.push_back(name);
  return found;
}

std::string file_of(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// The submissions of a package built as a contest system builds them, in a
// scratch directory that lasts as long as this.  The accepted ones are the
// build's own single files, already built; the others are built here.
class Builds {
 public:
  std::string executable(const std::string& path, const std::string& source) {
    std::string name = file_of(path);
    std::string stem = name.substr(0, name.size() - 4);
    if (std::filesystem::exists(SINGLE_DIR "/" + name)) return SINGLE_DIR "/" + stem + SINGLE_EXE;
    std::filesystem::path exe = std::filesystem::current_path() / (stem + SINGLE_EXE);
    testkit::put_file(name.c_str(), source);
    std::string command = SUBMISSION_CXX " -std=c++17 -O2 " + name + " -o " + exe.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return exe.string();
  }

 private:
  testkit::Scratch scratch_{"package_test"};
};

// One package to make and what its tests are judged with.
struct Made {
  const char* generator;          // the path of seatgen or pilegen
  std::vector<std::string> args;  // after "--package p"
  const char* judge;              // the judge that validates and checks: its path
  const char* name;               // its name, for the single files
  int full;                       // a test's full marks when scored, else 0
};

// The seating package's default plan, its plain search capped: the
// summary's node counts of the instances without a seating cost nearly all
// of the run at the default cap (seconds, a minute under the sanitizers),
// and the tests drawn are the same.
const Made packages[] = {
    {SEATGEN, {"--plain-cap", "100000"}, SEATJUDGE, "seatjudge", 0},
    {PILEGEN, {}, PILEJUDGE, "pilejudge", 10},
    {PILEGEN, {"--pass-fail", "--format", "2025-09"}, PILEJUDGE, "pilejudge", 0},
};

// What the output validator made of one submission on every test.
struct Judged {
  int accepted = 0, rejected = 0, other = 0;  // statuses 42, 43, anything else
  int secret_score = 0;                       // the scores of the secret tests, added up
};

TEST(Packages, HoldWhatTheyPromise) {
  for (const Made& m : packages) {
    std::vector<std::string> args{"--package", "p"};
    args.insert(args.end(), m.args.begin(), m.args.end());
    SCOPED_TRACE(std::string(m.name) + " package " + testing::PrintToString(m.args));
    Result made = run(m.generator, args, {});
    ASSERT_EQ(made.status, 0) << made.err;
    Files package = package_files(made);

    // LF alone, and a line end last, in every file.
    for (const auto& [name, text] : package) {
      EXPECT_EQ(text.find('\r'), std::string::npos) << name;
      EXPECT_TRUE(!text.empty() && text.back() == '\n') << name;
    }
    ASSERT_EQ(package.count("problem.yaml"), 1u);
    const std::string& yaml = package["problem.yaml"];
    std::vector<std::string> secret = under(package, "data/secret/", ".in");
    ASSERT_FALSE(secret.empty());
    ASSERT_FALSE(under(package, "data/sample/", ".in").empty());
    EXPECT_EQ(package.count("summary.txt"), 1u);
    if (m.full) {
      EXPECT_NE(yaml.find("type: scoring\n"), std::string::npos) << yaml;
      EXPECT_NE(package["data/testdata.yaml"].find("range: 0 " + std::to_string(m.full * secret.size()) + "\n"),
                std::string::npos);
    } else {
      EXPECT_EQ(yaml.find("type: scoring"), std::string::npos) << yaml;
    }

    // The validators are the build's single files, byte for byte.
    std::vector<std::string> input_validators = under(package, "input_validators/");
    std::vector<std::string> output_validators = under(package, "output_validator/");
    ASSERT_EQ(input_validators.size(), 1u);
    ASSERT_EQ(output_validators.size(), 1u);
    for (const std::string& v : {input_validators[0], output_validators[0]})
      EXPECT_EQ(package[v], testkit::get_file((SINGLE_DIR "/" + file_of(v)).c_str()).value_or("")) << v;
    const std::string validator = single_file(m.name, "validator-kattis", "");
    const std::string checker = single_file(m.name, "kattis", "");
    std::vector<std::string> flags;
    if (package["data/testdata.yaml"].find("output_validator_flags: scoring\n") != std::string::npos) flags = {"scoring"};
    EXPECT_EQ(flags.size(), m.full ? 1u : 0u);

    // Every input valid, by the program and by the package's own file.
    std::vector<std::string> inputs = under(package, "data/", ".in");
    for (const std::string& in : inputs) {
      EXPECT_EQ(run(m.judge, {"--validator", "kattis"}, {}, package[in]).status, 42) << in;
      EXPECT_EQ(run(validator, {}, {}, package[in]).status, 42) << in;
    }

    // Every submission on every test, judged by the package's checker.
    Builds builds;
    std::vector<std::string> submissions = under(package, "submissions/");
    ASSERT_FALSE(submissions.empty());
    for (const std::string& s : submissions) {
      SCOPED_TRACE(s);
      std::string exe = builds.executable(s, package[s]);
      Judged judged;
      for (const std::string& in : inputs) {
        std::string ans = package[in.substr(0, in.size() - 3) + ".ans"];
        Result out = run(exe, {}, {}, package[in]);
        EXPECT_EQ(out.status, 0) << in;
        if (file_of(s) == problempackage::pile_euclid.file) {
          // The package decides where it falls short by the count of the same steps.
          std::int64_t a = 0, b = 0, c = 0, moves = -1;
          std::istringstream(package[in]) >> a >> b >> c;
          std::istringstream(out.out) >> moves;
          EXPECT_EQ(moves, problempackage::pile_euclid_moves(a, b, c)) << in;
        }
        std::vector<std::string> call{"in", "ans", "fb/"};
        call.insert(call.end(), flags.begin(), flags.end());
        Result checked = run(checker, call, {{"in", package[in]}, {"ans", ans}, {"fb/", ""}}, out.out);
        (checked.status == 42 ? judged.accepted : checked.status == 43 ? judged.rejected : judged.other)++;
        if (checked.status == 42 && m.full && in.starts_with("data/secret/")) {
          auto score = checked.files.find("fb/score.txt");
          ASSERT_NE(score, checked.files.end()) << in;
          judged.secret_score += std::stoi(score->second);
        }
      }
      int tests = static_cast<int>(inputs.size());
      int full = m.full * static_cast<int>(secret.size());
      EXPECT_EQ(judged.other, 0);
      if (s.starts_with("submissions/accepted/")) {
        EXPECT_EQ(package[s], testkit::get_file((SINGLE_DIR "/" + file_of(s)).c_str()).value_or(""));
        EXPECT_EQ(judged.accepted, tests);
        EXPECT_EQ(judged.secret_score, full);
      } else if (s.starts_with("submissions/wrong_answer/")) {
        EXPECT_GT(judged.rejected, 0);
      } else {
        ASSERT_TRUE(s.starts_with("submissions/partially_accepted/"));
        EXPECT_EQ(judged.accepted, tests);
        EXPECT_LT(judged.secret_score, full);
      }
    }
  }
}

// Euclid's steps are a submission where a test needs fewer moves: scored,
// a secret test; pass-fail, any test, the samples too.
TEST(Packages, EuclidWhereATestNeedsFewerMoves) {
  const std::string euclid = problempackage::pile_euclid.file;
  Result scored = run(PILEGEN, {"--package", "p", "--total", "4"}, {});  // 2 1 1: one move, Euclid's too
  ASSERT_EQ(scored.status, 0) << scored.err;
  EXPECT_EQ(scored.files.count("p/submissions/partially_accepted/" + euclid), 0u);
  Result hard = run(PILEGEN, {"--package", "p", "--bits", "31"}, {});
  EXPECT_EQ(hard.files.count("p/submissions/partially_accepted/" + euclid), 1u);
  Result pass_fail = run(PILEGEN, {"--package", "p", "--total", "4", "--pass-fail"}, {});
  EXPECT_EQ(pass_fail.files.count("p/submissions/wrong_answer/" + euclid), 1u);
}

// The same command line writes the same bytes; the seed changes the tests
// and with them the problem's identity.
TEST(Packages, SameSeedSameBytes) {
  const std::vector<std::vector<std::string>> lines = {
      {PILEGEN, "--package", "p"},
      {SEATGEN, "--package", "p", "--family", "regular", "--count", "3", "--format", "legacy"},
  };
  for (const std::vector<std::string>& line : lines) {
    std::vector<std::string> args(line.begin() + 1, line.end());
    Files first = package_files(run(line[0], args, {}));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, package_files(run(line[0], args, {})));
    args.insert(args.end(), {"--seed", "2"});
    Files other = package_files(run(line[0], args, {}));
    EXPECT_NE(first["data/secret/01.in"], other["data/secret/01.in"]);
    EXPECT_NE(first["problem.yaml"], other["problem.yaml"]);
  }
}

// Every family at its defaults makes a package: a test of its kind, with
// its answer settled (the plain search capped, as above).
TEST(Packages, EveryFamilyAtItsDefaults) {
  const std::vector<std::vector<std::string>> kinds = {
      {"--family", "random"}, {"--family", "dense"},   {"--family", "chain"},   {"--family", "group"},
      {"--family", "regular"}, {"--family", "haters"}, {"--want", "none"},       {"--want", "seated"},
  };
  for (const std::vector<std::string>& kind : kinds) {
    std::vector<std::string> args{"--package", "p", "--plain-cap", "100000"};
    args.insert(args.end(), kind.begin(), kind.end());
    Result made = run(SEATGEN, args, {});
    EXPECT_EQ(made.status, 0) << kind[1] << ": " << made.err;
    EXPECT_EQ(made.files.count("p/data/secret/01.in"), 1u) << kind[1];
  }
}

// A jury answer that is not proven stops the package before any file is
// written: a pile reference the search does not prove shortest, a seating
// instance the search leaves undecided.
TEST(Packages, OnlyProvenAnswers) {
  struct Refused {
    const char* generator;
    std::vector<std::string> args;
    std::string err;
  };
  const Refused refused[] = {
      {PILEGEN,
       {"--package", "p", "--total", "1000000000", "--seed", "8", "--nodes", "1000"},
       "pilegen: test 01: not proven within 1000 nodes: the reference count is the 149 moves found; none shorter "
       "than 19 exists: a package holds proven references alone (a larger --nodes proves more)\r\n"},
      {SEATGEN,
       {"--package", "p", "--chance", "0.7", "--nodes", "10"},
       "seatgen: test 01: seed 1 draws an instance that 10 nodes of the seating search leave undecided: a package "
       "holds settled answers alone (a larger --nodes settles more)\r\n"},
  };
  for (const Refused& r : refused) {
    Result made = run(r.generator, r.args, {});
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.err, r.err);
    EXPECT_TRUE(made.files.empty());
  }
}

// The layout of each version of the format: where the statement and the
// output validator go, and which settings stand in problem.yaml.
TEST(Packages, LayoutOfEachFormat) {
  using problempackage::Format;
  struct Layout {
    Format format;
    const char* statement;         // its path
    const char* output_validator;  // the directory of the output validator
    const char* version_line;      // problem.yaml's first line
  };
  const Layout layouts[] = {
      {Format::v2023_07, "statement/problem.en.md", "output_validator/", "problem_format_version: 2023-07-draft\n"},
      {Format::v2025_09, "statement/problem.en.tex", "output_validator/", "problem_format_version: 2025-09\n"},
      {Format::legacy, "problem_statement/problem.en.tex", "output_validators/", "name: Test\n"},
  };
  for (const Layout& l : layouts) {
    problempackage::Package p;
    p.format = l.format;
    p.name = "Test";
    p.statement = {{"", {"Do it: 50% & more, M*N <= 3."}}, {"Input", {"    a*b"}}};
    p.secret = {{"1\n", "2\n"}};
    p.output_validator = {"check.cpp", "int main() {}\n"};
    std::map<std::string, std::string> written;
    for (const problempackage::File& f : problempackage::files(p)) written[f.path] = f.text;
    EXPECT_EQ(written.count(l.statement), 1u) << l.statement;
    EXPECT_EQ(written.count(std::string(l.output_validator) + "check.cpp"), 1u);
    EXPECT_TRUE(written["problem.yaml"].starts_with(l.version_line)) << written["problem.yaml"];
    EXPECT_EQ(written.count("data/secret/01.in"), 1u);
    const std::string& statement = written[l.statement];
    if (l.format != Format::v2023_07) {
      EXPECT_TRUE(statement.starts_with("\\problemname{Test}\n"));
      EXPECT_NE(statement.find("50\\% \\& more, M*N $<$= 3."), std::string::npos) << statement;
      EXPECT_NE(statement.find("\\begin{verbatim}\n    a*b\n\\end{verbatim}"), std::string::npos) << statement;
    } else {
      EXPECT_EQ(statement, "Do it: 50% & more, M\\*N \\<= 3.\n\n## Input\n\n    a*b\n");
    }
  }
}

// A UUID of the version 8 form: the same text, the same UUID.
TEST(Packages, UuidOfText) {
  std::string a = problempackage::uuid_of("Seating\n1 1 0\n");
  EXPECT_EQ(a, problempackage::uuid_of("Seating\n1 1 0\n"));
  EXPECT_NE(a, problempackage::uuid_of("Seating\n1 1 0 \n"));
  ASSERT_EQ(a.size(), 36u);
  EXPECT_EQ(a[14], '8');
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
}

}  // namespace
