// The seating task: persons 1..M*N, one per cell of an M x N grid, no person
// edge-adjacent to one of their enemies.  Each seating program builds this
// model with its own capacities (Mmax, Nmax, ne from its capacity.h).
#pragma once

#include <cstdint>

#include "capacity.h"

using i16 = std::int16_t;

extern i16 M, N;                        // grid rows and columns, from "enemy.inp"
extern i16 e[Mmax * Nmax + 1][ne + 1];  // e[p][0]: count; e[p][1..count]: p's enemies
extern i16 t[Mmax][Nmax];               // t[i][j]: person in row i, column j; 0 is empty

constexpr i16 maxd = 4;  // neighbour directions: next row, next column, previous row, previous column
extern const i16 di[maxd], dj[maxd];

// M*N as a 16-bit signed product.
i16 cells();

// Reads "enemy.inp" into M, N, e and completes e: row i gains every
// lower-numbered person whose list names i.  An instance that cannot be read,
// or one beyond the capacities, is refused with one line on standard output
// and the process ends.
void input();

// 1 when no neighbour of cell (i, j) inside the grid holds one of p's
// enemies, else 0.  The cell itself is not looked at.
i16 fits(i16 p, i16 i, i16 j);

// Reads the first M*N number tokens of "enemy.out" into t, row-major.
void input2();

// Writes t to "enemy.out": each number followed by a space, each row by a
// line end.  Says "enemy.out cannot be written" when that fails.
void show();
