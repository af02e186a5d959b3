#pragma once

constexpr int Mmax = 11;  // rows of the grid
constexpr int Nmax = 11;  // columns of the grid
constexpr int ne = 21;    // enemies one person's row can hold
