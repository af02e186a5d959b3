/*
 * Turns problem input into piles the search accepts, and piles and answers back into text. The
 * text builders end lines in a bare "\n"; the write functions hand that text to put, which settles
 * the line ends.
 */
#include "pilefiles.h"

#include <cstdint>

#include "textio.h"

namespace pilefiles {

std::variant<pilesearch::Piles, std::string> read_amounts(In& in) {
  std::int32_t a[3] = {0, 0, 0};
  for (std::int32_t& v : a) read(in, v);
  // Summed in 64 bits: three amounts of 2147483647 make 6442450941, which would overflow 32.
  std::int64_t total = 0;
  for (int k = 0; k < 3; ++k) {
    if (a[k] < 0) return "pile " + std::to_string(k + 1) + " holds " + std::to_string(a[k]) + ", less than 0";
    total += a[k];
  }
  if (total > INT32_MAX)
    return "the amounts add up to " + std::to_string(total) + ", more than " + std::to_string(INT32_MAX);
  // Both checks have passed, so each amount lies in 0 to INT32_MAX and the casts keep its value.
  return pilesearch::Piles{static_cast<std::uint32_t>(a[0]), static_cast<std::uint32_t>(a[1]),
                           static_cast<std::uint32_t>(a[2])};
}

std::string amounts_text(const pilesearch::Piles& piles) {
  return std::to_string(piles[0]) + " " + std::to_string(piles[1]) + " " + std::to_string(piles[2]) + "\n";
}

std::string problem_text(const pilesearch::Piles& piles, std::size_t reference) {
  return amounts_text(piles) + std::to_string(reference) + "\n";
}

std::string answer_text(const pilesearch::Answer& answer) {
  // An answer without moves gives just "0\n".
  std::string text = std::to_string(answer.moves.size()) + "\n";
  for (const pilesearch::Move& m : answer.moves) text += std::to_string(m.source) + " " + std::to_string(m.target) + "\n";
  return text;
}

void write_problem(std::FILE* f, const pilesearch::Piles& piles, std::size_t reference) {
  put(f, problem_text(piles, reference).c_str());
}

void write_answer(std::FILE* f, const pilesearch::Answer& answer) { put(f, answer_text(answer).c_str()); }

}  // namespace pilefiles
