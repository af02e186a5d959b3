#pragma once

constexpr int Mmax = 12;  // rows of the grid
constexpr int Nmax = 12;  // columns of the grid
constexpr int ne = 20;    // enemies one person's row can hold
