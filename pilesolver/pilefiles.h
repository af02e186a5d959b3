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
#include <variant>

#include "search.h"

struct In;

namespace pilefiles {

// The amounts on one line: a contest test's input.
std::string amounts_text(const pilesearch::Piles& piles);
// The amounts, and the reference count on the next line.
std::string problem_text(const pilesearch::Piles& piles, std::size_t reference);
// The number of moves, then each move on a line of its own.
std::string answer_text(const pilesearch::Answer& answer);

// The three amounts at the start of a problem file or a test's input, read
// as pilejudge reads them: a value that cannot be read is 0.  Or why the
// search cannot take them, without the file's name: "pile 2 holds -1, less
// than 0", or a total beyond 32 bits.  Nothing after them is read.
std::variant<pilesearch::Piles, std::string> read_amounts(In& in);

// problem_text and answer_text to f, CR LF.
void write_problem(std::FILE* f, const pilesearch::Piles& piles, std::size_t reference);
void write_answer(std::FILE* f, const pilesearch::Answer& answer);

}  // namespace pilefiles
