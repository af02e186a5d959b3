// The seating task: persons 1..M*N, one per cell of an M x N grid, no person
// edge-adjacent to one of their enemies.  One model serves every seating
// program: an Instance and a Grid hold the largest instance any of them
// takes, and each program passes its own Limits to the reader.  The readers
// give values and never print or end the process; each program tells what
// they gave in its own way.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

struct In;
struct CommandRefusal;

using i16 = std::int16_t;

// The model's capacities: the largest limits of any program.
constexpr int Mmax = 12;  // rows of a Grid
constexpr int Nmax = 12;  // columns of a Grid
constexpr int ne = 21;    // enemies one row of Instance::enemies can hold

// The instances one program takes; the reader refuses any beyond them.
struct Limits {
  int rows;     // M at most this
  int cols;     // N at most this
  int enemies;  // a person's completed row at most this long
};

// The persons, and cells, of the largest grid within the limits.
constexpr int cells(Limits limits) { return limits.rows * limits.cols; }

// Whether the model holds every instance within the limits; each program
// checks its own at compile time.
constexpr bool fits_model(Limits limits) {
  return limits.rows >= 0 && limits.rows <= Mmax && limits.cols >= 0 && limits.cols <= Nmax &&
         limits.enemies >= 0 && limits.enemies <= ne;
}

// An instance as read from "enemy.inp".  M and N are kept as read: within
// the limits, but either may be 0 or negative, and the programs take such a
// grid as it comes (no cells; M*N persons by the 16-bit product).
struct Instance {
  i16 rows = 0;                               // M
  i16 cols = 0;                               // N
  i16 enemies[Mmax * Nmax + 1][ne + 1] = {};  // enemies[p][0]: count; enemies[p][1..count]: p's completed list
};

// M*N as a 16-bit signed product.
i16 cells(const Instance& instance);

// A seating: (*this)[i][j] is the person in row i, column j, 0 for an empty
// cell.  Only the M x N corner of an instance is used; the rest stays 0.
struct Grid {
  i16 at[Mmax][Nmax] = {};  // at[i][j]: person in row i, column j
  i16* operator[](int i) { return at[i]; }
  const i16* operator[](int i) const { return at[i]; }
};

constexpr i16 maxd = 4;  // neighbour directions: next row, next column, previous row, previous column
extern const i16 di[maxd], dj[maxd];

// Why the reader refused an instance: the one line a program prints for
// it, without its line end.
struct Refusal {
  std::string line;  // starts with the path: "enemy.inp cannot be read", "enemy.inp: 13 rows, at most 12"
};

// Reads the instance at path and completes its lists: row i gains every
// lower-numbered person whose list names i.  An instance that cannot be
// read, or one beyond the limits, gives the Refusal of the first check it
// fails, in the order: M and N read, M, N, M*N, then each record's person
// and count, then each completed row.  A number token that cannot be read
// leaves what it was read into as it was: a list's slot 0, or what an
// earlier record of the same person put there, and a record's person and
// count those of the record before, already checked.  limits must fit the
// model (fits_model).
std::variant<Instance, Refusal> read_instance(const char* path, Limits limits);
// The same from f, already open (standard input, say), path only naming it
// in the refusals; f is left open.
std::variant<Instance, Refusal> read_instance(In& f, const char* path, Limits limits);

// The completion of an instance's lists: for p from 1 to M*N, row p gains
// every lower-numbered person whose list names p, once for each time it
// does.  It stops at the first row that would hold more than
// limits.enemies, whose count it leaves as it was, and gives that person and the
// length the row would have; person 0 when every row fits.  Every own list
// must fit the model and the limits (as read_instance's checks make it).
struct Overfull {
  i16 person;   // the first person whose completed row is too long; 0 for none
  i16 enemies;  // that row's length once completed
};
Overfull complete(Instance& instance, Limits limits);

// Whether no neighbour of cell (i, j) inside the grid holds one of p's
// enemies.  The cell itself is not looked at; p must be 0..M*N.
bool no_enemy_beside(const Instance& instance, const Grid& grid, i16 p, i16 i, i16 j);

// A seating as read: the first M*N number tokens, row-major, into an empty
// grid.  A token that cannot be read leaves its cell empty, as do all after
// it (a failed read is sticky).
struct SeatingRead {
  Grid grid;      // the cells read
  bool all_read;  // whether every one of the M*N tokens was read
  int read;       // the tokens read before the first that could not be
};
SeatingRead read_seating(In& f, const Instance& instance);
SeatingRead read_seating(const char* path, const Instance& instance);  // a path that cannot be read: none read

// The M x N part of grid as "enemy.out" holds it: each number followed by
// a space, each row ended by "\n" (written to a file as CR LF).
std::string seating_text(const Instance& instance, const Grid& grid);
// seating_text written to path, replacing what was there; false when that
// fails.
bool write_seating(const char* path, const Instance& instance, const Grid& grid);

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
CommandRefusal read_options(int argc, char** argv, Paths& paths);
