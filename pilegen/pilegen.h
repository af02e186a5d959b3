// The problem generator behind pilegen, callable in-process by the tests.
#pragma once

#include <cstdint>

#include "search.h"

namespace pilegen {

// One problem to make.
struct Request {
  enum Kind { none, total, bits, hardest };
  Kind kind;             // random of a total, random of a bit size, or hardest of a total
  std::uint64_t value;   // the total, or the bits of the total
  std::uint64_t seed;    // of the generator
  std::uint64_t nodes;   // the search's budget per problem
  std::uint64_t draws;   // problems drawn for a hardest one beyond the exhaustive search
};

// Totals up to this get their hardest problem from the exhaustive search.
inline constexpr std::uint64_t exhaustive_up_to = 10000;

// A problem made and the search's answer to it.
struct Made {
  pilesearch::Piles piles;     // the amounts
  pilesearch::Answer answer;   // its moves give the reference count; proven when bound == moves.size()
};

// Three amounts of at least 1 adding up to total (at least 3), every ordered
// split equally likely, from the generator state, which advances.
pilesearch::Piles random_piles(std::uint64_t& state, std::uint64_t total);

// The problem the request asks for, the same on every machine.
Made make(const Request& r);

}  // namespace pilegen

int pilegen_main(int argc, char** argv);
