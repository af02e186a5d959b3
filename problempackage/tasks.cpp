/*
 * Holds the wording and the hand-written programs of two problem packages. The statements are
 * functions that splice the caller's limits into lists of titled sections, while the programs are
 * constants carrying whole C++ sources as string literals. One of those sources is also mirrored
 * by a native function that counts its moves without building or running it, so the two loops must
 * be changed together.
 */
#include "tasks.h"

#include <string>

namespace problempackage {

// The extern declaration in tasks.h gives this const object external linkage; without that include
// it would be local to this file and users elsewhere would not link.
const Program seating_not_found = {"not_found.cpp",
    "// Says there is no seating, whatever the instance: wrong where one exists.\n"
    "#include <cstdio>\n"
    "\n"
    "int main() { std::puts(\"not found\"); }\n"};

// On 2 rows of 3 it prints 1 2 3 and 4 5 6, reading M and N and leaving the records unread. It can
// be right by luck, when no two neighbours in that order are enemies.
const Program seating_in_order = {"in_order.cpp",
    "// Seats the persons in the order of their numbers, row by row, whatever\n"
    "// their enemies: wrong where no seating exists.\n"
    "#include <iostream>\n"
    "\n"
    "int main() {\n"
    "  int rows = 0, cols = 0;\n"
    "  std::cin >> rows >> cols;\n"
    "  for (int i = 0; i < rows; ++i) {\n"
    "    for (int j = 0; j < cols; ++j) std::cout << i * cols + j + 1 << ' ';\n"
    "    std::cout << '\\n';\n"
    "  }\n"
    "}\n"};

std::vector<Section> seating_statement(const SeatingLimits& limits) {
  const std::string rows = std::to_string(limits.rows), cols = std::to_string(limits.cols),
                    enemies = std::to_string(limits.enemies);
  // An empty title marks the opening text. Lines indented by four spaces are literal blocks that
  // the statement writer keeps unescaped, so each line after a \n needs its own indent.
  return {
      {"",
       {"M times N persons, numbered 1 to M*N, are to be seated one to a seat on a grid of M rows and N columns. "
        "Some of them are enemies: no one may sit next to an enemy, in the seat before or after them in their row "
        "or in the seat in front of or behind them in their column. Seats that touch only at a corner are not next "
        "to each other. Find such a seating, or say that there is none."}},
      {"Input",
       {"The first line holds M, N and K: the rows, the columns, and the number of lines that follow, each a record "
        "of one person: the person's number p, the number c of the enemies p lists, and those c enemies' numbers:",
        "    M N K\n    p c e1 ... ec",
        "A record with no enemies is the line \"p 0\". The records come in any order; a person without a record lists "
        "no one. Enmity goes both ways: q is an enemy of p when p lists q, when q lists p, or both. No one lists "
        "themselves or an enemy twice, and every number is a person's.",
        "Numbers on a line are separated by single spaces, and every line ends in a line feed."}},
      {"Output",
       {"If there is a seating, write it as M lines of N numbers each, separated by white space: line i holds the "
        "persons of row i from the first seat to the last. Every person is seated once. Any valid seating is "
        "accepted.",
        "If there is none, write the words \"not found\". For example, two persons on a grid of one row of two "
        "seats who are enemies cannot be seated; for the input",
        "    1 2 1\n    1 1 2",
        "write",
        "    not found"}},
      {"Limits",
       {"1 <= M <= " + rows + " and 1 <= N <= " + cols + "; 0 <= K <= M*N; every person has at most " + enemies +
        " enemies, counting those they list and those who list them."}},
  };
}

// Wrong on every test because the statement's limits start each pile at 1 stone.
const Program pile_no_moves = {"no_moves.cpp",
    "// Makes no move: no pile is empty, a wrong answer to every test.\n"
    "#include <cstdio>\n"
    "\n"
    "int main() { std::puts(\"0\"); }\n"};

// The highest bit of q is 1, so a round ends by taking from b. What c gives before that is less
// than a times that highest bit, hence less than b, so c never runs empty. For 3 7 10 the output
// is 5 moves: 3 1, 2 1, then 3 2 three times.
const Program pile_euclid = {"euclid.cpp",
    "// Empties a pile, though rarely in the fewest moves.  With the amounts\n"
    "// sorted, a <= b <= c, write q = b / a in binary: for each bit from the\n"
    "// lowest, pile a takes from b where the bit is 1, from c where it is 0,\n"
    "// doubling each time; b then holds b mod a, less than a's old amount.\n"
    "// Repeated until a pile is empty; only the last move empties its source.\n"
    "#include <algorithm>\n"
    "#include <cstdio>\n"
    "#include <utility>\n"
    "#include <vector>\n"
    "\n"
    "int main() {\n"
    "  long long p[3];\n"
    "  if (std::scanf(\"%lld %lld %lld\", &p[0], &p[1], &p[2]) != 3) return 0;\n"
    "  std::vector<std::pair<int, int>> moves;\n"
    "  while (p[0] > 0 && p[1] > 0 && p[2] > 0) {\n"
    "    int i[3] = {0, 1, 2};\n"
    "    std::sort(i, i + 3, [&p](int x, int y) { return p[x] < p[y]; });\n"
    "    int a = i[0], b = i[1], c = i[2];\n"
    "    for (long long q = p[b] / p[a]; q > 0; q /= 2) {\n"
    "      int from = q % 2 ? b : c;\n"
    "      p[from] -= p[a];\n"
    "      p[a] *= 2;\n"
    "      moves.push_back({from + 1, a + 1});\n"
    "    }\n"
    "  }\n"
    "  std::printf(\"%zu\\n\", moves.size());\n"
    "  for (auto [from, to] : moves) std::printf(\"%d %d\\n\", from, to);\n"
    "}\n"};

// For 3 7 10, q = 2 takes 3 from the 10 and 6 from the 7, leaving 12 1 7; then q = 7 takes 1, 2
// and 4 from the 7, so the result is 5. An amount of 0 gives 0 moves.
std::int64_t pile_euclid_moves(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t p[3] = {a, b, c};
  std::int64_t moves = 0;
  // Each round leaves a remainder below the old smallest amount, so the loop ends; the test also
  // keeps the division below from dividing by zero.
  while (p[0] > 0 && p[1] > 0 && p[2] > 0) {
    int i[3] = {0, 1, 2};
    // Sorts pile indexes, not amounts. Ties may fall either way, since equal piles lead to the
    // same count.
    std::sort(i, i + 3, [&p](int x, int y) { return p[x] < p[y]; });
    for (std::int64_t q = p[i[1]] / p[i[0]]; q > 0; q /= 2, ++moves) {
      int from = q % 2 ? i[1] : i[2];
      // Subtract before doubling: the move is the target's old amount, and the total of the three
      // piles stays the same.
      p[from] -= p[i[0]];
      p[i[0]] *= 2;
    }
  }
  return moves;
}

std::vector<Section> pile_statement(const PileLimits& limits, bool scored) {
  std::vector<Section> s = {
      {"",
       {"Three piles, numbered 1, 2 and 3, hold a, b and c stones. A move names a source pile and a target pile: "
        "two different piles, the source holding at least as many stones as the target. It moves as many stones "
        "from the source to the target as the target holds, so that the target's stones double. Empty a pile in "
        "as few moves as you can."}},
      {"Input",
       {"One line with the three amounts a, b and c, separated by single spaces and ended by a line feed."}},
      {"Output",
       {"The number of moves n, then the n moves in the order they are made, each as the number of its source "
        "pile and of its target pile. Numbers are separated by white space; one move a line is the usual way. "
        "A move that empties its source must be the last one, and after the last move a pile must be empty."}},
      {"Limits",
       {"1 <= a, b, c and a + b + c <= " + std::to_string(limits.most_total) + "; n is at most " +
        std::to_string(limits.most_moves) + "."}},
  };
  // The formula gives 10 at n = r and 0 at n = 3r; with r = 10, 11 moves give 95 / 10, rounded
  // down to 9. Its 15 and 5 are fixed text that fits full marks of 10, so another limits.full
  // needs other numbers here.
  if (scored)
    s.push_back({"Scoring",
                 {"Let r be the fewest moves that empty a pile of the test. An answer of n moves that empties a pile "
                  "scores " + std::to_string(limits.full) + " points for n <= r, (15r - 5n) / r points rounded down "
                  "for r < n <= 3r, and 0 beyond; any other answer scores 0. Your score is the sum over the "
                  "secret tests; the samples count nothing."}});
  else
    s.push_back({"Scoring", {"An answer is accepted when it empties a pile in the fewest moves possible."}});
  return s;
}

}  // namespace problempackage
