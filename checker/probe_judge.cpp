// A judge for the protocol tests: its verdict is written in the test's input
// file, "OUTCOME POINTS MESSAGE" (OUTCOME 0..4 in the order of Outcome), so
// every verdict can be told through every protocol without a real judge.
// Its answer is one word of the contestant's output: what follows is more
// output after the answer.
#include <fstream>
#include <string>

#include "checker.h"

namespace {

checker::Verdict decide(const checker::Files& files) {
  std::ifstream input(files.input);
  int outcome = 4, points = 0;
  std::string message;
  if (!(input >> outcome >> points) || outcome < 0 || outcome > 4) return {checker::Outcome::failure, 0, "no verdict"};
  std::getline(input >> std::ws, message);
  word(files.contestant);  // takes the answer, one word, as a judge does: what follows is more
  return {static_cast<checker::Outcome>(outcome), points, message};
}

const checker::Judge judge{"probe", 10, decide};
const Program program{"probe", "usage: probe --checker NAME ARGS...\n"};

}  // namespace

int main(int argc, char** argv) { return checker::run_named(judge, program, argc, argv); }
