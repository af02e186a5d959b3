#include "pilefiles.h"

#include <cstdint>

#include "textio.h"

namespace pilefiles {

void write_problem(std::FILE* f, const pilesearch::Piles& piles, std::size_t reference) {
  for (int k = 0; k < 3; ++k) {
    put(f, static_cast<std::int32_t>(piles[k]));
    put(f, k < 2 ? " " : "\n");
  }
  put(f, static_cast<std::int32_t>(reference));
  put(f, "\n");
}

void write_answer(std::FILE* f, const pilesearch::Answer& answer) {
  put(f, static_cast<std::int32_t>(answer.moves.size()));
  put(f, "\n");
  for (const pilesearch::Move& m : answer.moves) {
    put(f, m.source);
    put(f, " ");
    put(f, m.target);
    put(f, "\n");
  }
}

}  // namespace pilefiles
