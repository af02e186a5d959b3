#include "pilefiles.h"

#include "textio.h"

namespace pilefiles {

std::string amounts_text(const pilesearch::Piles& piles) {
  return std::to_string(piles[0]) + " " + std::to_string(piles[1]) + " " + std::to_string(piles[2]) + "\n";
}

std::string problem_text(const pilesearch::Piles& piles, std::size_t reference) {
  return amounts_text(piles) + std::to_string(reference) + "\n";
}

std::string answer_text(const pilesearch::Answer& answer) {
  std::string text = std::to_string(answer.moves.size()) + "\n";
  for (const pilesearch::Move& m : answer.moves) text += std::to_string(m.source) + " " + std::to_string(m.target) + "\n";
  return text;
}

void write_problem(std::FILE* f, const pilesearch::Piles& piles, std::size_t reference) {
  put(f, problem_text(piles, reference).c_str());
}

void write_answer(std::FILE* f, const pilesearch::Answer& answer) { put(f, answer_text(answer).c_str()); }

}  // namespace pilefiles
