// The pile task's input validator on an arbitrary input.  Its verdict must
// be the one this file's own reading gives (one line of three plain
// decimal amounts from 1 up, single spaces, LF, a total of at most 2^31 - 1),
// and an input it passes must hold the amounts the judge's lenient reader
// reads.  A fault is one line.
#include <cstdio>
#include <regex>
#include <string>

#include "contest_input.h"
#include "harness.h"
#include "pilejudge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  std::string text(reinterpret_cast<const char*>(data), size);
  testkit::put_file("input", text);
  pilejudge::PileBounds bounds;
  std::FILE* file = std::fopen("input", "rb");
  expect(file != nullptr, "the input cannot be opened", "");
  std::string fault = validator::fault_of(pilejudge::pile_validator(bounds), file);
  std::fclose(file);

  // Never destroyed: the fuzzer exits from anywhere.
  static const std::regex& form = *new std::regex(R"(([1-9]\d{0,9}) ([1-9]\d{0,9}) ([1-9]\d{0,9})\n)");
  std::smatch m;
  bool ok = std::regex_match(text, m, form);
  long long amounts[3] = {};
  if (ok) {
    for (int k = 0; k < 3; ++k) amounts[k] = std::stoll(m[k + 1]);
    ok = amounts[0] + amounts[1] + amounts[2] <= 2147483647;
  }
  expect(fault.empty() == ok, ok ? "a valid input is refused" : "an invalid input passes", fault + "\n" + text);
  if (ok) {
    pilejudge::Problem problem = pilejudge::read_problem("input");
    for (int k = 0; k < 3; ++k) expect(problem.piles[k + 1] == amounts[k], "the judge reads other amounts", text);
  } else {
    expect(fault.rfind("line ", 0) == 0 && fault.find_first_of("\r\n") == std::string::npos,
           "the fault is not one line saying where", fault);
  }
  return 0;
}
