// The files of the three-pile task as the programs write them: the problem
// (the amounts, then the reference count), the answer (the count, then one
// move "source target" a line), the layout pilejudge reads and its checker
// modes take as the jury's answer, and a contest test's input (the amounts
// alone).  The texts end their lines in "\n", which put() writes as its
// LineEnd says: the programs' own files CR LF, a test set's LF.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "search.h"

namespace pilefiles {

// The amounts on one line: a contest test's input.
std::string amounts_text(const pilesearch::Piles& piles);
// The amounts, and the reference count on the next line.
std::string problem_text(const pilesearch::Piles& piles, std::size_t reference);
// The number of moves, then each move on a line of its own.
std::string answer_text(const pilesearch::Answer& answer);

// problem_text and answer_text to f, CR LF.
void write_problem(std::FILE* f, const pilesearch::Piles& piles, std::size_t reference);
void write_answer(std::FILE* f, const pilesearch::Answer& answer);

}  // namespace pilefiles
