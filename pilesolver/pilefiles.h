// The two files of the three-pile task as the programs write them, every
// line ended CR LF: the problem (the amounts, then the reference count) and
// the answer (the count, then one move "source target" a line), the layout
// pilejudge reads and its checker modes take as the jury's answer.
#pragma once

#include <cstddef>
#include <cstdio>

#include "search.h"

namespace pilefiles {

// The amounts on one line, the reference count on the next.
void write_problem(std::FILE* f, const pilesearch::Piles& piles, std::size_t reference);

// The number of moves, then each move on a line of its own.
void write_answer(std::FILE* f, const pilesearch::Answer& answer);

}  // namespace pilefiles
