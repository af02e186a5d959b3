// pilesolver's whole run on an arbitrary problem file, once for the answer
// and once with --reference, each with a budget of a millisecond.  A problem
// with a negative amount or a total beyond 32 bits must leave standard output
// empty; any other must give an answer that replays legally on the amounts
// as read and ends with a move that empties its source (no moves when a pile
// is empty), and a reference problem with those amounts and a count.  The
// search is also called directly, and the bound it claims is checked by the
// plain search wherever that is cheap.
#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>

#include "harness.h"
#include "pilesolver.h"
#include "plain.h"
#include "search.h"
#include "textio.h"

namespace {

using pilesearch::Answer, pilesearch::Piles, pilesearch::none_within, pilesearch::solve;

constexpr int plain_depth = 12;  // the plain search checks bounds up to this many moves

std::string run(bool reference) {
  char program[] = "pilesolver", budget[] = "--budget", seconds[] = "0.001", ref[] = "--reference",
       path[] = "problem";
  char* plain[] = {program, budget, seconds, path, nullptr};
  char* with_reference[] = {program, budget, seconds, ref, path, nullptr};
  int status = -1;
  std::string output = run_program([&] { status = pilesolver_main(reference ? 5 : 4, reference ? with_reference : plain); });
  expect(status == 0 || (status == 2 && output.empty()), "status other than 0, or 2 with an empty output", output);
  return status == 0 ? output : "";
}

// The moves of an answer file, legal from a and finished.
void check_answer(const std::string& output, const std::int64_t (&start)[3]) {
  static const std::regex& shape = *new std::regex(R"((\d+)\r\n([1-3] [1-3]\r\n)*)");  // never destroyed
  std::smatch m;
  expect(std::regex_match(output, m, shape), "not an answer file", output);
  std::int64_t a[4] = {0, start[0], start[1], start[2]};
  long count = std::stol(m[1]);
  expect(count == std::count(output.begin(), output.end(), '\n') - 1, "count differs from the moves", output);
  if (count == 0) {
    expect(a[1] == 0 || a[2] == 0 || a[3] == 0, "no moves but no pile empty", output);
    return;
  }
  std::size_t at = output.find('\n') + 1;
  for (long k = 0; k < count; ++k, at += 5) {
    int p = output[at] - '0', q = output[at + 2] - '0';
    expect(p != q && a[p] >= a[q], "an illegal move", output);
    a[p] -= a[q];
    a[q] *= 2;
    expect((a[p] == 0) == (k == count - 1), "a source emptied early, or the last move leaves it", output);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  testkit::put_file("problem", std::string_view(reinterpret_cast<const char*>(data), size));
  In in{};
  open(in, "problem");
  std::int32_t read_as[3] = {0, 0, 0};
  for (std::int32_t& v : read_as) read(in, v);
  close(in);
  std::int64_t a[3] = {read_as[0], read_as[1], read_as[2]};
  bool bad = a[0] < 0 || a[1] < 0 || a[2] < 0 || a[0] + a[1] + a[2] > INT32_MAX;

  std::string answer = run(false), reference = run(true);
  std::string amounts = std::to_string(a[0]) + " " + std::to_string(a[1]) + " " + std::to_string(a[2]) + "\r\n";
  if (bad) {
    expect(answer.empty() && reference.empty(), "a bad problem answered", answer + reference);
    return 0;
  }
  check_answer(answer, a);
  static const std::regex& count = *new std::regex(R"(\d+\r\n)");
  expect(reference.starts_with(amounts) && std::regex_match(reference.substr(amounts.size()), count),
         "not the problem with a count", reference);

  Piles piles{std::uint32_t(a[0]), std::uint32_t(a[1]), std::uint32_t(a[2])};
  Answer direct = solve(piles, 0.001);
  expect(direct.bound <= static_cast<int>(direct.moves.size()), "a bound above the count found", answer);
  if (!direct.moves.empty() && direct.bound - 1 <= plain_depth)
    expect(none_within(piles, direct.bound - 1), "an answer shorter than the bound claimed", answer);
  return 0;
}
