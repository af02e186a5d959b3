// The seating task: persons 1..M*N, one per cell of an M x N grid, no person
// edge-adjacent to one of their enemies.  One model serves every seating
// program: its tables hold the largest instance any of them takes, and each
// program passes its own Limits to the reader.
#pragma once

#include <cstdint>

struct In;
struct Refusal;

using i16 = std::int16_t;

// The tables' capacities: the largest limits of any program.
constexpr int Mmax = 12;  // rows of t
constexpr int Nmax = 12;  // columns of t
constexpr int ne = 21;    // enemies one row of e can hold

// The instances one program takes; the reader refuses any beyond them.
struct Limits {
  int rows;     // M at most this
  int cols;     // N at most this
  int enemies;  // a person's completed row at most this long
};

// The persons, and cells, of the largest grid within the limits.
constexpr int cells(Limits limits) { return limits.rows * limits.cols; }

// Whether the model's tables hold every instance within the limits; each
// program checks its own at compile time.
constexpr bool fits_model(Limits limits) {
  return limits.rows >= 0 && limits.rows <= Mmax && limits.cols >= 0 && limits.cols <= Nmax &&
         limits.enemies >= 0 && limits.enemies <= ne;
}

extern i16 M, N;                        // grid rows and columns, from "enemy.inp"
extern i16 e[Mmax * Nmax + 1][ne + 1];  // e[p][0]: count; e[p][1..count]: p's enemies
extern i16 t[Mmax][Nmax];               // t[i][j]: person in row i, column j; 0 is empty

constexpr i16 maxd = 4;  // neighbour directions: next row, next column, previous row, previous column
extern const i16 di[maxd], dj[maxd];

// M*N as a 16-bit signed product.
i16 cells();

// Reads the instance at path into M, N, e and completes e: row i gains every
// lower-numbered person whose list names i.  An instance that cannot be read,
// or one beyond the limits, is refused with one line on standard output that
// starts with path ("enemy.inp cannot be read", "enemy.inp: 13 rows, at most
// 12"), and the process ends (quit()).  limits must fit the model
// (fits_model).
void input(Limits limits, const char* path = "enemy.inp");

// 1 when no neighbour of cell (i, j) inside the grid holds one of p's
// enemies, else 0.  The cell itself is not looked at.
i16 fits(i16 p, i16 i, i16 j);

// Reads the first M*N number tokens of the seating at path, or of f, into t,
// row-major.  A token that cannot be read leaves its cell as it was; f
// tells afterwards whether one failed (In::failed).
void input2(const char* path = "enemy.out");
void input2(In& f);

// Writes t to path: each number followed by a space, each row by a line
// end.  When that fails, says "PATH cannot be written" and gives false.
bool show(const char* path = "enemy.out");

// The files of a seating program and how it was asked to use them.
struct Paths {
  const char* instance = "enemy.inp";  // the instance, which both programs read
  const char* seating = "enemy.out";   // the seating seatsolver writes and seatjudge reads
  bool named = false;                  // --in or --out given: the script mode
};

// The options of a seating program's command line (argv[1..argc-1], by
// cli.h): --in PATH and --out PATH (or --in=PATH, --out=PATH), each at most
// once and with a path that is not empty.  "--" ends the options; an
// argument that does not begin with "-" is ignored, as every argument was
// before options existed.  Anything else that begins with "-" is refused,
// every refusal told by the usage line, found before any file is touched.
Refusal read_options(int argc, char** argv, Paths& paths);
